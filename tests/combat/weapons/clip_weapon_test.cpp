/*
 * Checks the clip, cooldown, reload and equip rules of an ammo-based weapon through a bare
 * subclass that counts its shots and binds. Tests author a gun with a clip size and a reload time,
 * press the trigger or start the reload routine, and let simulated time pass. Refused presses
 * matter as much as accepted ones, since a refusal must leave both the clip and the cooldown as
 * they were.
 */
#include "combat/timing/cooldown.hpp"
#include "combat/weapons/ammo_based_weapon.hpp"
#include "tests/combat/support/combat_fixture.hpp"

namespace rotfang {
namespace {

/// A clip weapon with nothing of its own but a journal.
class TestClipWeapon final : public AmmoBasedWeapon {
public:
    static void Describe(Fields<TestClipWeapon>& fields) { fields.Inherit<AmmoBasedWeapon>(); }

    float CalculateDps(bool /*scaleModifiers*/) const override { return 0; }
    // Sets the inherited cooldown directly. A gun that never gets this call has no cooldown, and
    // then the clip alone limits its fire.
    void UseCooldown(Cooldown& cooldown) { _cooldown = &cooldown; }

    int shots = 0;
    int binds = 0;

protected:
    // The base call must stay, or the shot would bypass the clip weapon's own firing step; the
    // count rises after it.
    void FireInternal() override {
        AmmoBasedWeapon::FireInternal();
        shots++;
    }
    void BindInternal(BaseUnit& /*owner*/) override { binds++; }
};

class ClipWeaponTest : public test::CombatTest {
protected:
    // An ammo value of 0 authors an unlimited clip, not an empty one. The doubled braces are fmt
    // escapes, so 3 and 1 give "{ammo: 3, reloadTime: 1}".
    TestClipWeapon& Make(int ammo, float reloadTime = 1) {
        return AddAuthored<TestClipWeapon>(TestScene().CreateObject("Gun"),
                                           fmt::format("{{ammo: {}, reloadTime: {}}}", ammo, reloadTime));
    }
    // The cooldown starts ready because the wait before the first use is turned off, so a test's
    // first press can fire at once.
    Cooldown& GiveCooldown(TestClipWeapon& weapon, float seconds) {
        Cooldown& cooldown = AddAuthored<Cooldown>(
            weapon.GetSceneObject(), fmt::format("{{cooldown: {}, needsToWaitForFirstCooldown: false}}", seconds));
        weapon.UseCooldown(cooldown);
        return cooldown;
    }
};

TEST_F(ClipWeaponTest, WithoutACooldownEveryShotTheClipAllowsFires) {
    TestClipWeapon& weapon = Make(3);
    EXPECT_EQ(weapon.RemainingAmmo, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(weapon.PressTrigger());
    }
    EXPECT_FALSE(weapon.PressTrigger());
    EXPECT_FALSE(weapon.HasAmmo());
    EXPECT_EQ(weapon.shots, 3);
    EXPECT_EQ(weapon.RemainingAmmo, 0);
}

TEST_F(ClipWeaponTest, AnEmptyClipRefusesBeforeTheCooldownIsAsked) {
    TestClipWeapon& weapon = Make(1);
    Cooldown& cooldown = GiveCooldown(weapon, 0.5f);
    EXPECT_TRUE(weapon.PressTrigger());
    // Both refusals apply here, so this press cannot tell which one answered. The press after the
    // wait can, because by then the cooldown is ready.
    EXPECT_FALSE(weapon.PressTrigger());  // the cooldown runs, and the clip is empty too
    Seconds(0.6f);
    ASSERT_TRUE(cooldown.IsReady());
    EXPECT_FALSE(weapon.PressTrigger());
    // Still ready after the refused press: had the cooldown been asked first, the press would have
    // used it up without a shot.
    EXPECT_TRUE(cooldown.IsReady());
    EXPECT_EQ(weapon.shots, 1);
}

TEST_F(ClipWeaponTest, TheCooldownSpacesTheShots) {
    TestClipWeapon& weapon = Make(30);
    GiveCooldown(weapon, 0.5f);
    int fired = 0;
    // Sixty presses fall within one second. The first fires, another fires about 0.5 s later, and
    // a third would need the full second to be over, so the count is 2 and the clip goes from 30
    // to 28.
    for (int frame = 0; frame < 60; ++frame) {  // one second
        fired += weapon.PressTrigger() ? 1 : 0;
        Frames(1);
    }
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(weapon.RemainingAmmo, 28);
}

TEST_F(ClipWeaponTest, AnUnlimitedClipNeverRunsDry) {
    TestClipWeapon& weapon = Make(0);
    for (int i = 0; i < 40; ++i) {
        ASSERT_TRUE(weapon.PressTrigger());
    }
    EXPECT_TRUE(weapon.HasAmmo());
    // An unlimited clip is marked by a negative count, so code that compares the count with 0 has
    // to allow for it.
    EXPECT_LT(weapon.RemainingAmmo, 0);
}

TEST_F(ClipWeaponTest, BindingToNoOwnerAnnouncesWithoutBindingInternally) {
    TestClipWeapon& weapon = Make(5);
    test::TestUnit& unit = SpawnUnit();
    std::vector<BaseUnit*> owners;
    // The listener records the owner as seen during the event, which shows that the owner is
    // already replaced when Equipped is raised.
    weapon.Equipped.Add([&](BaseWeapon& equipped) { owners.push_back(equipped.Owner()); });
    weapon.Bind(&unit, nullptr);
    weapon.Bind(nullptr, nullptr);
    EXPECT_EQ(owners, (std::vector<BaseUnit*>{&unit, nullptr}));
    // Equipped ran twice but BindInternal once: binding to null skips the internal step, so
    // overrides may take the owner as a reference.
    EXPECT_EQ(weapon.binds, 1);
}

TEST_F(ClipWeaponTest, UnequippedListenersRunBeforeTheListsAreDropped) {
    TestClipWeapon& weapon = Make(5);
    size_t firedListeners = 0;
    weapon.Fired.Add([](BaseWeapon&) {});
    // Counts the Fired listeners from inside the Unequipped event. A count of 1 means the lists
    // were still whole at that moment.
    weapon.Unequipped.Add([&](BaseWeapon& gone) { firedListeners = gone.Fired.Count(); });
    Destroy(weapon.GetSceneObject());
    Frames(1);
    EXPECT_EQ(firedListeners, 1u);
}

TEST_F(ClipWeaponTest, ReloadTakesTheAuthoredTimeWithoutAnOwner) {
    TestClipWeapon& weapon = Make(2, 2);
    weapon.RemainingAmmo = 0;
    int started = 0;
    int reloaded = 0;
    weapon.ReloadStarted.Add([&](AmmoBasedWeapon&) { started++; });
    weapon.Reloaded.Add([&](AmmoBasedWeapon&) { reloaded++; });
    weapon.StartRoutine(weapon.Reload());
    // No frame has run yet, so the routine has already executed up to its first wait and announced
    // the start.
    EXPECT_EQ(started, 1);
    // The two waits bracket the authored 2 seconds: nothing at 1.95, done by 2.05.
    Seconds(1.95f);
    EXPECT_EQ(reloaded, 0);
    Seconds(0.1f);
    EXPECT_EQ(reloaded, 1);
    EXPECT_EQ(weapon.RemainingAmmo, 2);
}

TEST_F(ClipWeaponTest, ReloadSpeedIsTakenWhenTheReloadStarts) {
    TestClipWeapon& weapon = Make(2, 2);
    test::TestUnit& unit = SpawnUnit();
    weapon.Bind(&unit, nullptr);
    unit.StatController().ModifyStat(StatType::ReloadSpeed, 0.25f);
    // The bonus divides the time: 2 / (1 + 0.25) = 1.6 seconds.
    EXPECT_FLOAT_EQ(weapon.ReloadTime(), 1.6f);
    weapon.RemainingAmmo = 0;
    weapon.StartRoutine(weapon.Reload());
    // With this bonus a new reload would take 2 / 4.25, about 0.47 seconds. The running one keeps
    // its 1.6, so the clip is still empty at 1.55 and full at 1.65.
    unit.StatController().ModifyStat(StatType::ReloadSpeed, 3);
    Seconds(1.55f);
    EXPECT_EQ(weapon.RemainingAmmo, 0);
    Seconds(0.1f);
    EXPECT_EQ(weapon.RemainingAmmo, 2);
}

TEST_F(ClipWeaponTest, AStoppedReloadFillsNothing) {
    TestClipWeapon& weapon = Make(4);
    weapon.RemainingAmmo = 1;
    const RoutineId reload = weapon.StartRoutine(weapon.Reload());
    Seconds(0.5f);
    // Stopped halfway through the 1 second reload. The clip is filled at the end of the routine,
    // so the old count of 1 stays even after the full time has passed.
    weapon.StopRoutine(reload);
    Seconds(1);
    EXPECT_EQ(weapon.RemainingAmmo, 1);
}

}  // namespace
}  // namespace rotfang
