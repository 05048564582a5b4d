/*
 * Checks how RoomEnemyController keeps its list of live enemies and when it announces an empty
 * room. A death takes the enemy off the list at once, but AllEnemiesKilled comes only after a
 * frame has passed and only if the list is still empty then. That gap lets enemies spawned by a
 * death keep the room going.
 */
#include "missions/enemies/room_enemy_controller.hpp"

#include "combat/health/damageable.hpp"
#include "engine/scene/lifecycle.hpp"
#include "tests/enemies/support/enemy_fixture.hpp"

#include <gmock/gmock.h>

namespace rotfang {
namespace {

class RoomEnemyControllerTest : public test::EnemyTest {
protected:
    void SetUp() override {
        // The base fixture must run first, since the spawner used below comes from it.
        EnemyTest::SetUp();
        WriteEnemy("Dummy", "    Idle");
        spawner->AllEnemiesKilled.Add([this] { ++emptied; });
        spawner->EnemyRegistered.Add([this](Enemy&) { ++registered; });
    }

    int emptied = 0;
    int registered = 0;
};

TEST_F(RoomEnemyControllerTest, DeathsOfOneFrameEmptyTheRoomOnceAFrameLater) {
    EXPECT_TRUE(spawner->AnyLiveEnemies());  // true for an empty room, as the loot reads it
    Enemy& a = Spawn("Dummy", {1, 0, 0});
    Enemy& b = Spawn("Dummy", {3, 0, 0});
    EXPECT_EQ(registered, 2);
    EXPECT_FALSE(spawner->AnyLiveEnemies());
    ASSERT_EQ(spawner->LiveEnemies().size(), 2u);
    // The list keeps the order of arrival.
    EXPECT_EQ(spawner->LiveEnemies()[0].Get(), &a);

    a.GetDamageable()->Kill();
    b.GetDamageable()->Kill();
    EXPECT_TRUE(spawner->LiveEnemies().empty());
    // The second to die stood at x = 3, so the later death overwrites the earlier one's position.
    EXPECT_NEAR(spawner->LastEnemyDiedPosition.x, 3, 1e-4f);
    EXPECT_EQ(emptied, 0);
    Frames(1);
    Frames(1);
    EXPECT_EQ(emptied, 1);
    Frames(5);
    EXPECT_EQ(emptied, 1);
}

TEST_F(RoomEnemyControllerTest, AnEnemyArrivingInTheFrameAfterTheLastDeathKeepsTheRoomFromEmptying) {
    Spawn("Dummy", {1, 0, 0}).GetDamageable()->Kill();
    // Spawned before any frame passes, so the delayed check finds one enemy alive and stays
    // silent.
    Spawn("Dummy", {2, 0, 0});  // a split child
    Frames(3);
    EXPECT_EQ(emptied, 0);
    EXPECT_EQ(spawner->LiveEnemies().size(), 1u);
}

TEST_F(RoomEnemyControllerTest, EnemiesDestroyedWithTheirRoomLeaveTheList) {
    Enemy& enemy = Spawn("Dummy", {1, 0, 0});
    EXPECT_EQ(enemy.GetSceneObject().Parent(), room);
    // Destroyed without being killed, so the list must also let go of enemies that never died.
    Destroy(enemy.GetSceneObject());
    Frames(1);
    EXPECT_TRUE(spawner->LiveEnemies().empty());
}

}  // namespace
}  // namespace rotfang
