/*
 * Follows dropped loot from a zombie's death to its return to the pool. A generation controller
 * draws an item by weight and puts it in a pooled container, which lands near the body, waits
 * while enemies live, then flies off and is deactivated. The cases step time by hand and check
 * each stage, and a last one tests the curve of the flight without an engine.
 */
#include "missions/loot/loot_container.hpp"

#include "combat/pickups/items.hpp"
#include "combat/pickups/pickup_types.hpp"
#include "engine/scene/scene.hpp"
#include "missions/enemies/room_enemy_controller.hpp"
#include "missions/loot/loot_generation_controller.hpp"
#include "missions/mission_types.hpp"
#include "tests/enemies/support/enemy_fixture.hpp"

#include <gmock/gmock.h>

namespace rotfang {
namespace {

/// Drops of a gem in a room with the live-enemy registry running, and no player to fly to.
class LootContainerTest : public test::EnemyTest {
protected:
    void RegisterTypes(TypeRegistry& types) override {
        EnemyTest::RegisterTypes(types);
        RegisterPickupTypes(types);
        RegisterMissionTypes(types);
    }

    void SetUp() override {
        EnemyTest::SetUp();
        WriteEnemy("Dummy", "    Idle");
        Write("Loot/Gem", "components: {GemItem: {amount: 3}}\n");
        Write("Loot/Container",
              "components: {AutoCollectedLootContainer: {modelContainer: Model}}\nchildren: {Model: {}}\n");
        // With a single entry the weighted draw has one possible outcome, so the cases need no
        // fixed random seed.
        Write("Loot/Controller", R"(
components:
  LootGenerationController:
    zombieDeathLootContainerTemplate: Loot/Container
    zombieDeathItemChances: [{item: Loot/Gem, weight: 1}]
)");
        // The entry has a weight but no item, so a draw succeeds and still yields nothing to drop.
        Write("Loot/Nothing", R"(
components:
  LootGenerationController:
    zombieDeathLootContainerTemplate: Loot/Container
    zombieDeathItemChances: [{weight: 5}]
)");
    }
};

TEST_F(LootContainerTest, LootWaitsOnTheGroundWhileEnemiesLiveAndGoesWhenForced) {
    auto& loot = *Content().Instantiate("Loot/Controller").GetComponent<LootGenerationController>();
    // Spawned before the loot, so that a living enemy is registered by the time the container
    // lands.
    Enemy& enemy = Spawn("Dummy", {5, 0, 5});

    auto* container = dynamic_cast<AutoCollectedLootContainer*>(loot.SpawnZombieDeathLoot({0, 0, 0}, 1));
    ASSERT_NE(container, nullptr);
    ASSERT_NE(container->CarriedItem(), nullptr);
    EXPECT_NE(dynamic_cast<GemItem*>(container->CarriedItem()), nullptr);
    // Longer than the landing takes, so the container is held back by the enemy and not by its own
    // fall.
    Seconds(2);
    EXPECT_FALSE(container->IsBeingCollected()) << "an enemy still lives";
    EXPECT_LE(glm::length(container->GetTransform().Position()), 1.0f + 1e-4f);
    EXPECT_TRUE(container->GetSceneObject().ActiveSelf());

    container->ForceCollect();
    Seconds(1.2f);
    EXPECT_FALSE(container->GetSceneObject().ActiveSelf()) << "collected, it is back in its pool";
    // The item has to be released with the container, or the next loot taken from the pool would
    // start with an old one.
    EXPECT_EQ(container->CarriedItem(), nullptr);

    enemy.GetDamageable()->Kill();
    // Gives the death time to pass through the registry before new loot asks whether enemies still
    // live.
    Frames(2);
    auto* late = dynamic_cast<AutoCollectedLootContainer*>(loot.SpawnZombieDeathLoot({0, 0, 0}, 1));
    ASSERT_NE(late, nullptr);
    Seconds(0.6f);
    EXPECT_TRUE(late->IsBeingCollected()) << "landing after the last death, it flies at once";
}

TEST_F(LootContainerTest, ADyingZombieDropsBesideItsBodyAndATrailedShellLeavesOnceItsTrailFaded) {
    // The short collect time against the longer trail opens a gap in which the item is already
    // picked up but the shell still has to stay visible.
    Write("Loot/Trailed", R"(
components: {AutoCollectedLootContainer: {modelContainer: Model, trailRenderer: Trail, collectTime: 0.2}}
children:
  Model: {}
  Trail: {components: {TrailRenderer: {time: 0.5}}}
)");
    Write("Loot/TrailedController", R"(
components:
  LootGenerationController:
    zombieDeathLootContainerTemplate: Loot/Trailed
    zombieDeathItemChances: [{item: Loot/Gem, weight: 1}]
)");
    // The controller is not kept, because this case drops loot through the zombie's death and not
    // through a direct call.
    Content().Instantiate("Loot/TrailedController");
    const Vec3 body{5, 0, 5};
    Enemy& zombie = Spawn("Dummy", body);
    Frames(1);
    zombie.GetDamageable()->Kill();
    Frames(1);
    // Containers back in the pool remain in the scene as inactive objects, so counting the live
    // drops means filtering on the active flag.
    const auto drops = [this] {
        std::vector<AutoCollectedLootContainer*> active;
        for (AutoCollectedLootContainer* drop : TestScene().FindAll<AutoCollectedLootContainer>()) {
            if (drop->GetSceneObject().ActiveSelf()) {
                active.push_back(drop);
            }
        }
        return active;
    };
    ASSERT_EQ(drops().size(), 1u) << "one drop for one death";
    AutoCollectedLootContainer& drop = *drops().front();

    Seconds(0.55f);
    EXPECT_TRUE(drop.IsBeingCollected()) << "the room is empty, so it flies at once";
    EXPECT_LE(glm::length(drop.GetTransform().Position() - body), 1.0f + 1e-4f) << "it landed within a unit";
    // By now 0.95 seconds have passed. A flight of 0.2 under way at 0.55 is over by 0.75, while
    // its trail of 0.5 may last until 1.25; the last check, at 1.45, lies beyond that.
    Seconds(0.4f);
    EXPECT_TRUE(drop.DidPickup());
    EXPECT_TRUE(drop.GetSceneObject().ActiveSelf()) << "its trail still fades behind it";
    Seconds(0.5f);
    EXPECT_TRUE(drops().empty()) << "and then it is back in its pool";
}

TEST_F(LootContainerTest, ADrawOfTheEmptyEntryDropsNothing) {
    auto& loot = *Content().Instantiate("Loot/Nothing").GetComponent<LootGenerationController>();
    // A null return is the normal answer to an empty draw, so callers have to check for it.
    EXPECT_EQ(loot.SpawnZombieDeathLoot({0, 0, 0}, 1), nullptr);
}

TEST(LootArcTest, TheArcRunsFromStartToDestinationBelowTheirMiddle) {
    const Vec3 start{0, 0, 0};
    const Vec3 end{2, 0, 0};
    // The centre is (1, -1, 0), at a distance of √2 from both ends. An arc of that radius peaks at
    // √2 - 1, about 0.414 above the straight line, where plain interpolation would stay at 0.
    const Vec3 center = (start + end) * 0.5f - Vec3{0, 1, 0};
    EXPECT_NEAR(glm::distance(ArcPoint(center, start, end, 0), start), 0, 1e-5f);
    EXPECT_NEAR(glm::distance(ArcPoint(center, start, end, 1), end), 0, 1e-5f);
    // Halfway it stands straight above the centre, as far from it as the ends.
    const Vec3 middle = ArcPoint(center, start, end, 0.5f);
    EXPECT_NEAR(middle.x, 1, 1e-5f);
    EXPECT_NEAR(middle.y, std::sqrt(2.0f) - 1, 1e-5f);
}

}  // namespace
}  // namespace rotfang
