/*
 * Runs enemy attack steps and special abilities in a live scene and checks what they leave behind,
 * such as shots, colliders, warning rings, puddles, shields and reservations. The usual path is to
 * write YAML for an attack and an enemy, spawn the enemy, clear its busy time, advance with Steps
 * and then inspect the scene. One step is 0.02 s, so 15 steps are 0.3 s, and the step counts are
 * chosen against the delays in the YAML. The scene, room, spawner and log come from the base
 * fixture and are shared by the helpers and the test bodies.
 */
#include "combat/bullets/bullet_job_controller.hpp"
#include "combat/bullets/simulated_physics_projectile.hpp"
#include "combat/damage/hittable_controller.hpp"
#include "combat/health/damageable.hpp"
#include "combat/traps/area_of_effect_damage_trigger.hpp"
#include "combat/units/layers.hpp"
#include "enemies/core/player_link.hpp"
#include "enemies/special/cover.hpp"
#include "enemies/units/enemy.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/lifecycle.hpp"
#include "engine/scene/scene.hpp"
#include "tests/enemies/support/enemy_fixture.hpp"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

namespace rotfang {
namespace {

using ::testing::ElementsAreArray;

// Adds to the enemy fixture the two managers and the one bullet prefab, Shots/Ball, that the
// attacks below name by path.
class EnemyStepTest : public test::EnemyTest {
protected:
    void SetUp() override {
        // The base set-up has to run first, because the lines after it already use the scene and
        // the file helper.
        EnemyTest::SetUp();
        SceneObject& managers = TestScene().CreateObject("Managers");
        managers.AddComponent<HittableController>();
        managers.AddComponent<BulletJobController>();
        Write("Shots/Ball", "layer: 11\ncomponents:\n  SimulatedPhysicsProjectile: {radius: 0.2}\n");
    }

    /// An enemy whose whole tree is one attack, fired at once. Write every file before the first spawn.
    void WriteAttacker(const std::string& name, const std::string& steps) {
        // The steps become the items of the logic list, so the caller passes them indented, each
        // starting with a dash and ending in a newline.
        Write("Attacks/" + name, "type: FireData\nlogic:\n" + steps);
        // Doubled braces are literal braces to fmt, and the single pair takes the name. The enemy
        // and its attack file share that name, which is how the tree finds the attack.
        WriteEnemy(name, fmt::format("    AttackAction: {{attackData: Attacks/{}, triggerAttackAnimation: false, "
                                     "lookAtPlayer: false}}",
                                     name));
    }
    // Writes and spawns in one call, so it suits a test with a single attacker. With several, call
    // WriteAttacker for all of them and spawn afterwards.
    Enemy& Attacker(const std::string& name, const std::string& steps, Vec3 position) {
        WriteAttacker(name, steps);
        Enemy& enemy = Spawn(name, position);
        enemy.SetBusy(0);
        return enemy;
    }

