#include "app/game_content.hpp"
#include "combat/bullets/bullet_job_controller.hpp"
#include "combat/bullets/exploding_projectile.hpp"
#include "combat/bullets/simulated_physics_projectile.hpp"
#include "combat/damage/hittable_controller.hpp"
#include "combat/health/damageable.hpp"
#include "combat/traps/area_of_effect_damage_trigger.hpp"
#include "combat/units/layers.hpp"
#include "combat/units/navigation_grid.hpp"
#include "data/economy/game_catalogue.hpp"
#include "enemies/core/player_link.hpp"
#include "enemies/special/cover.hpp"
#include "enemies/special/special_enemies.hpp"
#include "enemies/units/enemy.hpp"
#include "engine/animation/animation_system.hpp"
#include "engine/animation/animator.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/platform/memory_settings_store.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/lifecycle.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/template.hpp"
#include "missions/enemies/room_enemy_controller.hpp"
#include "tests/combat/support/combat_fixture.hpp"
#include "toolkit/settings/player_prefs.hpp"

#include <gmock/gmock.h>

#include <cmath>
#include <filesystem>

namespace rotfang {
namespace {

/// Steps in a row of running fast on the ground that make a charge: longer than the take-off or landing
/// of a leap.
constexpr int DashSteps = 10;
/// The seed every boss of the attack tour starts from.
constexpr std::uint64_t BossSeed = 1;

/// A room of the first world's size with walls round it and a few crates, a player that stands still,
/// and the shipped enemy templates.
class ShippedEnemiesTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ContentSystem& content = App().AddSystem<ContentSystem>(FindAssetsFolder("").path);
        RegisterGameTypes(content.Types());
        UseGameCatalogues();  // the zombies' hit sounds read the player's settings
        PlayerPrefs::Use(settings);
        Physics::SetGravity({0, 0, 0});

        SceneObject& managers = TestScene().CreateObject("Managers");
        managers.AddComponent<HittableController>();
        managers.AddComponent<BulletJobController>();
        room = &TestScene().CreateObject("Room");
        spawner = &room->AddComponent<RoomEnemyController>();
        Wall({0, 0, 15}, {20, 2, 1});
        Wall({0, 0, -15}, {20, 2, 1});
        Wall({10, 0, 0}, {1, 2, 30});
        Wall({-10, 0, 0}, {1, 2, 30});
    }

    void Wall(Vec3 centre, Vec3 size) {
        SceneObject& wall = TestScene().CreateObject("Wall");
        wall.SetLayer(Layers::Obstacles);
        wall.GetTransform().SetPosition(centre + Vec3{0, size.y / 2, 0});
        wall.AddComponent<BoxCollider>().SetSize(size);
    }

    /// The walking grid, scanned once the walls stand.
    void Grid() {
        SceneObject& grid = TestScene().CreateObject("Grid");
        AddAuthored<NavigationGrid>(grid, "{width: 40, depth: 60, cellSize: 0.5}");  // the whole room
        Frames(1);
    }

