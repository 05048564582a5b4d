/*
 * Holds the run's game configuration and player progress, describes the fields of the related data
 * types and registers those types by name. Configuration reaches the shared state when its
 * component awakes, while progress is read from the player preferences on demand. The cached
 * progress is a shared object: callers change it in place and then save it, and nothing is written
 * until they do. Localized objects read the language manager once, at their start.
 */
#include "engine/core/run_long.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/component_types.hpp"
#include "toolkit/lumen/localized_object.hpp"
#include "toolkit/lumen/lumen_config.hpp"
#include "toolkit/lumen/max_text.hpp"
#include "toolkit/lumen/player_progression.hpp"
#include "toolkit/settings/json_util.hpp"
#include "toolkit/settings/player_prefs.hpp"
#include "toolkit/timing/screen_timeout_manager.hpp"

#include <algorithm>

namespace rotfang {

namespace {

// State kept for the run rather than in a scene, so the static accessors work from anywhere.
struct LumenState {
    Ref<GameConfiguration> configuration;
    // A copy of the configuration's flag, readable without a configuration; false until one has
    // awoken.
    bool debugMode = false;
    // Empty until progress is first asked for with the cache, and still empty after a failed read.
    std::shared_ptr<PlayerProgressData> progress;
};

LumenState& Lumen() {
    return RunLong<LumenState>();
}

}  // namespace

// The strings are the field names and stand apart from the C++ members: BonusCurrencyAmount is
// described as "bonusCurrencyAmount". Renaming a member leaves its string as it is.
void BaseGameConfiguration::Describe(Fields<BaseGameConfiguration>& fields) {
    fields.Add("bonusCurrencyAmount", &BaseGameConfiguration::BonusCurrencyAmount);
    fields.Add("bonusDurationMinutes", &BaseGameConfiguration::BonusDurationMinutes);
    fields.Add("collectiblePrice", &BaseGameConfiguration::CollectiblePrice);
}

// Raises each value to at least 1, so 0 and -5 both become 1 while 30 stays; there is no upper
// limit.
void BaseGameConfiguration::Validate() {
    BonusCurrencyAmount = std::max(BonusCurrencyAmount, 1);
    BonusDurationMinutes = std::max(BonusDurationMinutes, 1);
    CollectiblePrice = std::max(CollectiblePrice, 1);
}

void LumenEngineConfig::Describe(Fields<LumenEngineConfig>& fields) {
    fields.Add("configuration", &LumenEngineConfig::_configuration);
    fields.Add("remoteConfigUrl", &LumenEngineConfig::_remoteConfigUrl);
}

void GameConfiguration::Describe(Fields<GameConfiguration>& fields) {
    fields.Add("debugMode", &GameConfiguration::_debugMode);
}

// Null until a configuration has awoken, so callers must test it.
GameConfiguration* GameConfiguration::Instance() {
    return Lumen().configuration.Get();
}

bool GameConfiguration::DebugMode() {
    return Lumen().debugMode;
}

void GameConfiguration::Awake() {
    LumenState& state = Lumen();
    // The last configuration to awake wins: it replaces both the reference and the debug flag of
    // an earlier one.
    state.configuration = *this;
    // The object has to outlive its scene, because the shared state goes on referring to it after
    // the next scene loads.
    Scenes().DontDestroyOnLoad(GetSceneObject());
    // Copied once; a later change to the component's own flag doesn't reach DebugMode.
    state.debugMode = _debugMode;
}

void GameConfiguration::Start() {
    ScreenSleep::Set(ScreenSleep::NeverSleep);
}

void LevelState::Describe(Fields<LevelState>& fields) {
    fields.Add("DidPaidDecoration", &LevelState::DidPaidDecoration);
    fields.Add("DidPremiumDecoration", &LevelState::DidPremiumDecoration);
    fields.Add("IsCompleted", &LevelState::IsCompleted);
    fields.Add("DidShare", &LevelState::DidShare);
    fields.Add("levelSavedData", &LevelState::levelSavedData);
}

void PlayerProgressData::Describe(Fields<PlayerProgressData>& fields) {
    fields.Add("Currency", &PlayerProgressData::Currency);
    fields.Add("Collectibles", &PlayerProgressData::Collectibles);
    fields.Add("LevelsProgression", &PlayerProgressData::LevelsProgression);
    fields.Add("SelectedCollectible", &PlayerProgressData::SelectedCollectible);
    fields.Add("SelectedBall", &PlayerProgressData::SelectedBall);
    fields.Add("HighScore", &PlayerProgressData::HighScore);
    fields.Add("Level", &PlayerProgressData::Level);
    fields.Add("StarsCollected", &PlayerProgressData::StarsCollected);
    fields.Add("PlayerSkill", &PlayerProgressData::PlayerSkill);
    fields.Add("DidTurorial", &PlayerProgressData::DidTurorial);
    fields.Add("IsSubscribed", &PlayerProgressData::IsSubscribed);
    fields.Add("Plays", &PlayerProgressData::Plays);
    fields.Add("FirstLaunch", &PlayerProgressData::FirstLaunch);
    fields.Add("LastDayPlayed", &PlayerProgressData::LastDayPlayed);
    fields.Add("BoxAvailable", &PlayerProgressData::BoxAvailable);
}

// Makes sure that something is selected and that the default is owned. An existing selection is
// kept, even if it isn't among the owned collectibles, and the default is added to those either
// way. Calling it again changes nothing.
void PlayerProgressData::EnsureHasDefaultCollectible(std::string_view defaultCollectibleName) {
    if (!SelectedCollectible || SelectedCollectible->empty()) {
        SelectedCollectible = std::string(defaultCollectibleName);
    }
    Collectibles.emplace(defaultCollectibleName);
}

bool PlayerProgressData::HasCollectible(std::string_view collectibleName) const {
    return Collectibles.contains(std::string(collectibleName));
}

// With the cache, returns the one shared object, so changes made through it are seen by later
// cached callers and by SaveCachedPlayerProgress. Without it, reads a separate copy from the
// store, which misses unsaved changes in the cache and must be saved explicitly. Returns null when
// the stored text can't be read.
std::shared_ptr<PlayerProgressData> PlayerProgression::GetPlayerProgress(bool useCache) {
    LumenState& state = Lumen();
    if (useCache && state.progress) {
        return state.progress;
    }
    const std::string text = PlayerPrefs::Store().GetString(ProgressPlayerPrefKey);
    std::shared_ptr<PlayerProgressData> progress;
    // Empty text means nothing has been saved yet, which gives default progress. Text that fails
    // to parse leaves the pointer null instead, so a damaged save isn't mistaken for a new player.
    if (text.empty()) {
        progress = std::make_shared<PlayerProgressData>();
    } else if (std::optional<PlayerProgressData> read = JsonUtil::Deserialize<PlayerProgressData>(text)) {
        progress = std::make_shared<PlayerProgressData>(std::move(*read));
    }
    if (useCache) {
        // A null result is stored too, but the test above treats it as no cache, so the next call
        // reads the store again.
        state.progress = progress;
    }
    return progress;
}

void PlayerProgression::SavePlayerProgress(const PlayerProgressData& data) {
    // If serializing fails, the previously stored text stays untouched.
    if (const std::optional<std::string> text = JsonUtil::Serialize(data)) {
        PlayerPrefs::Store().SetString(ProgressPlayerPrefKey, *text);
    }
}

void PlayerProgression::SaveCachedPlayerProgress() {
    // With nothing cached this loads first, so an empty store ends up holding default progress.
    // When the stored text can't be read, nothing is written and that text is kept.
    if (const std::shared_ptr<PlayerProgressData> progress = GetPlayerProgress(true)) {
        SavePlayerProgress(*progress);
    }
}

void LocalizationItem::Describe(Fields<LocalizationItem>& fields) {
    fields.Add("key", &LocalizationItem::key);
    fields.Add("value", &LocalizationItem::value);
}

void LocalizationData::Describe(Fields<LocalizationData>& fields) {
    fields.Add("items", &LocalizationData::items);
}

void LocalizationManager::Describe(Fields<LocalizationManager>& fields) {
    // The base's fields are described through this call; without it only the language would be.
    fields.Inherit<MonoSingleton<LocalizationManager>>();
    fields.Add("currentLanguage", &LocalizationManager::_currentLanguage);
}

void LocalizedObject::Describe(Fields<LocalizedObject>& fields) {
    fields.Add("language", &LocalizedObject::Language);
    fields.Add("targets", &LocalizedObject::targets);
}

// Decides visibility once, at start; a language that changes afterwards isn't followed.
void LocalizedObject::Start() {
    const LocalizationManager* manager = LocalizationManager::Instance();
    if (manager == nullptr) {
        return;
    }
    // An exact comparison, so "en" doesn't match "EN". Targets are switched on as well as off,
    // whatever state they were in.
    const bool shown = manager->CurrentLanguage() == Language;
    for (const Ref<SceneObject>& target : targets) {
        // Targets that are unset or gone are skipped, and the rest are still handled.
        if (SceneObject* object = target.Get()) {
            object->SetActive(shown);
        }
    }
}

// Must run before any of these types is looked up by name in the registry. The names are plain
// strings, so renaming a class doesn't change the name it is registered under.
void RegisterLumenTypes(TypeRegistry& types) {
    types.Register<BaseGameConfiguration, Object>("BaseGameConfiguration");
    types.Register<LumenEngineConfig, Object>("LumenEngineConfig");
    RegisterComponent<GameConfiguration>(types, "GameConfiguration");
    RegisterComponent<LocalizationManager>(types, "LocalizationManager");
    RegisterComponent<LocalizedObject>(types, "LocalizedObject");
    RegisterComponent<LumenServices>(types, "LumenServices");
    RegisterComponent<MAX_TEXT, Label, Graphic>(types, "MAX_TEXT");
}

}  // namespace rotfang
