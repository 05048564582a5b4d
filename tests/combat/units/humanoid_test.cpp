/*
 * Puts an armed unit through reloading, fast reloads, aiming, weapon swaps and firing, with the
 * gun's numbers chosen per test so that every wait can be counted out. A test spawns a carrier,
 * arms it and runs a step before it acts, then advances the time by hand. What the unit did is
 * read back from the gun's clip and shot count, the stat controller and the events the unit
 * raises.
 */
#include "combat/units/humanoid.hpp"

#include "tests/combat/units/humanoid_fixture.hpp"

namespace rotfang {
namespace {

using test::TestGun;
using test::TestHumanoid;

class HumanoidTest : public test::HumanoidTest {};

TEST_F(HumanoidTest, AnEmptyClipReloadsOnceTheCooldownIsReadyAndAFullOneNever) {
    TestHumanoid& unit = SpawnCarrier<TestHumanoid>();
    TestGun& gun = Arm(unit, {.ammo = 2, .cooldown = 0.5f});
    Steps(1);
    EXPECT_FALSE(unit.TryReload(false));  // full
    ASSERT_TRUE(gun.PressTrigger());
    EXPECT_FALSE(unit.TryReload(true));  // one shot still in the clip
    // 0.6 s outlasts the 0.5 s cooldown, so the next press is accepted and takes the last of the
    // two rounds.
    Seconds(0.6f, Time::FixedDeltaTime);
    ASSERT_TRUE(gun.PressTrigger());
    EXPECT_FALSE(unit.TryReload(true));  // empty, but the cooldown runs
    Seconds(0.6f, Time::FixedDeltaTime);
    EXPECT_TRUE(unit.TryReload(true));
    EXPECT_TRUE(unit.IsReloading());
    EXPECT_FALSE(unit.TryReload(true));  // one at a time
    Seconds(1.1f, Time::FixedDeltaTime);
    EXPECT_FALSE(unit.IsReloading());
    EXPECT_EQ(gun.RemainingAmmo, 2);

    ASSERT_TRUE(gun.PressTrigger());
    // The clip holds 1 of 2 again and the cooldown has only just begun, so a request with false
    // waits neither for an empty clip nor for the cooldown.
    EXPECT_TRUE(unit.TryReload(false));  // one missing is enough on request
}

TEST_F(HumanoidTest, AClearedRoomSpeedsUpOnlyASlowReloadForTwoSeconds) {
    struct Case {
        float reloadTime;
        float reloadSpeedDuring;
    };
    // A reload of 1 s keeps the modifier at 1, while one of 3 s is raised to 4.
    for (const Case c : {Case{1, 1}, Case{3, 4}}) {
        SCOPED_TRACE(c.reloadTime);
        TestHumanoid& unit = SpawnCarrier<TestHumanoid>();
        TestGun& gun = Arm(unit, {.reloadTime = c.reloadTime});
        Steps(1);
        ASSERT_TRUE(gun.PressTrigger());
        unit.PerformFastReload();
        EXPECT_TRUE(unit.IsReloading());
        EXPECT_FLOAT_EQ(unit.StatController().GetStatModifier(StatType::ReloadSpeed), c.reloadSpeedDuring);
        Seconds(2.1f, Time::FixedDeltaTime);
        EXPECT_FLOAT_EQ(unit.StatController().GetStatModifier(StatType::ReloadSpeed), 1);
        Destroy(unit.GetSceneObject());
        Frames(1);
    }
}

TEST_F(HumanoidTest, TheAimTurnsTheMuzzleLineOntoTheTarget) {
    TestHumanoid& unit = SpawnCarrier<TestHumanoid>();
    Arm(unit, {.muzzle = {0.3f, 1, 0.8f}});
    test::TestUnit& enemy = SpawnEnemy({0, 0, 5});
    Steps(1);
    unit.SetTarget(&enemy);

    const Quat aim = unit.CalculateAimDirection();
    const Vec3 forward = aim * Vec3{0, 0, 1};
    EXPECT_LT(forward.x, 0);  // a little to the left
    // The muzzle line passes 0.3 beside the unit's axis and the target is 5 away, so the turn is
    // asin(0.3 / 5), about 3.44 degrees. The 0.8 that the muzzle sits forward only shifts the
    // start along the line and does not enter.
    EXPECT_NEAR(std::asin(-forward.x) * Rad2Deg, std::asin(0.3f / 5) * Rad2Deg, 0.01f);

    // The muzzle line, turned with the unit, runs through the target.
    const Vec3 muzzle = aim * Vec3{0.3f, 0, 0.8f};
    const Vec3 toTarget = Vec3{0, 0, 5} - muzzle;
    // The cross product of a direction of length 1 and the way to the target is the target's
    // distance from that line, so zero means a hit.
    EXPECT_NEAR(glm::length(glm::cross(Normalized(forward), toTarget)), 0, 1e-3f);

    // The target is now 0.14 away, less than the 0.3 offset, and no angle has a sine of 0.3 /
    // 0.14. The result is NaN, which callers have to test for before they turn the unit by it.
    enemy.GetTransform().SetPosition({0.1f, 0, 0.1f});  // nearer than the muzzle line runs
    const Quat none = unit.CalculateAimDirection();
    EXPECT_TRUE(std::isnan(none.w) || std::isnan(none.x));
}

TEST_F(HumanoidTest, ANewWeaponTakesTheAttackSpeedEarnedAndEndsTheReload) {
    TestHumanoid& unit = SpawnCarrier<TestHumanoid>();
    TestGun& first = Arm(unit, {.ammo = 1, .reloadTime = 1});
    Steps(1);
    unit.StatController().ModifyStat(StatType::AttackSpeed, 0.5f);
    // The modifier starts at 1 and the stat adds 0.5; the change reaches a weapon that is already
    // in hand.
    EXPECT_FLOAT_EQ(first.GetCooldown()->CooldownSpeedModifier, 1.5f);
    ASSERT_TRUE(first.PressTrigger());
    ASSERT_TRUE(unit.TryReload(false));

    std::vector<std::pair<BaseWeapon*, BaseWeapon*>> swaps;
    unit.EquippedNewWeapon.Add([&](BaseWeapon* old, BaseWeapon* now) { swaps.emplace_back(old, now); });
    TestGun& second = Arm(unit, {.ammo = 3});
    EXPECT_FLOAT_EQ(second.GetCooldown()->CooldownSpeedModifier, 1.5f);
    EXPECT_FALSE(unit.IsReloading());
    ASSERT_EQ(swaps.size(), 1u);
    EXPECT_EQ(swaps[0].first, &first);
    EXPECT_EQ(swaps[0].second, &second);
    // Longer than the first gun's 1 s reload, so a reload carried over the swap would have shown
    // itself by now.
    Seconds(1.2f, Time::FixedDeltaTime);
    EXPECT_EQ(unit.EquippedWeapon(), &second);
    EXPECT_FALSE(unit.IsReloading());
    EXPECT_TRUE(unit.TryReload(true) == false);  // the new clip is full, nothing hangs
}

TEST_F(HumanoidTest, ItTurnsWhileTheCooldownRunsAndFiresOnceItIsReady) {
    TestHumanoid& unit = SpawnCarrier<TestHumanoid>();
    TestGun& gun = Arm(unit, {.cooldown = 0.5f});
    test::TestUnit& enemy = SpawnEnemy({5, 0, 5});
    Steps(1);
    EXPECT_FALSE(unit.TryFire());  // no target
    unit.SetTarget(&enemy);
    int fired = 0;
    unit.FiredWeapon.Add([&](BaseWeapon&) { fired++; });
    EXPECT_TRUE(unit.TryFire());
    // The second call comes in the same step, inside the 0.5 s cooldown, so shots and events both
    // stay at 1.
    EXPECT_FALSE(unit.TryFire());
    EXPECT_EQ(gun.shots, 1);
    EXPECT_EQ(fired, 1);
    const Vec3 forward = unit.GetTransform().Forward();
    EXPECT_GT(forward.x, 0.6f);  // snapped toward the enemy at the first shot
}

}  // namespace
}  // namespace rotfang
