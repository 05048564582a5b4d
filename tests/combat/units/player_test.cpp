/*
 * Tests how the player is shielded from damage, which enemy it picks, and that it moves by the
 * keys and fires when standing still. A hit passes through the player's own rules before it
 * reaches the health of its damageable, so the tests look at the life left as well as at the call.
 * Walls on the obstacle layer block the line of fire to an enemy.
 */
#include "combat/units/player.hpp"

#include "combat/units/layers.hpp"
#include "engine/physics/collider.hpp"
#include "engine/platform/input.hpp"
#include "engine/platform/memory_settings_store.hpp"
#include "engine/ui/joystick.hpp"
#include "mission_ui/interface/player_joystick.hpp"
#include "tests/combat/units/humanoid_fixture.hpp"
#include "tests/data/record/record_fixture.hpp"
#include "toolkit/settings/player_prefs.hpp"

#include <gmock/gmock.h>

namespace rotfang {
namespace {

using test::TestGun;
using test::TestUnit;

class PlayerTest : public test::HumanoidTest {
protected:
    Player& SpawnPlayer(float life = 100, float maxLife = 100) {
        Player& player = SpawnCarrier<Player>(maxLife);
        // The wound is set on the health directly; going through Damage would bring in the very
        // rules under test.
        if (life < maxLife) {
            player.GetDamageable()->SetHealth(life);
        }
        return player;
    }

    /// A wall of the obstacle layer across the x axis at that depth.
    void Wall(float z, float width = 4) {
        SceneObject& wall = TestScene().CreateObject("Wall");
        wall.SetLayer(Layers::Obstacles);
        wall.GetTransform().SetPosition({0, 1, z});
        wall.AddComponent<BoxCollider>().SetSize({width, 2, 0.5f});
    }
};

TEST_F(PlayerTest, ALethalHitLeavesASliverOnlyAboveTheGuard) {
    struct Case {
        float life, maxLife, hit, lifeAfter;
    };
    // From full life a hit of 150 leaves 5. With 4 of 100 or 1 of 10 there is too little left to
    // be guarded, and the life ends at exactly 0 although the hits are larger than it.
    for (const Case c : {Case{100, 100, 150, 5}, Case{4, 100, 10, 0}, Case{1, 10, 3, 0}}) {
        SCOPED_TRACE(fmt::format("{} of {} hit for {}", c.life, c.maxLife, c.hit));
        Player& player = SpawnPlayer(c.life, c.maxLife);
        Steps(1);
        player.Damage(c.hit);
        EXPECT_FLOAT_EQ(player.GetDamageable()->CurrentLife(), c.lifeAfter);
        Destroy(player.GetSceneObject());
        Frames(1);
    }
}

TEST_F(PlayerTest, ArmorSwallowsAWholeHitAndMakesThePlayerBrieflyUntouchable) {
    Player& player = SpawnPlayer();
    Steps(1);
    std::vector<int> announced;
    player.ArmorChanged.Add([&](int armor) { announced.push_back(armor); });
    player.AddArmor(4);
    // 4 + 3 would be 7 but stops at the maximum of 5. Adding 0 afterwards changes nothing and
    // announces nothing.
    player.AddArmor(3);
    player.AddArmor(0);
    EXPECT_EQ(player.Armor(), Player::MaxArmor);

    // One point of armor takes the whole hit, whatever its size: no damage is returned, the life
    // stays at 100 and the armor drops from 5 to 4.
    EXPECT_FLOAT_EQ(player.Damage(1000), 0);
    EXPECT_FLOAT_EQ(player.GetDamageable()->CurrentLife(), 100);
    EXPECT_EQ(player.Armor(), 4);
    EXPECT_TRUE(player.IsInvincible());
    EXPECT_EQ(player.GetSceneObject().Layer(), Layers::PlayerNoClip);
    EXPECT_THAT(announced, ::testing::ElementsAre(4, 5, 4));

    Seconds(0.6f, Time::FixedDeltaTime);
    EXPECT_FALSE(player.IsInvincible());
    // The layer goes back together with the invincibility; left on PlayerNoClip, the player would
    // keep slipping through enemies.
    EXPECT_EQ(player.GetSceneObject().Layer(), Layers::Player);
}

TEST_F(PlayerTest, ItTargetsTheNearestEnemyItCanShootAndElseTheFirstInTheList) {
    Player& player = SpawnPlayer();
    Arm(player, {.muzzle = {0, 1, 0}});
    TestUnit& hidden = SpawnEnemy({0, 0, 4});
    TestUnit& far = SpawnEnemy({5, 0, 6});
    TestUnit& tieA = SpawnEnemy({-7, 0, 0});
    TestUnit& tieB = SpawnEnemy({7, 0, 0});
    // The wall covers x from -1 to 1 at z = 2 and hides the enemy at distance 4. The line to the
    // far one, at 7.8, crosses that depth at x = 1.67 and stays clear, as do the two at distance 7
    // on either side.
    Wall(2, 2);
    Steps(2);

    player.FindTarget();
    EXPECT_EQ(player.Target(), &tieB);  // two at the same distance: the later one

    Destroy(tieA.GetSceneObject());
    Destroy(tieB.GetSceneObject());
    Frames(1);
    // The old target was one of the destroyed units, so it is cleared before the next search.
    player.SetTarget(nullptr);
    player.FindTarget();
    EXPECT_EQ(player.Target(), &far);  // the nearer one stands behind the wall

    // Being invincible rules an enemy out as a target even in plain sight.
    far.SetInvincible(true);
    player.FindTarget();
    EXPECT_EQ(player.Target(), &hidden);  // nothing in sight: the first eligible one
}

TEST_F(PlayerTest, TheKeysMoveThePlayerAndStandingStillItFires) {
    // The stick takes the stored sensitivity.
    MemorySettingsStore store;
    test::TestCatalogue catalogue;
    // The store and the catalogue are put in use before the joystick components are added, so the
    // stored sensitivity is there to be read.
    PlayerPrefs::Use(store);
    RecordCatalogue::Use(catalogue);
    App().AddSystem<Input>();
    SceneObject& stick = TestScene().CreateObject("Stick");
    stick.AddComponent<Joystick>();
    stick.AddComponent<PlayerJoystick>();
    Player& player = SpawnPlayer();
    TestGun& gun = Arm(player, {.cooldown = 0.2f});
    SpawnEnemy({0, 0, 10});
    Steps(2);

    Input::Current().PushKey(Key::D, true);
    Seconds(0.5f, Time::FixedDeltaTime);
    EXPECT_TRUE(player.IsMoving());
    EXPECT_GT(player.GetTransform().Position().x, 0.5f);
    // With a cooldown of 0.2 s, half a second would have been enough for several shots at the
    // enemy in sight; it is the movement that holds them back.
    EXPECT_EQ(gun.shots, 0);

    // The key counts as held until its release is pushed, so without this the player would walk
    // on.
    Input::Current().PushKey(Key::D, false);
    Seconds(1, Time::FixedDeltaTime);
    EXPECT_FALSE(player.IsMoving());
    EXPECT_GT(gun.shots, 0);
}

}  // namespace
}  // namespace rotfang
