#pragma once

#include "data/quests/base_quest.hpp"
#include "engine/core/time.hpp"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rotfang {

/// How often the quests of one definition were claimed.
class PlayerQuestState {
public:
    static void Describe(Fields<PlayerQuestState>& fields);

    PlayerQuestState() = default;
    explicit PlayerQuestState(const Guid& id) : _id(id) {}

    const Guid& Id() const { return _id; }
    int TimesCompleted() const { return _timesCompleted; }
    void IncrementTimesCompleted();
    void Repair(const Guid& id);

private:
    Guid _id;
    int _timesCompleted = 0;
};

/// One of the daily-quest slots: its quest (none in a slot not yet filled) and when it was claimed.
class ActiveQuestState {
public:
    static void Describe(Fields<ActiveQuestState>& fields);

    BaseQuest* Quest() const { return _quest.get(); }
    void SetNewQuest(std::unique_ptr<BaseQuest> quest);
    void MarkResolve();
    bool IsClaimed() const { return DateCompleted.has_value(); }
    /// When a claimed slot gets its next quest; none while unclaimed.
    std::optional<DateTime> DateRefreshed() const;
    /// Claimed, empty, or at its target.
    bool IsDone() const;

    std::optional<DateTime> DateCompleted;

private:
    friend class StoredQuestField;

    std::unique_ptr<BaseQuest> _quest;
};

/// The daily-quest part of the player's record: a completion counter per quest definition and the slots.
class PlayerQuestsState {
public:
    static constexpr int SlotCount = 3;

    static void Describe(Fields<PlayerQuestsState>& fields);

    /// A counter at 0 for every catalogue quest, and three slots with three different quests.
    static PlayerQuestsState CreateNew();

    std::vector<ActiveQuestState>& ActiveQuests() { return _activeQuests; }
    const std::vector<ActiveQuestState>& ActiveQuests() const { return _activeQuests; }
    std::vector<PlayerQuestState> QuestStates() const;
    /// The counter of a definition, added at 0 when missing.
    PlayerQuestState& GetState(const Guid& id);

    /// Puts a new quest, different from the one it replaces, into a slot, and clears its claim.
    void RefreshActiveQuest(size_t index);

    /// Exactly three slots, counters only under id keys, quests within their ranges.
    void Repair();
    /// Brings a stored state in line with the catalogue: a counter for every definition, and none for a
    /// definition that is gone, whose quests in slots are replaced.
    void EnsureValidity();

private:
    std::map<std::string, PlayerQuestState> _quests;
    std::vector<ActiveQuestState> _activeQuests;
};

}  // namespace rotfang
