#pragma once

#include "combat/abilities/ability_metadata.hpp"
#include "combat/abilities/drone.hpp"
#include "combat/abilities/mission_screens.hpp"
#include "combat/health/damageable.hpp"
#include "combat/units/layers.hpp"
#include "combat/units/player.hpp"
#include "combat/weapons/projectile_weapon.hpp"
#include "data/economy/game_catalogue.hpp"
#include "engine/content/contexts.hpp"
#include "engine/content/yaml_reader.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/platform/memory_settings_store.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/scene_object.hpp"
#include "tests/combat/support/bullet_fixture.hpp"
#include "toolkit/settings/player_prefs.hpp"

#include <memory>

namespace rotfang::test {

/// The picker screens as a test sees them: it counts the golden rolls and holds each ability offer open
/// until the test picks.
class TestScreens final : public MissionScreens {
public:
    std::optional<Promise<>> ShowAbilityPickerScreen(std::vector<IPickable*> options, std::string title) override {
        titles.push_back(std::move(title));
        offered.push_back(options.size());
        if (open && open->IsPending()) {
            return std::nullopt;
        }
        open = Promise<>();
        return open;
    }
    void DisplayGoldenRoll() override { goldenRolls++; }

    std::vector<std::string> titles;
    std::vector<size_t> offered;
    std::optional<Promise<>> open;
    int goldenRolls = 0;
};

/// The game's content, a player to give abilities to and the scene's drone.
class AbilityTest : public BulletTest {
protected:
    void SetUp() override {
        BulletTest::SetUp();
        PlayerPrefs::Use(store);
        UseGameCatalogues();
        MissionScreens::SetCurrent(&screens);
    }
    void TearDown() override {
        MissionScreens::SetCurrent(nullptr);
        BulletTest::TearDown();
    }

    Player& SpawnPlayer(float life = 100, Vec3 position = Vec3{0}) {
        return SpawnBody<Player>({.life = life, .position = position}, "Player");
    }

    /// Puts a gun of the game in the player's hands.
    ProjectileWeapon& Arm(Player& player, const std::string& path = "Weapons/Workhorse",
                          const WeaponMetadata* metadata = nullptr) {
        SceneObject& object = ContentSystem::Current().Instantiate(path, {.scene = &TestScene()});
        object.SetParent(&player.GetSceneObject(), false);
        ProjectileWeapon& weapon = *object.GetComponent<ProjectileWeapon>();
        player.Equip(weapon, metadata);
        return weapon;
    }

    Drone& SpawnDrone(Vec3 position = Vec3{0}) {
        SceneObject& object =
            ContentSystem::Current().Instantiate("Units/Drone", {.scene = &TestScene(), .position = position});
        return *object.GetComponent<Drone>();
    }

    /// An ability read from authored text, as its file would give it.
    template <typename T>
    std::unique_ptr<T> Ability(const std::string& yaml) {
        auto ability = std::make_unique<T>();
        ReadContext context(ContentSystem::Current().Types(), &ContentSystem::Current().Assets());
        DescriptionOf<T>().Read(ability.get(), ParseYaml(yaml, "ability.yaml"), context);
        context.ResolvePending();
        return ability;
    }

    TestScreens screens;
    MemorySettingsStore store;
};

}  // namespace rotfang::test
