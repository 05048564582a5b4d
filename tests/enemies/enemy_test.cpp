/*
 * Runs single enemies through their life in a room: waking, walking into the player, dying, and
 * rising from the ground. Templates are written as short YAML trees and spawned, then time is
 * moved on by physics steps or frames, and position, collider and events are compared with what
 * that moment should show. The step counts carry the meaning, at 0.02 s each: 50 steps are the
 * wake-up second. Damage to the player is read from the fixture's dealt list.
 */
#include "enemies/units/enemy.hpp"

#include "combat/health/damageable.hpp"
#include "combat/units/layers.hpp"
#include "enemies/core/player_link.hpp"
#include "engine/behaviour_tree/behaviour_tree.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/lifecycle.hpp"
#include "tests/enemies/support/enemy_fixture.hpp"

#include <gmock/gmock.h>

#include <cmath>

namespace rotfang {
namespace {

class EnemyUnitTest : public test::EnemyTest {};

TEST_F(EnemyUnitTest, TouchHurtsAndPushesThePlayerOnlyWithTouchDamage) {
    struct Case {
        const char* name;
        const char* fields;
        float damage;
    };
    const std::vector<Case> cases{{"Biter", "{touchDamage: 3}", 3}, {"Nudger", "{touchDamage: 0}", 0}};
    for (const Case& c : cases) {
        // Both enemies walk the same way into the player, so touchDamage is the one setting that
        // differs between the cases.
        WriteEnemy(c.name, "    Sequence: [WaitForEnemyBusyEnd, {MoveToDirection: {direction: [0, 0, 1]}}]", c.fields);
    }
    std::vector<float> playerTravel;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestUnit& player = SpawnPlayer({0, 0, 2.5f});
        Enemy& enemy = Spawn(c.name, {0, 0, 0});
        int contacts = 0;
        enemy.Collided.Add([&](const Collision&) { ++contacts; });
        int touched = 0;
        PlayerLink::TouchedByZombie().Add([&](Enemy&) { ++touched; });
        dealt.clear();

        Steps(50);  // asleep for the room's wake-up second
        EXPECT_EQ(contacts, 0);
        Steps(60);
        // Makes sure that the harmless enemy met the player too; otherwise its empty damage list
        // would prove nothing.
        EXPECT_GE(contacts, 1);
        // The event comes once for each hit that deals damage, so for the enemy without touch
        // damage it stays silent despite the contact.
        EXPECT_EQ(touched, static_cast<int>(dealt.size()));
        EXPECT_EQ(dealt.empty(), c.damage == 0);
        for (const float damage : dealt) {
            EXPECT_FLOAT_EQ(damage, c.damage);
        }
        playerTravel.push_back(player.GetTransform().Position().z - 2.5f);

        // The event is static and outlives this round, while its handler holds a reference to the
        // local touched. Left in place, it would write to a dead variable in the next round.
        PlayerLink::TouchedByZombie().Clear();
        Destroy(enemy.GetSceneObject());
        Destroy(player.GetSceneObject());
        Frames(1);
    }
    EXPECT_GT(playerTravel[0], playerTravel[1] + 1);  // the touch pushes; a mere nudge does not
}

TEST_F(EnemyUnitTest, ABodyPressedOnAPlayerPinnedToAWallBitesAgainEveryHalfSecond) {
    SceneObject& wall = TestScene().CreateObject("Wall");
    wall.SetLayer(Layers::Obstacles);
    wall.GetTransform().SetPosition({0, 1, 3.5f});
    wall.AddComponent<BoxCollider>().SetSize({6, 2, 1});  // its face at z = 3
    WriteEnemy("Presser", "    Sequence: [WaitForEnemyBusyEnd, {MoveToDirection: {direction: [0, 0, 1]}}]",
               "{touchDamage: 3}");
    // The wall behind and the great mass keep the touch from pushing the player away, which would
    // break the contact this test needs to last.
    SpawnPlayer({0, 0, 2.5f}).GetRigidbody()->SetMass(1000);  // stands its ground
    Enemy& enemy = Spawn("Presser", {0, 0, 0});
    int contacts = 0;
    enemy.Collided.Add([&](const Collision&) { ++contacts; });

    Steps(50 + 40);  // wakes, walks up and pins the player
    // Exactly one bite by now is the base for the count below: this one and four more make 5.
    ASSERT_EQ(dealt.size(), 1u);
    Seconds(2.1f, Time::FixedDeltaTime);
    EXPECT_EQ(dealt.size(), 5u);  // the contact never broke, and bit at 0.5, 1, 1.5 and 2 s
    EXPECT_EQ(contacts, 1) << "a lasting contact is no new contact for walls and charges";
}

TEST_F(EnemyUnitTest, ABusyEnemyStillRunsItsTreeAndTheTreeWaitsForTheSleepToEnd) {
    WriteEnemy("Sleeper", "    Sequence: [WaitForEnemyBusyEnd, {MoveToDirection: {direction: [1, 0, 0]}}]");
    SpawnPlayer({0, 0, 10});
    Enemy& enemy = Spawn("Sleeper", {0, 0, 0});
    EXPECT_FLOAT_EQ(enemy.BusyTime(), 1);  // no difficulty: exactly the room's wake-up time
    // 0.9 s, so the enemy is still asleep, yet the tree has ticked in nearly every step; it is
    // WaitForEnemyBusyEnd that holds the walk back.
    Steps(45);
    EXPECT_GE(enemy.Tree()->TickCount(), 44u);
    EXPECT_NEAR(enemy.GetTransform().Position().x, 0, 1e-4f);
    // Now 1.5 s in, which leaves about half a second of walking.
    Steps(30);
    EXPECT_GT(enemy.GetTransform().Position().x, 0.2f);
}

TEST_F(EnemyUnitTest, DeathRollsOneDropThenTheBodyLiesSinksTwoUnitsAndGoes) {
    WriteEnemy("Victim", "    Idle");
    Enemy& enemy = Spawn("Victim", {2, 0, 0});
    // Turns false once the enemy is gone, so it must be checked before the plain reference is used
    // again.
    Ref<Enemy> watched(&enemy);
    int drops = 0;
    Enemy::ZombieDeathLootRequested().Add([&](Vec3 position, float radius) {
        ++drops;
        EXPECT_NEAR(position.x, 2, 1e-4f);
        EXPECT_FLOAT_EQ(radius, 1);
    });
    Steps(1);
    enemy.GetDamageable()->Kill();
    // The kill has already asked for the loot; this second request must not raise the count.
    enemy.TrySpawnDeathLoot();
    EXPECT_EQ(drops, 1);
    EXPECT_FALSE(enemy.GetCollider()->Enabled());

    Steps(249);  // 5 s
    ASSERT_TRUE(watched);
    EXPECT_NEAR(enemy.GetTransform().Position().y, 0, 0.05f);
    // 344 steps after the kill, 6.88 s. Sinking two units in the two seconds after the fifth puts
    // the body near -1.88, just before it goes at 7 s.
    Steps(95);  // 6.9 s
    ASSERT_TRUE(watched);
    EXPECT_LT(enemy.GetTransform().Position().y, -1.7f);
    Steps(10);
    EXPECT_FALSE(watched);
    EXPECT_EQ(drops, 1);
}

TEST_F(EnemyUnitTest, EmergingEndsOneUnitAheadAtAWholeDegreeYawAndTouchableAgain) {
    WriteEnemy("Riser", "    Idle", "{emergeTime: 0.5}");
    Enemy& enemy = Spawn("Riser", {0, 0, 0});
    enemy.Emerge();
    EXPECT_FLOAT_EQ(enemy.BusyTime(), 1);
    EXPECT_FALSE(enemy.GetCollider()->Enabled());
    EXPECT_TRUE(enemy.GetRigidbody()->IsKinematic());
    // The enemy starts at the origin and this vector has length one, so it is also the point where
    // the rise should end. It is read after Emerge, so that it matches the yaw checked below.
    const Vec3 forward = enemy.GetTransform().Forward();
    const float yaw = EulerAngles(enemy.GetTransform().Rotation()).y;
    EXPECT_NEAR(yaw, std::round(yaw), 1e-3f);

    // Long enough to cover the 0.5 s of emergeTime, after which collider and physics must be back.
    Frames(40);
    const Vec3 end = enemy.GetTransform().Position();
    EXPECT_NEAR(glm::distance(end, forward), 0, 1e-3f);
    EXPECT_TRUE(enemy.GetCollider()->Enabled());
    EXPECT_FALSE(enemy.GetRigidbody()->IsKinematic());
}

TEST_F(EnemyUnitTest, ATemplateWithoutExactlyOneTreeIsASetupError) {
    WriteEnemy("Plain", "    Idle");
    Enemy& enemy = Spawn("Plain", {0, 0, 0});
    enemy.AssertSetupValidity();
    // The template brought one tree, so this makes two, the number the message reports.
    enemy.GetSceneObject().AddComponent<BehaviourTree>();
    enemy.AssertSetupValidity();
    log.ExpectError("has 2 behavior trees.");
    log.TakeWarnings();
}

}  // namespace
}  // namespace rotfang
