#include "app/game_content.hpp"
#include "combat/bullets/bullet_job_controller.hpp"
#include "combat/damage/hittable_controller.hpp"
#include "combat/health/damageable.hpp"
#include "combat/units/layers.hpp"
#include "combat/units/navigation_grid.hpp"
#include "data/economy/game_catalogue.hpp"
#include "enemies/core/player_link.hpp"
#include "enemies/units/enemy.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/platform/memory_settings_store.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/template.hpp"
#include "missions/enemies/room_enemy_controller.hpp"
#include "toolkit/settings/player_prefs.hpp"

#include <benchmark/benchmark.h>

#include <array>

namespace rotfang {
namespace {

/// A stand-in for the player that the enemies chase: a still unit.
class StillTarget final : public BaseUnit {
public:
    static void Describe(Fields<StillTarget>& fields) { fields.Inherit<BaseUnit>(); }

protected:
    void AwakeInternal() override {}
    void StartInternal() override {}
    void FixedUpdateInternal() override {}
    void UpgradeStatInternal(StatType /*stat*/, float /*newValue*/) override {}
};

/// One frame holding one physics step of a room of 100 awake enemies of every kind chasing, shooting,
/// charging and leaping about a player in the middle: their trees, their paths, their shots, their bodies.
void EnemiesStepOfARoom(benchmark::State& state) {
    ManualClock clock;
    Application app({.seed = 1, .clock = &clock});
    ContentSystem& content = app.AddSystem<ContentSystem>(FindAssetsFolder("").path);
    RegisterGameTypes(content.Types());
    // As in the game: the zombies' sounds read the player's settings, so their voices are part of the step.
    MemorySettingsStore settings;
    PlayerPrefs::Use(settings);
    UseGameCatalogues();
    Physics::SetGravity({0, 0, 0});
    Scene& scene = app.Scenes().CreateScene("Room");

    const auto wall = [&](Vec3 centre, Vec3 size) {
        SceneObject& object = scene.CreateObject("Wall");
        object.SetLayer(Layers::Obstacles);
        object.GetTransform().SetPosition(centre + Vec3{0, size.y / 2, 0});
        object.AddComponent<BoxCollider>().SetSize(size);
    };
    wall({0, 0, 15}, {20, 2, 1});
    wall({0, 0, -15}, {20, 2, 1});
    wall({10, 0, 0}, {1, 2, 30});
    wall({-10, 0, 0}, {1, 2, 30});
    wall({-4, 0, 4}, {3, 2, 1.5f});
    wall({4, 0, -4}, {2, 2, 2});
    // The walking grid covers the whole room; it is scanned when it starts.
    scene.CreateObject("Grid").AddComponent<NavigationGrid>().Pathfinder().Graph().SetDimensions(40, 60, 0.5f);

    SceneObject& player = scene.CreateObject("Player");
    player.SetLayer(Layers::Player);
    player.AddComponent<CapsuleCollider>().SetRadius(0.5f);
    player.AddComponent<Rigidbody>().SetMass(1000);
    player.AddComponent<Damageable>();
    PlayerLink::SetPlayer(&player.AddComponent<StillTarget>());

    SceneObject& room = scene.CreateObject("Room");
    RoomEnemyController& spawner = room.AddComponent<RoomEnemyController>();
    SceneObject& managers = scene.CreateObject("Managers");
    managers.AddComponent<HittableController>();
    managers.AddComponent<BulletJobController>();
    // Every kind that keeps the count at 100: the summoner would raise more.
    const std::array kinds{"Enemies/Walker",     "Enemies/Runner",    "Enemies/Rusher",        "Enemies/Flier",
                           "Enemies/LootZombie", "Enemies/Spitter",   "Enemies/SpreadShooter", "Enemies/RingShooter",
                           "Enemies/Sniper",     "Enemies/Grenadier", "Enemies/Charger",       "Enemies/Jumper",
                           "Enemies/Teleporter", "Enemies/Exploder",  "Enemies/TrailDropper",  "Enemies/Gunner",
                           "Enemies/Splitter",   "Enemies/Divider",   "Enemies/ShieldBearer"};
    for (int i = 0; i < 100; ++i) {
        const int row = i / 10;
        const Vec3 position{-8.0f + static_cast<float>(i % 10) * 1.8f, 0, -13.0f + static_cast<float>(row) * 2.6f};
        Enemy& enemy = spawner.SpawnEnemy(content.Load<Template>(kinds[static_cast<size_t>(i) % kinds.size()]),
                                          position, std::nullopt, room);
        enemy.SetBusy(0);
        // Nobody dies in the measured steps.
        enemy.GetDamageable()->SetMaxLife(1e9f);
    }
    player.GetComponent<Damageable>()->SetMaxLife(1e12f);
    for (int i = 0; i < 100; ++i) {  // paths asked for and bodies pressed together first
        app.Step(Time::FixedDeltaTime);
    }
    for (auto _ : state) {
        app.Step(Time::FixedDeltaTime);
    }
}
BENCHMARK(EnemiesStepOfARoom)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rotfang