    /// The yaw of every bullet fired from that point, in degrees from the facing toward its right, in
    /// firing order.
    std::vector<float> ShotYaws(Vec3 from, Vec3 facing = axis::Forward) {
        // atan2(x, z) measures from +Z toward +X, so a facing of (1, 0, 0) gives 90.
        const float facingYaw = std::atan2(facing.x, facing.z) * Rad2Deg;
        std::vector<std::pair<std::uint32_t, float>> shots;
        for (SimulatedPhysicsProjectile* bullet : TestScene().FindAll<SimulatedPhysicsProjectile>()) {
            const FireProjectileData& shot = bullet->Data();
            // FireCount leaves out bullets that exist but were never fired. The distance test
            // picks one shooter's shots by their origin, so shooters within 0.01 of each other
            // would be mixed up.
            if (bullet->FireCount() > 0 && glm::distance(shot.Origin, from) < 0.01f) {
                // The difference of two yaws lies between -360 and 360, and fmod keeps the sign of
                // its input, so 720 is added first: -30 becomes 690 and then 330.
                float yaw = std::fmod(std::atan2(shot.Velocity.x, shot.Velocity.z) * Rad2Deg - facingYaw + 720, 360.0f);
                // Float error can turn a straight shot into 359.9. It is moved to -0.1 and so
                // rounds to 0 rather than 360.
                yaw = std::round(yaw > 359.5f ? yaw - 360 : yaw);
                shots.emplace_back(bullet->GetSceneObject().Slot(), yaw);
            }
        }
        std::vector<float> yaws;
        yaws.reserve(shots.size());
        for (const auto& [order, yaw] : shots) {
            yaws.push_back(yaw);
        }
        return yaws;
    }
};

TEST_F(EnemyStepTest, EachFirePatternAimsItsShotsAsAuthored) {
    struct Case {
        const char* type;
        const char* fields;
        std::vector<float> yaws;
    };
    // With spreadOverBurst the offsets fit (i - n / 2) * angles in whole numbers: three shots turn
    // by -30, 0 and 30, four by -60, -30, 0 and 30, so an even burst leans left. Without it both
    // shots take the full 20. A forward spread of 1 is too small to turn a shot at all.
    const std::vector<Case> cases = {
        {"FireProjectileAroundData", "amountPerBurst: 8", {0, 45, 90, 135, 180, 225, 270, 315}},
        {"FireProjectileAnglesFromForwardData", "amountPerBurst: 3, angles: 30, spreadOverBurst: true", {330, 0, 30}},
        {"FireProjectileAnglesFromForwardData",
         "amountPerBurst: 4, angles: 30, spreadOverBurst: true",
         {300, 330, 0, 30}},
        {"FireProjectileAnglesFromForwardData", "amountPerBurst: 2, angles: 20", {20, 20}},
        {"FireProjectileForwardData", "amountPerBurst: 3, spreadAngles: 1", {0, 0, 0}},
    };
    SpawnPlayer({0, 0, 40});
    for (size_t i = 0; i < cases.size(); ++i) {
        WriteAttacker(
            fmt::format("Pattern{}", i),
            fmt::format("  - {}: {{projectile: Shots/Ball, repeatDelay: 0, {}}}\n", cases[i].type, cases[i].fields));
    }
    std::vector<Enemy*> shooters;
    // Spawning has a loop of its own, because the files of all patterns must be in place before
    // the first shooter appears.
    for (size_t i = 0; i < cases.size(); ++i) {
        // The shooters stand 6 apart, at x from -12 to 12, so that ShotYaws can tell their shots
        // apart by origin.
        shooters.push_back(&Spawn(fmt::format("Pattern{}", i), {static_cast<float>(i) * 6 - 12, 0, 0}));
        shooters.back()->SetBusy(0);
    }
    Steps(1);  // no burst delay: every shot in the first tick
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].fields);
        const Transform& shooter = shooters[i]->GetTransform();
        // Yaws are taken from the shooter's own facing, so the expected values hold whichever way
        // it has turned.
        EXPECT_THAT(ShotYaws(shooter.Position(), shooter.Forward()), ElementsAreArray(cases[i].yaws));
    }
}

TEST_F(EnemyStepTest, AForwardSpreadTurnsEachShotByAWholeDegreeWithinHalfTheSpread) {
    SpawnPlayer({0, 0, 40});
    const Transform& sprayer =
        Attacker("Spray",
                 "  - FireProjectileForwardData: {projectile: Shots/Ball, amountPerBurst: 60, spreadAngles: 15}\n",
                 {0, 0, 0})
            .GetTransform();
    Steps(1);
    const std::vector<float> yaws = ShotYaws({0, 0, 0}, sprayer.Forward());
    // Sixty shots give the random turns a fair chance to come near both ends of the range.
    // Asserting the count keeps the loop below from passing on an empty list.
    ASSERT_EQ(yaws.size(), 60u);
    for (float yaw : yaws) {
        // A turn to the left comes back as a large yaw and is unwrapped first: 353 becomes -7.
        // Half of 15 in whole degrees is 7, and the upper end is left out, hence -7 to 6.
        const float signed_ = yaw > 180 ? yaw - 360 : yaw;
        EXPECT_GE(signed_, -7);
        EXPECT_LE(signed_, 6);
    }
}

