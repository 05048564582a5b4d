#pragma once

#include "engine/content/fields.hpp"
#include "engine/core/event.hpp"
#include "engine/core/guid.hpp"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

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

private:
    Guid _id;
};

}  // namespace rotfang
