#pragma once

#include "data/quests/player_quests_state.hpp"
#include "engine/core/event.hpp"

#include <memory>

namespace rotfang {

class Scene;

/// The rules of the daily quests: which quest a slot gets, when a claimed slot is filled again, and
/// claiming a finished quest for its gems. The state they act on is the record's `PlayerQuestsState`.
class QuestController {
public:
    /// How long a claimed slot waits for its next quest.
    static constexpr double QuestCooldownTime = 8 * 60 * 60;
    /// A claimed slot is filled up to this much early.
    static constexpr double RefreshLeeway = 10;

    /// A new quest for a slot: of the definitions that no slot holds, one of those completed least often,
    /// ties drawn at random. None when every definition is in a slot.
    static std::unique_ptr<BaseQuest> GenerateNewQuest(const PlayerQuestsState& state);
    /// Fills the live record's claimed slots whose wait is over.
    static void TryRefreshQuests();
    /// Claims a finished quest of a slot: counts the completion, fills the slot again and pays the gems
    /// into the live record. False, with nothing changed, for a quest in no slot or not finished.
    static bool TryResolveQuest(const BaseQuest& quest, PlayerQuestsState& state);

    /// Adds the load-time hook that starts quest tracking: on every change of active scene, the quests are
    /// refilled when due, and the unfinished ones count only while the mission scene is the active one.
    static void AddLoadHook();
    /// The tracking for a scene that has just become the active one.
    static void RefreshQuestTracking(const Scene& active);

    /// Raised with the claimed slot, which by then holds its new quest.
    static Event<ActiveQuestState&>& QuestCompleted();
};

}  // namespace rotfang