TEST_F(EnemyStepTest, AnAtPlayerShotEndsNearThePlayerAndAnEnemyThatDiesFiresNoMore) {
    SpawnPlayer({0, 0, 10});
    Enemy& shooter =
        Attacker("Lobber",
                 "  - FireProjectileAtPlayerData: {projectile: Shots/Ball, maxPositionOffset: 1, repeatAmount: 3, "
                 "repeatDelay: 0.5}\n",
                 {0, 0, 0});
    // One step lets the first burst out; the next is 0.5 s, or 25 steps, away.
    Steps(1);
    std::vector<SimulatedPhysicsProjectile*> fired;
    for (SimulatedPhysicsProjectile* bullet : TestScene().FindAll<SimulatedPhysicsProjectile>()) {
        if (bullet->FireCount() > 0) {
            fired.push_back(bullet);
        }
    }
    ASSERT_EQ(fired.size(), 1u);
    const FireProjectileData& shot = fired[0]->Data();
    const Vec3 landing = shot.Origin + shot.Velocity * shot.MaxDistance;
    // The limit is the largest offset, 1, plus 0.01 for rounding.
    EXPECT_LE(glm::distance(Flat(landing), Vec3{0, 0, 10}), 1.01f);

    shooter.GetDamageable()->Kill();
    // 60 steps are 1.2 s, longer than the two remaining delays of 0.5 s together, so a burst that
    // outlived its shooter would be counted below.
    Steps(60);
    EXPECT_EQ(ShotYaws({0, 0, 0}).size(), 1u);  // the two bursts left were never fired
}

TEST_F(EnemyStepTest, AJumpTeleportOrChargeCutShortGivesTheBodyBack) {
    struct Case {
        const char* name;
        const char* step;
        bool goesAway;  ///< Untouchable and without a collider while it runs.
    };
    // The teleport's 2 s and the charge's 5 s outlast the 0.5 s wait in the tree below, so the
    // wait interrupts them midway.
    const Case cases[] = {
        {"Leaper",
         "JumpData: {jumpSpeed: 1, positionPicker: {RandomTargetPositionPicker: {ensureInRoomBounds: false}}, "
         "landActions: []}",
         true},
        {"Blinker",
         "TeleportActionData: {teleportOutTime: 2, positionPicker: {RandomTargetPositionPicker: {ensureInRoomBounds: "
         "false}}}",
         true},
        {"Rusher", "ChargeActionData: {chargeMaxTime: 5}", false},
    };
    SpawnPlayer({0, 0, 40});
    for (const Case& each : cases) {
        // Three braces are a literal brace next to a placeholder, so the step lands in a one-item
        // list such as [{ChargeActionData: {...}}].
        Write(fmt::format("Attacks/{}", each.name), fmt::format("type: FireData\nlogic: [{{{}}}]\n", each.step));
        // The ParallelSelector ends with its 0.5 s wait and cuts the attack off. The 100 s wait
        // after it keeps the sequence from starting the attack again during the checks.
        WriteEnemy(each.name, fmt::format(R"(    Sequence:
      - ParallelSelector:
          - AttackAction: {{attackData: Attacks/{}, triggerAttackAnimation: false, lookAtPlayer: false}}
          - EnemyWait: {{waitTime: 0.5}}
      - EnemyWait: {{waitTime: 100}})",
                                          each.name));
    }
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        Enemy& enemy = Spawn(each.name, {0, 0, 0});
        enemy.SetBusy(0);
        Steps(15);  // 0.3 s in
        EXPECT_EQ(enemy.IsInvincible(), each.goesAway);
        EXPECT_EQ(enemy.GetCollider()->Enabled(), !each.goesAway);
        // That makes 30 steps, or 0.6 s, just past the wait of 0.5 s.
        Steps(15);  // the wait won and cut the step short
        EXPECT_FALSE(enemy.IsInvincible());
        EXPECT_TRUE(enemy.GetCollider()->Enabled());
        EXPECT_FALSE(enemy.GetRigidbody()->IsKinematic());
        const Vec3 stopped = enemy.GetTransform().Position();
        // A step that still drove the body would carry it on during these 0.5 s; the 0.3 below
        // leaves room for a little drift.
        Steps(25);
        EXPECT_LT(glm::distance(enemy.GetTransform().Position(), stopped), 0.3f);  // no longer charging or gliding
        // The cases share one scene and one spawn point, so each enemy is removed before the next
        // arrives.
        enemy.GetDamageable()->Kill();
        Steps(2);
        Destroy(enemy.GetSceneObject());
        Steps(1);
    }
}