    test::TestUnit& Player(Vec3 position) {
        SceneObject& object = TestScene().CreateObject("Player");
        object.SetLayer(Layers::Player);
        object.GetTransform().SetPosition(position);
        CapsuleCollider& capsule = object.AddComponent<CapsuleCollider>();
        // As tall as the shipped player, so that shots fired from head height meet it as they meet the player.
        capsule.SetRadius(0.5f);
        capsule.SetHeight(3.25f);
        capsule.SetCenter({0, 1.625f, 0});
        Rigidbody& body = object.AddComponent<Rigidbody>();
        body.SetMass(1000);  // stands its ground
        body.SetDrag(50);
        body.SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotationX |
                            RigidbodyConstraints::FreezeRotationZ);
        AddAuthored<Damageable>(object, "{startingLife: 100000}");
        test::TestUnit& unit = object.AddComponent<test::TestUnit>();
        PlayerLink::SetPlayer(&unit);
        return unit;
    }

    Enemy& Spawn(const std::string& path, Vec3 position) {
        return spawner->SpawnEnemy(ContentSystem::Current().Load<Template>(path), position, std::nullopt, *room);
    }

    /// Every enemy template the game ships, the bosses included and scenery aside.
    static std::vector<std::string> ShippedEnemies() {
        std::vector<std::string> paths;
        for (const char* kind :
             {"Enemies", "Enemies/Bosses", "Enemies/Harbour", "Enemies/Harbour/Bosses", "Enemies/Foundry",
              "Enemies/Foundry/Bosses", "Enemies/Hospital", "Enemies/Hospital/Bosses"}) {
            const auto folder = FindAssetsFolder("").path / kind;
            for (const auto& entry : std::filesystem::directory_iterator(folder)) {
                if (entry.path().extension() == ".yaml") {
                    paths.push_back(std::string(kind) + "/" + entry.path().stem().string());
                }
            }
        }
        std::sort(paths.begin(), paths.end());
        return paths;
    }

    /// Whether every part of the enemy's model is out of sight, as while it teleports.
    static bool Hidden(Enemy& enemy) {
        for (const MeshRenderer* part : enemy.GetSceneObject().GetComponentsInChildren<MeshRenderer>()) {
            if (part->GetSceneObject().ActiveInHierarchy()) {
                return false;
            }
        }
        return true;
    }

    /// Takes away what the last enemy left: bodies, minions, shots in flight and puddles.
    void ClearTheRoom() {
        for (const auto& left : room->Children()) {
            Destroy(*left);
        }
        for (SimulatedPhysicsProjectile* bullet : TestScene().FindAll<SimulatedPhysicsProjectile>()) {
            if (bullet->GetSceneObject().ActiveInHierarchy()) {
                bullet->OnPlayerEnteredDoor();
            }
        }
        for (AreaOfEffectDamageTrigger* puddle : TestScene().FindAll<AreaOfEffectDamageTrigger>()) {
            if (puddle->GetSceneObject().ActiveInHierarchy()) {
                puddle->Recycle();  // back to its pool, where the next kind that lays one finds it
            }
        }
        Frames(2);
    }

    MemorySettingsStore settings;
    SceneObject* room = nullptr;
    RoomEnemyController* spawner = nullptr;
};

TEST_F(ShippedEnemiesTest, EveryEnemyWakesHurtsAStillPlayerAndDies) {
    Wall({-4, 0, 0}, {3, 2, 1.5f});  // crates in the way
    Wall({4, 0, 3}, {2, 2, 2});
    Grid();
    test::TestUnit& player = Player({0, 0, 8});
    Damageable& health = *player.GetDamageable();
    const std::vector<std::string> enemies = ShippedEnemies();
    ASSERT_GE(enemies.size(), 35u);

    for (const std::string& path : enemies) {
        SCOPED_TRACE(path);
        Enemy& enemy = Spawn(path, {0, 0, -8});
        EXPECT_GT(enemy.BusyTime(), 0);
        const float lifeBefore = health.CurrentLife();
        const bool harmless = enemy.ScaledTouchDamage() <= 0;
        for (int step = 0; step < 50 * 25 && health.CurrentLife() == lifeBefore; ++step) {
            Frames(1, Time::FixedDeltaTime);
        }
        EXPECT_LE(enemy.BusyTime(), 0);
        if (harmless) {
            EXPECT_FLOAT_EQ(health.CurrentLife(), lifeBefore);
        } else {
            EXPECT_LT(health.CurrentLife(), lifeBefore);  // it woke and hurt
        }
        // Kill it and whatever it raised or split into, until the room is clear.
        for (int round = 0; round < 40 && !spawner->LiveEnemies().empty(); ++round) {
            const std::vector<Ref<Enemy>> live = spawner->LiveEnemies();
            for (const Ref<Enemy>& each : live) {
                if (Enemy* alive = each.Get()) {
                    alive->SetInvincible(0.0f);
                    alive->GetDamageable()->Kill();
                }
            }
            Seconds(0.6f);
        }
        EXPECT_TRUE(spawner->LiveEnemies().empty());
        Seconds(2);  // a blast runs its course
        ClearTheRoom();
        health.HealToFullHealth();
    }
}

