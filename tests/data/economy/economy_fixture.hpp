#pragma once

#include "app/game_content.hpp"
#include "data/record/player_state_controller.hpp"
#include "engine/platform/memory_settings_store.hpp"
#include "engine/scene/application.hpp"
#include "tests/support/engine_fixture.hpp"
#include "tests/support/temp_folder.hpp"
#include "toolkit/settings/player_prefs.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>

namespace rotfang::test {

inline const Guid PistolId = *Guid::Parse("e1000000-0000-4000-8000-000000000001");
inline const Guid RifleId = *Guid::Parse("e1000000-0000-4000-8000-000000000002");
inline const Guid MedicId = *Guid::Parse("e2000000-0000-4000-8000-000000000001");

/// The game's own assets with its weapons replaced by two of the test's own and a survivor added, read by a game that
/// can be quit and started again on the same settings store.
class EconomyTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::copy(FindAssetsFolder("").path, folder.Path(), std::filesystem::copy_options::recursive);
        std::filesystem::remove_all(folder.Path() / "WeaponMetadata");
        std::filesystem::remove_all(folder.Path() / "SurvivorMetadata");
        Write("WeaponMetadata/Pistol",
              "type: WeaponMetadata\nid: " + PistolId.ToString() + "\nname: Pea\nisUnlockedAtStart: true\n");
        Write("WeaponMetadata/Rifle", "type: WeaponMetadata\nid: " + RifleId.ToString() + "\nrarity: Rare\n");
        Write("SurvivorMetadata/Medic", "type: SurvivorMetadata\nid: " + MedicId.ToString() + "\n");
        OfferFirstRunWeapon("WeaponMetadata/Pistol");
        Start();
    }
    void TearDown() override {
        _app.reset();
        log.FailOnUnexpectedErrors();
    }

    /// The shipped odds with the first run's offer made of the test's own weapons.
    void OfferFirstRunWeapon(const std::string& weapon) {
        const auto file = folder.Path() / "Slot probabilities.yaml";
        std::stringstream text;
        text << std::ifstream(file).rdbuf();
        const std::string odds = std::regex_replace(text.str(), std::regex("firstWeaponSelection: .*"),
                                                    "firstWeaponSelection: [" + weapon + "]");
        std::ofstream(file) << odds;
    }

    /// Overwrites an asset; only before the first read of the record, which loads the catalogues.
    void Write(const std::string& path, const std::string& text) {
        const auto file = folder.Path() / (path + ".yaml");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    void Restart() {
        _app.reset();
        store.LoseUnflushedChanges();
        Start();
    }

    void Frames(int count, float frameLength = 0.25f) {
        for (int i = 0; i < count; ++i) {
            clock.Advance(frameLength);
            _app->Step(frameLength);
        }
    }

    Scene& TestScene() { return *_scene; }
    PlayerState& State() { return PlayerStateController::GetState(); }
    DateTime SecondsAgo(double seconds) const { return clock.Now().AddSeconds(-seconds); }

    ManualClock clock;
    LogWatch log;
    MemorySettingsStore store;
    TempFolder folder;

private:
    void Start() {
        _app = std::make_unique<Application>(ApplicationOptions{.seed = 7, .clock = &clock});
        _scene = &_app->Scenes().CreateScene("Test");
        PlayerPrefs::Use(store);
        // The program's own start-up: the record reads the catalogues of this folder.
        AddGameContent(*_app, folder.Path());
    }

    std::unique_ptr<Application> _app;
    Scene* _scene = nullptr;
};

}  // namespace rotfang::test