// The ring's scale is the largest sphereRadius among the physical attacks of the landing: of 1 and
// 3.2 it is 3.2. The projectile range of 11 does not count, and a landing without a physical
// attack gives a scale of 1.
TEST_F(EnemyStepTest, ALeapsLandingRingIsAsWideAsTheWidestHitOfTheLanding) {
    struct Case {
        const char* name;
        const char* landActions;
        float ringScale;
    };
    // The spray's reach is how far its globs fly, not ground the landing hurts.
    const Case cases[] = {
        {"Slammer",
         "[{PhysicalAttackData: {physicsCastData: {type: Sphere, sphereRadius: 2.5}}}, "
         "{FireProjectileAroundData: {projectile: Shots/Ball, maxRange: 11}}]",
         2.5f},
        {"Crusher",
         "[{PhysicalAttackData: {physicsCastData: {type: Sphere, sphereRadius: 1}}}, "
         "{PhysicalAttackData: {physicsCastData: {type: Sphere, sphereRadius: 3.2}}}]",
         3.2f},
        {"Hopper", "[{FireProjectileAroundData: {projectile: Shots/Ball, maxRange: 11}}]", 1},
    };
    // An empty prefab is enough, since the test looks at nothing but the ring's name, active flag
    // and scale.
    Write("Parts/Ring", "components: {}\n");
    SpawnPlayer({0, 0, 8});
    for (const Case& each : cases) {
        WriteAttacker(each.name,
                      fmt::format("  - JumpData: {{jumpSpeed: 2, landingWarningIndicatorTemplate: Parts/Ring, "
                                  "positionPicker: {{PlayerTargetPositionPicker: {{maxPositionOffset: 0}}}}, "
                                  "landActions: {}}}\n",
                                  each.landActions));
    }
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        Enemy& enemy = Spawn(each.name, {0, 0, 0});
        enemy.SetBusy(0);
        // The checks must come while the leap is still under way, here 0.3 s in.
        Steps(15);
        SceneObject* ring = room->Find("Ring");
        ASSERT_NE(ring, nullptr);
        EXPECT_TRUE(ring->ActiveSelf()) << "shown while the leaper is in the air";
        EXPECT_FLOAT_EQ(ring->GetTransform().LocalScale().x, each.ringScale);
        EXPECT_FLOAT_EQ(ring->GetTransform().LocalScale().z, each.ringScale);
        enemy.GetDamageable()->Kill();
        Steps(2);
        Destroy(enemy.GetSceneObject());
        Steps(1);
    }
}

TEST_F(EnemyStepTest, PuddlesLaidRoundAnEnemyDryUpIntoTheirPoolAndAreLaidAgainFromIt) {
    Write("Parts/Puddle", R"(
active: false
components:
  BoxCollider: {size: [1, 2, 1], isTrigger: true}
  DamageTrigger: {damage: 1}
  AreaOfEffectDamageTrigger: {lifetime: 0.4, damageTime: 0.3}
)");
    SpawnPlayer({0, 0, 40});
    // Idle puddles are found as well as active ones, so puddles(true) + puddles(false) is the
    // number of puddles that exist.
    const auto puddles = [&](bool active) {
        return std::ranges::count_if(TestScene().FindAll<AreaOfEffectDamageTrigger>(), [&](auto* puddle) {
            return puddle->GetSceneObject().ActiveInHierarchy() == active;
        });
    };
    Write("Attacks/Bloom",
          "type: FireData\nlogic: [{SpawnItemActionData: {objectToSpawn: Parts/Puddle, spawnAmount: 3}}]\n");
    // The 100 s wait limits each Bloomer to one round of three puddles within the test.
    WriteEnemy("Bloomer", R"(    Sequence:
      - AttackAction: {attackData: Attacks/Bloom, triggerAttackAnimation: false, lookAtPlayer: false}
      - EnemyWait: {waitTime: 100})");
    Spawn("Bloomer", {0, 0, 0}).SetBusy(0);
    // 0.1 s in, well inside the puddles' lifetime of 0.4 s.
    Steps(5);
    EXPECT_EQ(puddles(true), 3);
    Steps(25);  // dried up, and none laid again yet
    EXPECT_THAT(log.TakeWarnings(), ::testing::IsEmpty());
    // Drying up switches a puddle off but must not destroy it, so the total is still 3.
    EXPECT_EQ(puddles(true) + puddles(false), 3);

    // A second enemy lays the next round, because the first is still in its long wait.
    Spawn("Bloomer", {6, 0, 0}).SetBusy(0);
    Steps(5);
    EXPECT_GE(puddles(true), 3);
    EXPECT_LE(puddles(true) + puddles(false), 6);  // the idle three were laid again
}

