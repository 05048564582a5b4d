#pragma once

#include "engine/content/fields.hpp"
#include "toolkit/settings/value_kind_set.hpp"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace rotfang {

/// What the earlier framework kept of one level.
struct LevelState {
    static void Describe(Fields<LevelState>& fields);

    bool DidPaidDecoration = false;
    bool DidPremiumDecoration = false;
    bool IsCompleted = false;
    bool DidShare = false;
    std::vector<glm::ivec3> levelSavedData;
};

/// The earlier framework's stored progress record.
struct PlayerProgressData {
    static void Describe(Fields<PlayerProgressData>& fields);

    /// Selects the name when nothing is selected, and adds it to the collectibles once.
    void EnsureHasDefaultCollectible(std::string_view defaultCollectibleName);
    bool HasCollectible(std::string_view collectibleName) const;

    int Currency = 300;
    std::set<std::string> Collectibles;
    std::map<std::string, LevelState> LevelsProgression;
    std::optional<std::string> SelectedCollectible;
    std::optional<std::string> SelectedBall;
    int HighScore = 0;
    int Level = 1;
    int StarsCollected = 0;
    int PlayerSkill = 100;
    bool DidTurorial = false;
    bool IsSubscribed = false;
    int Plays = 0;
    bool FirstLaunch = true;
    std::optional<std::string> LastDayPlayed;
    bool BoxAvailable = true;
};

/// Loads and saves the earlier framework's progress record under "Player_Progress".
class PlayerProgression {
public:
    static constexpr std::string_view ProgressPlayerPrefKey = "Player_Progress";

    /// The cached record (loaded on first use), or one read afresh; null for an unreadable stored text.
    static std::shared_ptr<PlayerProgressData> GetPlayerProgress(bool useCache);
    /// Stores the record's text without flushing.
    static void SavePlayerProgress(const PlayerProgressData& data);
    static void SaveCachedPlayerProgress();
};

struct LocalizationItem {
    static void Describe(Fields<LocalizationItem>& fields);
    std::string key;
    std::string value;
};

struct LocalizationData {
    static void Describe(Fields<LocalizationData>& fields);
    std::vector<LocalizationItem> items;
};

}  // namespace rotfang
