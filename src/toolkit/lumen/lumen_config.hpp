#pragma once

#include "engine/content/asset_ref.hpp"
#include "engine/content/fields.hpp"
#include "engine/scene/component.hpp"

#include <string>
#include <string_view>

namespace rotfang {

/// Tuning of the earlier framework's bonus and collectible economy.
class BaseGameConfiguration final : public Object {
public:
    static void Describe(Fields<BaseGameConfiguration>& fields);

    /// Raises each value to at least 1, as checking the asset does.
    void Validate();

    int BonusCurrencyAmount = 1000;
    int BonusDurationMinutes = 60;
    int CollectiblePrice = 1000;
};

/// The earlier framework's configuration asset.
class LumenEngineConfig final : public Object {
public:
    static constexpr std::string_view Filename = "Lumen Engine Config";
    static constexpr std::string_view FullPath = "Resources/Lumen Engine Config";

    static void Describe(Fields<LumenEngineConfig>& fields);

    BaseGameConfiguration* Configuration() const { return _configuration.Get(); }
    const std::string& RemoteConfigUrl() const { return _remoteConfigUrl; }

private:
    AssetRef<BaseGameConfiguration> _configuration;
    std::string _remoteConfigUrl;
};

/// Placed in a scene: keeps itself for the run, sets the debug flag, and keeps the screen awake.
class GameConfiguration final : public Component {
public:
    static void Describe(Fields<GameConfiguration>& fields);
    static GameConfiguration* Instance();
    static bool DebugMode();

    void Awake() override;
    void Start() override;
    /// The set-up check; there is nothing to check.
    void AssertSetupValidity() const {}

private:
    bool _debugMode = false;
};

/// The earlier framework's scene indexes.
struct SceneConsts {
    static constexpr int Lobby = 0;
    static constexpr int Game = 1;
    static constexpr int SharedUi = 2;
};

}  // namespace rotfang