TEST_F(ShippedEnemiesTest, TheShootingKindsHurtAStillPlayerFromAfar) {
    Wall({-4, 0, 0}, {3, 2, 1.5f});  // crates in the way
    Wall({4, 0, 3}, {2, 2, 2});
    Grid();
    test::TestUnit& player = Player({0, 0, 8});
    Damageable& health = *player.GetDamageable();
    for (const char* path :
         {"Enemies/Spitter", "Enemies/SpreadShooter", "Enemies/RingShooter", "Enemies/Sniper", "Enemies/Grenadier",
          "Enemies/Gunner", "Enemies/Harbour/NetThrower", "Enemies/Hospital/DripPatient"}) {
        SCOPED_TRACE(path);
        Enemy& enemy = Spawn(path, {0, 0, -8});
        const float lifeBefore = health.CurrentLife();
        float nearest = 100;
        for (int step = 0; step < 50 * 25 && health.CurrentLife() == lifeBefore; ++step) {
            Frames(1, Time::FixedDeltaTime);
            nearest = std::min(nearest, glm::distance(enemy.GetTransform().Position(), Vec3{0, 0, 8}));
        }
        EXPECT_LT(health.CurrentLife(), lifeBefore);
        EXPECT_GT(nearest, 3) << "it shot, and never came to bite";
        enemy.GetDamageable()->Kill();
        Seconds(2);
        ClearTheRoom();
        health.HealToFullHealth();
    }
}

TEST_F(ShippedEnemiesTest, AWalkerFindsItsWayRoundAUShapedWall) {
    // A cup facing away from the player, with the walker inside it.
    Wall({0, 0, -2}, {7, 2, 1});
    Wall({-3, 0, -5}, {1, 2, 6});
    Wall({3, 0, -5}, {1, 2, 6});
    Grid();
    test::TestUnit& player = Player({0, 0, 6});
    Enemy& walker = Spawn("Enemies/Walker", {0, 0, -4});
    const float life = player.GetDamageable()->CurrentLife();
    bool leftTheCup = false;
    for (int step = 0; step < 50 * 25 && player.GetDamageable()->CurrentLife() == life; ++step) {
        Frames(1, Time::FixedDeltaTime);
        const Vec3 at = walker.GetTransform().Position();
        leftTheCup = leftTheCup || at.z < -8.2f || std::abs(at.x) > 3.5f;
        ASSERT_FALSE(at.z > -2.5f && at.z < -1.5f && std::abs(at.x) < 3) << "through the wall";
    }
    EXPECT_TRUE(leftTheCup);
    EXPECT_LT(player.GetDamageable()->CurrentLife(), life);
}

TEST_F(ShippedEnemiesTest, TwoEnemiesOfOneTemplateActOnTheirOwn) {
    Grid();
    Player({0, 0, 8});
    Enemy& left = Spawn("Enemies/Walker", {-6, 0, -8});
    Enemy& right = Spawn("Enemies/Walker", {6, 0, -8});
    right.SetBusy(3);  // sleeps on while the other walks
    Frames(100, Time::FixedDeltaTime);
    EXPECT_GT(glm::distance(left.GetTransform().Position(), Vec3{-6, 0, -8}), 1.0f);
    EXPECT_LT(glm::distance(right.GetTransform().Position(), Vec3{6, 0, -8}), 0.1f);

    left.GetDamageable()->Kill();
    Frames(150, Time::FixedDeltaTime);
    EXPECT_GT(glm::distance(right.GetTransform().Position(), Vec3{6, 0, -8}), 1.0f);  // still goes
    EXPECT_EQ(spawner->LiveEnemies().size(), 1u);
}

