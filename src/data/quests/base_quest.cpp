/*
 * Builds quests from their kind, words them for the player and carries their progress to the
 * target. A quest from Make gets its numbers through Init or the described fields. Once it is
 * registered, mission events feed IncrementProgress and SetProgressIfHigher, which both end in
 * SetProgress; reaching the target there raises Completed and ends the tracking. Loading and
 * Repair write the numbers directly and raise no event.
 */
#include "data/quests/base_quest.hpp"

#include "data/record/economy_types.hpp"
#include "engine/core/enum_names.hpp"
#include "engine/core/number_format.hpp"
#include "toolkit/core/safe_invoke.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace rotfang {

namespace {

/// A kind with its description; the number is the target.
template <QuestKind K>
class QuestOfKind final : public BaseQuest {
public:
    QuestKind Kind() const override { return K; }
    std::string GetTextualDescription() const override;
};

struct KindText {
    QuestKind kind;
    std::string_view description;
    bool groupsThousands;
};

// Rows stand in the order of QuestKind, because TextOf indexes by the enum's value without
// comparing `kind`. A new kind needs its row at the same position, and the row count also sets how
// many kinds MakeOfKind can build.
constexpr std::array<KindText, 9> Kinds = {{
    {QuestKind::BlowUpBarrelsQuest, "Blow up {} exploding barrels", true},
    {QuestKind::DamageUsingExplodingBarrelsQuest, "Do {} damage to zombies with exploding barrels", true},
    {QuestKind::KillZombiesWithExplodingBarrelsQuest, "Kill {} zombies with exploding barrels", true},
    {QuestKind::FinishMissionWithFullHealthQuest, "Complete {} mission(s) with full health", false},
    {QuestKind::FireBulletsQuest, "Fire {} bullets", true},
    {QuestKind::HealQuest, "Heal {} life", true},
    {QuestKind::InflictDamageQuest, "Inflict {} damage", true},
    {QuestKind::KillZombiesQuest, "Kill {} zombies", true},
    {QuestKind::MaxComboQuest, "Reach a kill combo of {}", false},
}};

const KindText& TextOf(QuestKind kind) {
    return Kinds[static_cast<size_t>(kind)];
}

template <QuestKind K>
std::string QuestOfKind<K>::GetTextualDescription() const {
    const KindText& text = TextOf(K);
    const std::string target = text.groupsThousands ? FormatNumber(Target, "N0") : fmt::format("{}", Target);
    return fmt::format(fmt::runtime(text.description), target);
}

// The fold compares the kind with each index and creates the one class that matches; a value
// outside the table matches none and gives null.
template <size_t... I>
std::unique_ptr<BaseQuest> MakeOfKind(QuestKind kind, std::index_sequence<I...>) {
    std::unique_ptr<BaseQuest> quest;
    ((kind == static_cast<QuestKind>(I) ? (quest = std::make_unique<QuestOfKind<static_cast<QuestKind>(I)>>(), 0) : 0),
     ...);
    return quest;
}

}  // namespace

void BaseQuest::Describe(Fields<BaseQuest>& fields) {
    fields.Add("_id", &BaseQuest::_id);
    fields.Add("CurrentProgress", &BaseQuest::CurrentProgress);
    fields.Add("Target", &BaseQuest::Target);
    fields.Add("Reward", &BaseQuest::Reward);
}

std::unique_ptr<BaseQuest> BaseQuest::Make(QuestKind kind) {
    return MakeOfKind(kind, std::make_index_sequence<Kinds.size()>{});
}

std::string_view BaseQuest::TypeName(QuestKind kind) {
    return EnumName(kind);
}

std::optional<QuestKind> BaseQuest::KindOfTypeName(std::string_view typeName) {
    // Text from the first comma on is dropped, so "HealQuest, Module" is looked up as "HealQuest".
    // Without a comma, find gives npos and substr keeps the whole name.
    const std::string_view name = typeName.substr(0, typeName.find(','));
    return EnumFromName<QuestKind>(name);
}

void BaseQuest::Init(const Guid& id, int target, int reward) {
    _id = id;
    Target = target;
    Reward = reward;
}

void BaseQuest::SetProgress(int value) {
    // The inner max keeps the upper bound from falling below 0, as std::clamp requires. With a
    // target of 10, a value of 13 is stored as 10 and completes the quest.
    CurrentProgress = std::clamp(value, 0, std::max(Target, 0));
    if (CurrentProgress < Target) {
        SafeInvoke(Progressed, *this);
        return;
    }
    // Raised before the lists are cleared; the other way round, no listener would hear of the
    // completion.
    SafeInvoke(Completed, *this);
    UnregisterToQuestEvents();
    Completed.Clear();
    Progressed.Clear();
}

void BaseQuest::RegisterToQuestEvents() {
    if (_registered) {
        return;
    }
    _registered = true;
    RegisterQuestOfKind(*this);
}

void BaseQuest::UnregisterToQuestEvents() {
    _registered = false;
    std::vector<std::function<void()>> subscriptions;
    // Moved out first, so the member list is already empty while the callbacks run and a nested
    // call finds nothing to remove twice.
    subscriptions.swap(_subscriptions);
    for (const std::function<void()>& unsubscribe : subscriptions) {
        unsubscribe();
    }
}

void BaseQuest::IncrementProgress(int amount) {
    SetProgress(SaturatingAdd(CurrentProgress, amount));
}

void BaseQuest::SetProgressIfHigher(int value) {
    if (value > CurrentProgress) {
        SetProgress(value);
    }
}

void BaseQuest::Repair() {
    // The target comes first because progress is clamped against it: a stored 4 of 0 becomes 1 of
    // 1, which counts as reached.
    Target = std::max(Target, 1);
    CurrentProgress = std::clamp(CurrentProgress, 0, Target);
    Reward = std::max(Reward, 0);
}

float BaseQuest::PercentageProgress() const {
    if (Target <= 0) {
        return 1;
    }
    return std::clamp(static_cast<float>(CurrentProgress) / static_cast<float>(Target), 0.0f, 1.0f);
}

std::string BaseQuest::GetTextualDescriptionWithProgress() const {
    return fmt::format("{} ({}/{})", GetTextualDescription(), CurrentProgress, Target);
}

}  // namespace rotfang
