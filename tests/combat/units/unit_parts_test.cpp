/*
 * Drives the player marker and the touch pushback through a live test scene, one test each. Each
 * test authors the component, changes the player, runs a frame or some physics steps, then reads
 * back positions or velocities. In the pushback test a touch has to pass three gates in turn: the
 * perk stat, the radius and the cooldown.
 */
#include "combat/units/player_marker.hpp"
#include "combat/units/riot_shield.hpp"
#include "combat/units/zombie_pushback.hpp"

#include "engine/render/particle_system.hpp"
#include "tests/combat/units/humanoid_fixture.hpp"

namespace rotfang {
namespace {

class UnitPartsTest : public test::HumanoidTest {};

TEST_F(UnitPartsTest, TheMarkerLiesOnTheFloorUnderThePlayer) {
    Player& player = SpawnCarrier<Player>();
    // With the body switched off, the transform set below is what places the player, so the height
    // of 3 is not left to physics.
    player.GetRigidbody()->SetEnabled(false);
    SceneObject& marker = TestScene().CreateObject("Marker");
    AddAuthored<PlayerMarker>(marker, "{}");
    player.GetTransform().SetPosition({2, 3, -1});
    Frames(1);
    // The marker copies x and z, while its y is the fixed Height whatever the player's own height.
    EXPECT_EQ(marker.GetTransform().Position(), (Vec3{2, PlayerMarker::Height, -1}));
}

TEST_F(UnitPartsTest, ATouchPushesNearEnemiesOnlyOnceThePerkWokeAndTheCooldownAllows) {
    Player& player = SpawnCarrier<Player>();
    SceneObject& perk = TestScene().CreateObject("Pushback");
    perk.SetParent(&player.GetSceneObject(), false);
    AddAuthored<Cooldown>(perk, "{cooldown: 1, needsToWaitForFirstCooldown: false}");
    AddAuthored<ZombiePushback>(perk, "{radius: 6, pushForce: 20}");
    // Distance 3 lies inside the radius of 6, and 9 lies outside it.
    test::TestUnit& near = SpawnEnemy({3, 0, 0});
    test::TestUnit& far = SpawnEnemy({0, 0, 9});
    Steps(2);
    const auto speed = [](test::TestUnit& unit) { return glm::length(unit.GetRigidbody()->Velocity()); };

    player.TouchedBy(near);
    Steps(1);
    EXPECT_FLOAT_EQ(speed(near), 0);  // the perk has not been taken

    // Raised twice so that two listeners answer the next touch, which the single push below
    // depends on.
    player.StatController().ModifyStat(StatType::EnemyPushbackOnTouch, 1);
    player.StatController().ModifyStat(StatType::EnemyPushbackOnTouch, 1);
    player.TouchedBy(near);
    Steps(1);
    const float pushed = speed(near);
    EXPECT_GT(pushed, 0);
    EXPECT_GT(near.GetRigidbody()->Velocity().x, 0);  // away from the player
    EXPECT_FLOAT_EQ(speed(far), 0);

    // Two listeners, one touch: the cooldown lets one push through, and the next touch waits for it.
    near.GetRigidbody()->SetVelocity(Vec3{0});
    // This touch comes one step after the push, well inside the cooldown of 1 second. The velocity
    // was zeroed first, so even a small second push would show.
    player.TouchedBy(near);
    Steps(1);
    EXPECT_FLOAT_EQ(speed(near), 0);
}

}  // namespace
}  // namespace rotfang