TEST_F(ShippedEnemiesTest, EachSpecialKindIsMadeAsItsOwnKindOfEnemy) {
    ContentSystem& content = ContentSystem::Current();
    const auto kindOf = [&content](const char* path) -> const Enemy* {
        return content.Load<Template>(path).Prototype(content.Assets()).GetComponent<Enemy>();
    };
    EXPECT_NE(dynamic_cast<const ChargingEnemy*>(kindOf("Enemies/Charger")), nullptr);
    EXPECT_NE(dynamic_cast<const SummonerZombie*>(kindOf("Enemies/Summoner")), nullptr);
    EXPECT_NE(dynamic_cast<const JumperZombie*>(kindOf("Enemies/Jumper")), nullptr);
    EXPECT_NE(dynamic_cast<const TeleportingEnemy*>(kindOf("Enemies/Teleporter")), nullptr);
    EXPECT_NE(dynamic_cast<const RangedEnemy*>(kindOf("Enemies/Gunner")), nullptr);
    EXPECT_NE(dynamic_cast<const ExplodingEnemy*>(kindOf("Enemies/Exploder")), nullptr);
}

TEST_F(ShippedEnemiesTest, TheMovingRaisingAndLobbingKindsUseTheirAttacks) {
    Grid();
    Player({0, 0, 8});
    struct Case {
        const char* path;
        bool raises;
        bool blinks;
        bool leaps;
        bool dashes;
        bool lobs;
    };
    for (const Case& each : {Case{"Enemies/Summoner", true, false, false, false, false},
                             Case{"Enemies/Teleporter", false, true, false, false, false},
                             Case{"Enemies/Jumper", false, false, true, false, false},
                             Case{"Enemies/Harbour/Diver", false, true, false, false, false},
                             Case{"Enemies/Harbour/Crab", false, false, false, true, false},
                             Case{"Enemies/Harbour/NetThrower", false, false, false, false, true},
                             Case{"Enemies/Hospital/DripPatient", false, false, false, false, true},
                             Case{"Enemies/Hospital/Surgeon", false, true, false, false, false},
                             Case{"Enemies/Hospital/Orderly", false, false, false, true, false}}) {
        SCOPED_TRACE(each.path);
        Enemy& enemy = Spawn(each.path, {0, 0, -8});
        size_t most = 0;
        float longestStep = 0;
        int fastSteps = 0;
        int longestDash = 0;  // steps in a row fast on the ground, as a charge runs and a leap does not
        float highest = 0;
        bool lobbed = false;
        Vec3 last = enemy.GetTransform().Position();
        for (int step = 0; step < 50 * 12; ++step) {
            Frames(1, Time::FixedDeltaTime);
            most = std::max(most, spawner->LiveEnemies().size());
            const Vec3 now = enemy.GetTransform().Position();
            const float moved = glm::distance(now, last);
            const float height = enemy.UnitAnimator().GetTransform().LocalPosition().y;
            longestStep = std::max(longestStep, moved);
            const bool fastOnFoot = moved < 2 && height < 0.5f && moved / Time::FixedDeltaTime > 5;
            fastSteps = fastOnFoot ? fastSteps + 1 : 0;
            longestDash = std::max(longestDash, fastSteps);
            last = now;
            highest = std::max(highest, height);
            for (ExplodingProjectile* shell : TestScene().FindAll<ExplodingProjectile>()) {
                lobbed = lobbed || shell->GetSceneObject().ActiveInHierarchy();
            }
        }
        EXPECT_EQ(most > 1, each.raises);
        EXPECT_EQ(longestStep > 2, each.blinks);
        EXPECT_EQ(highest > 2, each.leaps);
        EXPECT_EQ(longestDash >= DashSteps, each.dashes) << longestDash;
        EXPECT_EQ(lobbed, each.lobs);
        ClearTheRoom();
    }
}

