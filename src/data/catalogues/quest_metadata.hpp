#pragma once

#include "data/quests/base_quest.hpp"
#include "engine/content/loaded_check.hpp"
#include "toolkit/assets/identifiable_asset.hpp"

#include <memory>

namespace rotfang {

/// A daily quest as authored: its kind, and a target and gem reward that grow each time the player completes
/// a quest of this definition, up to their caps.
class QuestMetadata final : public IdentifiableAsset, public LoadedCheck {
public:
    static void Describe(Fields<QuestMetadata>& fields);

    QuestKind QuestType() const { return _questType; }
    /// A new quest of this definition's kind, with no progress.
    std::unique_ptr<BaseQuest> CreateQuestInstance(int questTimesCompleted) const;
    /// The target of a quest made after `timesCompleted` completions: at least 1, at most the cap.
    int TargetFor(int timesCompleted) const;
    /// The gems of a quest made after `timesCompleted` completions: at least 1, at most the cap.
    int RewardFor(int timesCompleted) const;

    int MaxTarget() const;
    int MaxReward() const;

    void CheckLoaded(const Node& document) const override;

private:
    QuestKind _questType = QuestKind::KillZombiesQuest;
    int _baseTarget = 1;
    float _targetAddonPerCompletion = 1;
    int _baseReward = 10;
    float _rewardAddonPerCompletion = 1;
    int _maxTarget = 1000;
    int _maxReward = 100;
};

}  // namespace rotfang
