/*
 * Turns an authored quest definition into a playable quest whose target and reward depend on how
 * often it was completed. Both numbers run through Grown, each with its own base, addon and cap.
 */
#include "data/catalogues/quest_metadata.hpp"

#include "data/catalogues/required_id.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace rotfang {

namespace {

/// base + trunc(addon x completions), in single precision, held to 1..cap.
int Grown(int base, float addon, int timesCompleted, int cap) {
    // A negative count is treated as none, and the fraction is dropped after multiplying: an addon
    // of 0.5 gives 0 after one completion and 1 after three, so a base of 10 becomes 11.
    const float added = std::trunc(addon * static_cast<float>(std::max(timesCompleted, 0)));
    // Summing and clamping in double before the cast keeps a huge addon from overflowing int.
    // Clamping needs a cap of at least 1, which MaxTarget and MaxReward ensure.
    const double total = static_cast<double>(std::clamp(base, 1, cap)) + static_cast<double>(added);
    return static_cast<int>(std::clamp(total, 1.0, static_cast<double>(cap)));
}

}  // namespace

void QuestMetadata::Describe(Fields<QuestMetadata>& fields) {
    constexpr float most = std::numeric_limits<float>::max();
    fields.Inherit<IdentifiableAsset>();
    fields.Add("questType", &QuestMetadata::_questType);
    fields.Add("baseTarget", &QuestMetadata::_baseTarget);
    // The lower bound keeps growth from turning into shrinkage; the finite upper one keeps out
    // infinity, which times zero completions would be NaN.
    fields.Bounded("targetAddonPerCompletion", &QuestMetadata::_targetAddonPerCompletion, 0.0f, most);
    fields.Add("baseReward", &QuestMetadata::_baseReward);
    fields.Bounded("rewardAddonPerCompletion", &QuestMetadata::_rewardAddonPerCompletion, 0.0f, most);
    fields.Add("maxTarget", &QuestMetadata::_maxTarget);
    fields.Add("maxReward", &QuestMetadata::_maxReward);
}

void QuestMetadata::CheckLoaded(const Node& document) const {
    RequireId(*this, document);
}

int QuestMetadata::MaxTarget() const {
    return std::max(_maxTarget, 1);
}

int QuestMetadata::MaxReward() const {
    return std::max(_maxReward, 1);
}

std::unique_ptr<BaseQuest> QuestMetadata::CreateQuestInstance(int questTimesCompleted) const {
    std::unique_ptr<BaseQuest> quest = BaseQuest::Make(_questType);
    quest->Init(Id(), TargetFor(questTimesCompleted), RewardFor(questTimesCompleted));
    return quest;
}

int QuestMetadata::TargetFor(int timesCompleted) const {
    return Grown(_baseTarget, _targetAddonPerCompletion, timesCompleted, MaxTarget());
}

int QuestMetadata::RewardFor(int timesCompleted) const {
    return Grown(_baseReward, _rewardAddonPerCompletion, timesCompleted, MaxReward());
}

}  // namespace rotfang