TEST_F(ShippedEnemiesTest, TheFoundrysWelderLeavesFireItsGolemFallsApartAndItsBearerShields) {
    Grid();
    Player({0, 0, 8});
    const auto burning = [this] {
        const auto pools = TestScene().FindAll<AreaOfEffectDamageTrigger>();
        return std::ranges::count_if(pools, [](auto* pool) { return pool->GetSceneObject().ActiveInHierarchy(); });
    };
    Enemy& welder = Spawn("Enemies/Foundry/Welder", {-6, 0, -8});
    Seconds(4);
    EXPECT_GE(burning(), 2);
    welder.GetDamageable()->Kill();
    ClearTheRoom();

    Enemy& golem = Spawn("Enemies/Foundry/ScrapGolem", {0, 0, -8});
    Seconds(2.5f);  // awake
    golem.GetDamageable()->Kill();
    Seconds(0.6f);
    EXPECT_EQ(spawner->LiveEnemies().size(), 3u);
    for (const Ref<Enemy>& scrap : std::vector<Ref<Enemy>>(spawner->LiveEnemies())) {
        scrap->GetDamageable()->Kill();
    }
    ClearTheRoom();

    Enemy& walker = Spawn("Enemies/Walker", {3, 0, -8});
    Enemy& bearer = Spawn("Enemies/Foundry/MagnetBearer", {-3, 0, -8});
    Seconds(2);
    EXPECT_TRUE(walker.IsInvincible());
    bearer.GetDamageable()->Kill();
    Seconds(0.2f);
    EXPECT_FALSE(walker.IsInvincible());
}

TEST_F(ShippedEnemiesTest, AGunnerThatIsHitTakesCoverBehindACrate) {
    Wall({0, 0, 0}, {4, 2, 1});  // the crate between
    SceneObject& baker = TestScene().CreateObject("Cover");
    AddAuthored<CoverWaypointBaker>(baker, "{size: [18, 28], spacing: 1.5, reach: 3}");
    Grid();
    Player({0, 0, 8});
    Enemy& gunner = Spawn("Enemies/Gunner", {5, 0, -3});
    Seconds(1.5f);
    ASSERT_FALSE(TestScene().FindAll<WaypointObjectData>().empty());
    const auto hidden = [&] {
        RaycastHit hit;
        const Vec3 eye = gunner.GetTransform().Position() + axis::Up;
        const Vec3 toPlayer = Vec3{0, 1, 8} - eye;
        return Physics::Raycast(eye, Normalized(toPlayer), hit, glm::length(toPlayer), Masks::Obstacles);
    };
    EXPECT_FALSE(hidden());
    gunner.GetDamageable()->Damage(1);
    Seconds(6);
    EXPECT_TRUE(hidden());
}

// No shipped prop is left out of the cover yet; the mark is run on a plain wall.
TEST_F(ShippedEnemiesTest, TheCoverBakeCountsAWallAsCoverUnlessItIsMarkedToBeIgnored) {
    constexpr int Sectors = 8;
    constexpr float Reach = 3;
    Wall({0, 0, 1}, {4, 2, 1});
    Physics::SyncTransforms();
    EXPECT_GT(CoverWaypointBaker::Measure({0, 0, 0}, Sectors, Reach).AveragedValue, 0);

    for (BoxCollider* box : TestScene().FindAll<BoxCollider>()) {
        box->GetSceneObject().AddComponent<WaypointBakeIgnoreColliderObject>();
    }
    EXPECT_EQ(CoverWaypointBaker::Measure({0, 0, 0}, Sectors, Reach).AveragedValue, 0);
}

TEST_F(ShippedEnemiesTest, APistolRoundShovesACommonZombieVisiblyAHeavyOneLessAndABossBarely) {
    constexpr float PistolPush = 5 * 1.5f;  // a weapon's default push, times a bullet's
    struct Case {
        const char* path;
        float least, most;
    };
    const Case cases[] = {
        {"Enemies/Walker", 0.1f, 0.3f},
        {"Enemies/Runner", 0.1f, 0.3f},
        {"Enemies/Exploder", 0.1f, 0.3f},
        {"Enemies/Butcher", 0.02f, 0.1f},
        {"Enemies/Foundry/ScrapGolem", 0.02f, 0.1f},
        {"Enemies/Bosses/TheMailman", 0.0f, 0.03f},
        {"Enemies/Foundry/Bosses/SlagHound", 0.0f, 0.03f},
    };
    Player({0, 0, 12});
    for (const Case& each : cases) {
        SCOPED_TRACE(each.path);
        Enemy& enemy = Spawn(each.path, {0, 0, -6});
        Frames(2);
        enemy.SetBusy(100);  // its own walk stays out of the figure
        Frames(5, Time::FixedDeltaTime);
        const Vec3 before = enemy.GetTransform().Position();
        enemy.GotHitBy({.forward = {1, 0, 0}, .pushbackForce = PistolPush});
        Frames(25, Time::FixedDeltaTime);
        const float shove = enemy.GetTransform().Position().x - before.x;
        EXPECT_GE(shove, each.least);
        EXPECT_LE(shove, each.most);
        ClearTheRoom();
    }
}