TEST_F(EnemyStepTest, AShieldBearerShieldsTheFirstThreeAndItsDeathEndsEveryShield) {
    WriteEnemy("Plain", "    WaitForEnemyBusyEnd");
    Write("Enemies/Bearer", R"(
layer: 9
components:
  Rigidbody: {useGravity: false}
  CapsuleCollider: {radius: 0.5, height: 2}
  Damageable: {startingLife: 20}
  Enemy: {}
  ShieldingZombie: {maxShields: 3}
  BehaviourTree: {WaitForEnemyBusyEnd: {}}
)");
    SpawnPlayer({0, 0, 40});
    std::vector<Enemy*> others;
    others.reserve(5);
    for (int i = 0; i < 5; ++i) {
        others.push_back(&Spawn("Plain", {static_cast<float>(i) * 2, 0, 0}));
    }
    others[4]->SetInvincible(50.0f);  // invincible for a reason of its own
    // The bearer comes last, so that all five candidates are in place when it hands out its three
    // shields.
    Enemy& bearer = Spawn("Bearer", {0, 0, 5});
    Steps(1);
    const std::vector<bool> shielded = {others[0]->IsInvincible(), others[1]->IsInvincible(), others[2]->IsInvincible(),
                                        others[3]->IsInvincible()};
    EXPECT_THAT(shielded, ElementsAreArray({true, true, true, false}));

    bearer.GetDamageable()->Kill();
    Steps(1);
    // The loop takes in others[4] as well. Hardly any of its 50 s has passed, yet its
    // invincibility is expected to end with the bearer too.
    for (Enemy* other : others) {
        EXPECT_FALSE(other->IsInvincible());
    }
}

TEST_F(EnemyStepTest, ARecursiveSplitterMakesTwoThenFourSmallerCopiesAndNoMore) {
    Write("Enemies/Blob", R"(
layer: 9
components:
  Rigidbody: {useGravity: false}
  CapsuleCollider: {radius: 0.5, height: 2}
  Damageable: {startingLife: 20}
  Enemy: {movementSpeed: 2}
  RecursiveEnemySplitOnDeath: {statModifiersScaling: [{type: MovementSpeed, amount: 0.5}]}
  BehaviourTree: {WaitForEnemyBusyEnd: {}}
)");
    SpawnPlayer({0, 0, 40});
    Spawn("Blob", {0, 0, 0});
    std::vector<int> generations;
    // Each round counts the living and then kills them, which brings on the next generation. The
    // fourth round finds nobody, because the four copies of the third generation do not split
    // again.
    for (int level = 0; level < 4; ++level) {
        // A copy of the list is walked, since the kills below change which enemies are alive.
        const std::vector<Ref<Enemy>> live = spawner->LiveEnemies();
        generations.push_back(static_cast<int>(live.size()));
        for (const Ref<Enemy>& enemy : live) {
            if (level == 2) {
                EXPECT_NEAR(enemy->GetTransform().LocalScale().x, 0.6f, 1e-5f);
                // The 2 fits a start of 1 with 0.5 added at each of the two splits; compounding
                // would give 1.5 * 1.5 = 2.25.
                EXPECT_NEAR(enemy->StatController().GetStatModifier(StatType::MovementSpeed), 2, 1e-5f);
            }
            // Invincibility is cleared first, so that the kill does not depend on whether a fresh
            // copy is still protected.
            enemy->SetInvincible(0.0f);
            enemy->GetDamageable()->Kill();
        }
        Steps(2);
    }
    EXPECT_THAT(generations, ElementsAreArray({1, 2, 4, 0}));
}

