#pragma once

#include "engine/content/fields.hpp"
#include "engine/core/event.hpp"
#include "engine/core/guid.hpp"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rotfang {

/// The nine kinds of daily quest, each counting one kind of deed in missions.
enum class QuestKind {
    BlowUpBarrelsQuest,
    DamageUsingExplodingBarrelsQuest,
    KillZombiesWithExplodingBarrelsQuest,
    FinishMissionWithFullHealthQuest,
    FireBulletsQuest,
    HealQuest,
    InflictDamageQuest,
    KillZombiesQuest,
    MaxComboQuest,
};

/// A daily quest: the definition it was made from, its progress toward a target and its gem reward. A
/// stored quest carries its kind in "$type".
class BaseQuest {
public:
    static void Describe(Fields<BaseQuest>& fields);

    /// A new quest of the kind, with no progress.
    static std::unique_ptr<BaseQuest> Make(QuestKind kind);
    /// The stored type name of a kind, and the kind of a stored type name ("Name" or "Name, Module").
    static std::string_view TypeName(QuestKind kind);
    static std::optional<QuestKind> KindOfTypeName(std::string_view typeName);

    BaseQuest() = default;
    BaseQuest(const BaseQuest&) = delete;
    BaseQuest& operator=(const BaseQuest&) = delete;
    virtual ~BaseQuest() = default;

    virtual QuestKind Kind() const = 0;
    virtual std::string GetTextualDescription() const = 0;

    /// Starts counting the quest's deed in the mission now running; a second call changes nothing.
    void RegisterToQuestEvents();
    /// Stops counting: removes exactly what registering added.
    void UnregisterToQuestEvents();

    void Init(const Guid& id, int target, int reward);
    /// Held to 0..target. Below the target `Progressed` is raised; at it `Completed`, and every listener of
    /// both is dropped.
    void SetProgress(int value);
    void IncrementProgress(int amount);
    void SetProgressIfHigher(int value);
    /// Held to the range a stored quest may have: a target of at least 1, progress within it.
    void Repair();

    const Guid& Id() const { return _id; }
    bool DidReachTarget() const { return CurrentProgress == Target; }
    float PercentageProgress() const;
    std::string GetTextualDescriptionWithProgress() const;

    int CurrentProgress = 0;
    int Target = 0;
    int Reward = 0;
    Event<BaseQuest&> Completed;
    Event<BaseQuest&> Progressed;

    /// What registering added, as the calls that take each piece away again.
    std::vector<std::function<void()>>& Subscriptions() { return _subscriptions; }
    /// Lives as long as the quest: listeners that outlast registering hold it weakly and see when the
    /// quest is gone.
    std::weak_ptr<int> Alive() const { return _alive; }

private:
    Guid _id;
    std::vector<std::function<void()>> _subscriptions;
    bool _registered = false;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

/// Subscribes a quest of its kind to the mission's events; each kind's own rules are in one place.
void RegisterQuestOfKind(BaseQuest& quest);

}  // namespace rotfang