TEST_F(ShippedEnemiesTest, EachBossUsesAllThreeOfItsAttacks) {
    Wall({-5, 0, 0}, {2, 2, 1.5f});  // a hedge to hop
    Grid();
    // Untouchable, as after a hit: a charge ends at its first contact, and one begun against a player whom
    // a leap has just reached would not run at all, so that the order the attacks come in would decide.
    Player({0, 0, 8}).GetSceneObject().SetLayer(Layers::PlayerNoClip);
    struct Signs {
        bool shots = false;
        bool shells = false;
        bool charged = false;
        bool leapt = false;
        bool raised = false;
        bool acid = false;
        bool blinked = false;
        bool operator==(const Signs&) const = default;
    };
    struct Case {
        const char* path = "";
        Signs expected;
        /// Seconds of play to watch it for.
        float seconds = 30;
    };
    const Case cases[] = {
        {"Enemies/Bosses/TheMailman", {.shots = true, .shells = true, .charged = true}},
        {"Enemies/Bosses/MotherGrub", {.shots = true, .raised = true, .acid = true}},
        {"Enemies/Bosses/LawnmowerLarry", {.shots = true, .charged = true, .leapt = true, .acid = true}},
        {"Enemies/Harbour/Bosses/BloatedSkipper", {.shots = true, .leapt = true}},
        {"Enemies/Harbour/Bosses/NetWidow", {.shots = true, .shells = true, .raised = true}},
        {"Enemies/Harbour/Bosses/OldBarnacle", {.shots = true, .charged = true, .blinked = true}},
        {"Enemies/Foundry/Bosses/SlagHound", {.shots = true, .charged = true, .leapt = true, .acid = true}},
        {"Enemies/Foundry/Bosses/TheCrusher", {.shots = true, .shells = true, .charged = true, .raised = true}},
        {"Enemies/Foundry/Bosses/FurnaceHeart",
         {.shots = true, .shells = true, .raised = true, .acid = true, .blinked = true}},
        {"Enemies/Hospital/Bosses/NurseStitches", {.shots = true, .shells = true, .charged = true}},
        {"Enemies/Hospital/Bosses/TheOrderly", {.shots = true, .charged = true, .raised = true}},
        // His timings are written for his room, where he acts three times as fast; here, at his own pace, a
        // round of his six attacks takes most of a minute.
        {"Enemies/Hospital/Bosses/PatientZero",
         {.shots = true, .leapt = true, .raised = true, .acid = true, .blinked = true},
         60},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.path);
        // Each boss draws its attacks from the same seed, so that a change to one boss's attacks leaves
        // the order in which the next one plays its own as it was.
        SharedRandom().SetSeed(BossSeed);
        Enemy& boss = Spawn(each.path, {0, 0, -8});
        boss.SetInvincible(1000.0f);  // the blasts of its own shells must not end the fight
        Signs seen;
        int fastSteps = 0;
        Vec3 last = boss.GetTransform().Position();
        const long steps = std::lround(each.seconds / Time::FixedDeltaTime);
        for (long step = 0; step < steps; ++step) {
            Frames(1, Time::FixedDeltaTime);
            const Vec3 now = boss.GetTransform().Position();
            const float moved = glm::distance(now, last);
            const float height = boss.UnitAnimator().GetTransform().LocalPosition().y;
            seen.blinked = seen.blinked || Hidden(boss);  // gone under, wherever he comes up
            // On the ground: the flight of a leap is as fast and would pass for a charge.
            fastSteps = moved < 2 && height < 0.5f && moved / Time::FixedDeltaTime > 4.5f ? fastSteps + 1 : 0;
            seen.charged = seen.charged || fastSteps >= DashSteps;  // a shove dies away sooner
            last = now;
            seen.leapt = seen.leapt || height > 2;
            seen.raised = seen.raised || spawner->LiveEnemies().size() > 1;
            for (SimulatedPhysicsProjectile* bullet : TestScene().FindAll<SimulatedPhysicsProjectile>()) {
                if (bullet->FireCount() > 0 && bullet->GetSceneObject().ActiveInHierarchy()) {
                    const bool shell = bullet->GetSceneObject().GetComponent<ExplodingProjectile>() != nullptr;
                    seen.shells = seen.shells || shell;
                    seen.shots = seen.shots || !shell;
                }
            }
            for (AreaOfEffectDamageTrigger* puddle : TestScene().FindAll<AreaOfEffectDamageTrigger>()) {
                seen.acid = seen.acid || puddle->GetSceneObject().ActiveInHierarchy();
            }
        }
        EXPECT_EQ(seen.shots, each.expected.shots);
        EXPECT_EQ(seen.shells, each.expected.shells);
        EXPECT_EQ(seen.charged, each.expected.charged);
        EXPECT_EQ(seen.leapt, each.expected.leapt);
        EXPECT_EQ(seen.raised, each.expected.raised);
        EXPECT_EQ(seen.acid, each.expected.acid);
        EXPECT_EQ(seen.blinked, each.expected.blinked);
        ClearTheRoom();
    }
}