TEST_F(EnemyStepTest, CoverIsTakenOnlyBehindAnObstacleAndReleasedWhenItsTakerDies) {
    // All eight cover values are equal, so the result cannot hinge on which of them is looked up.
    // The returned pointer leads into the component's own Data, where later reservations show; the
    // local data ends with the call.
    const auto waypoint = [this](Vec3 at, float cover) {
        AIWaypoint data;
        data.Position = at;
        data.CoverMap.Values.assign(8, cover);
        data.CoverMap.AveragedValue = 1;
        SceneObject& object = TestScene().CreateObject("Waypoint");
        object.AddComponent<WaypointObjectData>().Setup(data, 0.5f, *room);
        return &object.GetComponent<WaypointObjectData>()->Data;
    };
    WriteEnemy("Plain", "    WaitForEnemyBusyEnd");
    test::TestUnit& player = SpawnPlayer({0, 0, 5});
    // Seen from the player at z = 5 the points are 5 and 7 units away, both beyond their cover of
    // 3, so both qualify.
    AIWaypoint* near = waypoint({0, 0, 0}, 3);
    AIWaypoint* far = waypoint({0, 0, -2}, 3);
    // Both enemies stand midway, one unit from either point, so the checks do not say who gets
    // which, just that the two differ.
    Enemy& first = Spawn("Plain", {0, 0, -1});
    Enemy& second = Spawn("Plain", {0, 0, -1});
    Steps(1);

    CoverFinder one(first, 0.5f, 0.5f, 0, false);
    CoverFinder two(second, 0.5f, 0.5f, 0, false);
    AIWaypoint* taken = one.FindCover(10);
    AIWaypoint* other = two.FindCover(10);
    ASSERT_NE(taken, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_NE(taken, other);  // no two on one point
    EXPECT_TRUE(near->IsReserved && far->IsReserved);

    // No step follows the kill, so the reservation has to be released by the death itself.
    first.GetDamageable()->Kill();
    EXPECT_FALSE(taken->IsReserved);

    // The player 2 units from the waypoint stands in front of its 3-unit cover.
    player.GetTransform().SetPosition({0, 0, 2});
    Rigidbody* body = player.GetRigidbody();
    // No step runs between the move and the search, so the transform and the physics body are both
    // set by hand to agree.
    body->SetPosition({0, 0, 2});
    CoverFinder three(second, 0.5f, 0.5f, 0, false);
    AIWaypoint* behind = three.FindCover(10);
    EXPECT_EQ(behind, far);  // 4 units from the player, the only one still covered
}

TEST_F(EnemyStepTest, DyingWithNoCoverChosenTouchesNothing) {
    WriteEnemy("Plain", "    WaitForEnemyBusyEnd");
    SpawnPlayer({0, 0, 5});
    Enemy& enemy = Spawn("Plain", {0, 0, 0});
    Steps(1);
    {
        // The inner block ends the finder's life before the enemy dies. As FindCover returned
        // null, there is no reservation to release at either moment.
        CoverFinder finder(enemy, 1, 1, 1, false);
        EXPECT_EQ(finder.FindCover(10), nullptr);  // no waypoints at all
    }
    enemy.GetDamageable()->Kill();  // the finder is gone; its death handler must not reach it
    Steps(2);
    EXPECT_TRUE(spawner->LiveEnemies().empty());
}

TEST_F(EnemyStepTest, ASummonStopsAtItsCapAndItsMinionsOutliveTheSummoner) {
    WriteEnemy("Minion", "    WaitForEnemyBusyEnd");
    Enemy& summoner = Attacker("Summoner",
                               "  - SummonActionData: {summonEnemy: Enemies/Minion, summonAmount: 3, "
                               "maxMinionSummonCount: 4, scaleSpawnAmountByDifficulty: false, endDelay: 1}\n",
                               {0, 0, 0});
    // The summoner is itself among the live enemies, hence the -1; the count is valid just while
    // it lives.
    const auto minions = [&] { return static_cast<int>(spawner->LiveEnemies().size()) - 1; };
    Steps(2);
    EXPECT_EQ(minions(), 3);  // all in one tick
    Steps(60);                // the next summon comes after the second of end delay
    // The step asks for three, but the cap leaves room for 4 - 3 = 1.
    EXPECT_EQ(minions(), 4) << "one more reaches the cap of four";
    spawner->LiveEnemies().back()->GetDamageable()->Kill();
    // Another 1.2 s, enough for the 1 s end delay to pass and the freed place to be filled.
    Steps(60);
    EXPECT_EQ(minions(), 4) << "a death frees one place";

    summoner.GetDamageable()->Kill();
    // The summoner's object is destroyed, not just killed, so the minions' deaths below happen
    // when nothing is left to count them.
    Destroy(summoner.GetSceneObject());
    Steps(2);
    // The explicit copy keeps the loop valid while the kills change the spawner's list.
    for (const Ref<Enemy>& minion : std::vector<Ref<Enemy>>(spawner->LiveEnemies())) {
        minion->GetDamageable()->Kill();  // the summoner's count went with it
    }
    Steps(2);
    EXPECT_TRUE(spawner->LiveEnemies().empty());
}

}  // namespace
}  // namespace rotfang