TEST_F(ShippedEnemiesTest, TheSlagHoundAndNurseStitchesHitHarderTheLongerTheFightLasts) {
    Grid();
    Player({0, 0, 8}).GetSceneObject().SetLayer(Layers::PlayerNoClip);
    // A boss whose power did not grow would let a slow side outlast it as easily as a quick one.
    for (const char* path : {"Enemies/Foundry/Bosses/SlagHound", "Enemies/Hospital/Bosses/NurseStitches"}) {
        SCOPED_TRACE(path);
        SharedRandom().SetSeed(BossSeed);
        Enemy& boss = Spawn(path, {0, 0, -8});
        boss.SetInvincible(1000.0f);
        const float atFirst = boss.StatController().GetStatModifier(StatType::AttackPower);
        Seconds(15);
        const float halfway = boss.StatController().GetStatModifier(StatType::AttackPower);
        Seconds(15);
        const float later = boss.StatController().GetStatModifier(StatType::AttackPower);
        EXPECT_GT(halfway, atFirst * 2);  // a few attacks in, already twice as heavy
        EXPECT_GT(later, halfway);        // and still growing
        ClearTheRoom();
    }
}

TEST_F(ShippedEnemiesTest, OldBarnaclesDeckGunTurnsAfterThePlayerWhileHeStandsStill) {
    Grid();
    Player({8, 0, -8});  // off to his right
    Enemy& boss = Spawn("Enemies/Harbour/Bosses/OldBarnacle", {0, 0, -8});
    boss.SetBusy(100);  // his own tree sleeps; the gun does not
    const Vec3 facing = boss.GetTransform().Forward();
    auto* turret = boss.GetSceneObject().GetComponentInChildren<TankCommanderTurret>();
    ASSERT_NE(turret, nullptr);
    Seconds(3);
    const Vec3 toPlayer = Normalized(Vec3{8, 0, 0});
    EXPECT_GT(glm::dot(Flat(turret->GetTransform().Forward()), toPlayer), 0.97f);
    EXPECT_GT(glm::dot(boss.GetTransform().Forward(), facing), 0.99f);
    boss.GetDamageable()->Kill();
    Seconds(1);
}

TEST_F(ShippedEnemiesTest, TheRiotWalkersShieldIsHeldUpUntilItsBearerFalls) {
    App().AddSystem<AnimationSystem>();
    Enemy& walker = Spawn("Enemies/RiotWalker", {0, 0, -8});
    const Animator& shield = *walker.GetSceneObject().Find("Model/Model/Body/Shield")->GetComponent<Animator>();
    Seconds(1);
    EXPECT_TRUE(shield.CurrentStateInfo().IsName("Held"));
    walker.GetDamageable()->Kill();
    Frames(2);
    EXPECT_TRUE(shield.CurrentStateInfo().IsName("Fallen"));
}

}  // namespace
}  // namespace rotfang
