/*
 * Checks a unit's stats: changes that add to a stat and stop at a floor, values scaled by a stat,
 * and timed modifiers that take their amount back when their time is over. Most tests tick a bare
 * controller by hand in steps of 0.02 s, which keeps the timing exact; the last one uses spawned
 * units, which tick their own controllers.
 */
#include "combat/stats/unit_stat_controller.hpp"

#include "tests/combat/support/combat_fixture.hpp"

#include <gmock/gmock.h>

#include <cmath>

namespace rotfang {
namespace {

using ::testing::ElementsAre;

class UnitStatControllerTest : public test::CombatTest {
protected:
    // The id fills the first two hexadecimal digits of the identifier, so 2 gives 02000000-...
    // Equal ids stand for the same modifier, different ones for modifiers that stack.
    static TemporalStatModifier Slow(float amount, float duration, std::uint8_t id = 1) {
        return {*Guid::Parse(fmt::format("{:02x}000000-0000-0000-0000-000000000000", id)),
                {{StatType::MovementSpeed, amount}},
                duration};
    }
};

TEST_F(UnitStatControllerTest, StartsNeutralAndNeverDropsBelowAFloor) {
    UnitStatController stats;
    EXPECT_FLOAT_EQ(stats.GetStatModifier(StatType::AttackPower), 1);
    EXPECT_FLOAT_EQ(stats.GetStatModifier(StatType::CriticalChance), 1);
    EXPECT_FLOAT_EQ(stats.GetStatModifier(StatType::BulletBounce), 0);
    EXPECT_FLOAT_EQ(stats.GetStatModifier(StatType::StartingArmor), 0);

    std::vector<std::string> changes;
    stats.StatUpgraded.Add(
        [&](StatType type, float value) { changes.push_back(fmt::format("{} {}", EnumName(type), value)); });
    // Each stat has its own floor: 1 - 5 stops at 0.1 for attack speed, 0 - 5 at 0 for bounces.
    // Listeners get the value after the floor is applied, and even a change of 0 is announced.
    stats.ModifyStat(StatType::AttackSpeed, -5);
    stats.ModifyStat(StatType::BulletBounce, -5);
    stats.ModifyStat(StatType::AttackPower, 0);
    EXPECT_THAT(changes, ElementsAre("AttackSpeed 0.1", "BulletBounce 0", "AttackPower 1"));
    // The count is one past the last valid stat, so it is the first value that must be refused.
    EXPECT_THROW(stats.ModifyStat(static_cast<StatType>(StatTypeCount), 1), std::out_of_range);
}

TEST_F(UnitStatControllerTest, ScalesByMultiplyingOrByShorteningTime) {
    struct Case {
        StatType type;
        float stat, value, expected;
    };
    // Attack power multiplies, 2 x 1.5 = 3. Reload and attack speed shorten a time by the share
    // above 1: 2 x (1 - 0.5) = 1 and 1 x (1 - 0.2) = 0.8. From a stat of 2 upwards the time is 0
    // and never negative.
    for (const Case& c : {Case{StatType::AttackPower, 1.5f, 2, 3}, Case{StatType::ReloadSpeed, 1.5f, 2, 1},
                          Case{StatType::AttackSpeed, 1.2f, 1, 0.8f}, Case{StatType::AttackSpeed, 2, 1, 0},
                          Case{StatType::AttackSpeed, 3.5f, 1, 0}}) {
        SCOPED_TRACE(fmt::format("{} at {}", EnumName(c.type), c.stat));
        UnitStatController stats;
        stats.ModifyStat(c.type, c.stat - 1);
        EXPECT_NEAR(stats.GetModifiedValue(c.value, c.type), c.expected, 1e-6f);
    }
}

TEST_F(UnitStatControllerTest, AStatThatDoesNotScaleIsAnErrorAndLeavesTheValue) {
    UnitStatController stats;
    // The mistake is reported in the log and not thrown, so the caller goes on with the value it
    // passed in.
    EXPECT_FLOAT_EQ(stats.GetModifiedValue(5, StatType::BulletBounce), 5);
    log.ExpectError("Stat type BulletBounce not expected being scaled.");
}

TEST_F(UnitStatControllerTest, TheSameTimedModifierRefreshesAndOthersStack) {
    UnitStatController stats;
    stats.ApplyTemporalStatModifier(Slow(-0.3f, 2));
    for (int step = 0; step < 75; ++step) {
        stats.Tick(0.02f);
    }
    // After 1.5 s the first slow has 0.5 s left. Applying it again restarts its 2 s without a
    // second -0.3, while the other id adds its own: 1 - 0.3 - 0.1 = 0.6.
    stats.ApplyTemporalStatModifier(Slow(-0.3f, 2));
    stats.ApplyTemporalStatModifier(Slow(-0.1f, 2, 2));
    EXPECT_FLOAT_EQ(stats.GetStatModifier(StatType::MovementSpeed), 0.6f);

    // 98 steps bring the time since the refresh to 1.96 s, so both slows still hold.
    for (int step = 0; step < 98; ++step) {
        stats.Tick(0.02f);
    }
    EXPECT_NEAR(stats.GetStatModifier(StatType::MovementSpeed), 0.6f, 1e-6f);
    stats.Tick(0.02f);
    stats.Tick(0.02f);  // 2 s after the refresh: 3.5 s after the first
    EXPECT_NEAR(stats.GetStatModifier(StatType::MovementSpeed), 1, 1e-6f);
}

TEST_F(UnitStatControllerTest, ATimedModifierEndsInTheStepItsTimeRunsOut) {
    UnitStatController stats;
    stats.ApplyTemporalStatModifier(Slow(-0.5f, 0.05f));
    stats.Tick(0.02f);
    stats.Tick(0.02f);
    EXPECT_FLOAT_EQ(stats.GetStatModifier(StatType::MovementSpeed), 0.5f);
    // Two steps make 0.04 s, less than the 0.05 s given; the third passes it, and the slow must be
    // gone in that same step.
    stats.Tick(0.02f);
    EXPECT_FLOAT_EQ(stats.GetStatModifier(StatType::MovementSpeed), 1);
}

TEST_F(UnitStatControllerTest, ASlowCutShortByTheFloorTakesBackOnlyWhatItTook) {
    UnitStatController stats;
    stats.ModifyStat(StatType::MovementSpeed, -0.7f);
    // The stat stands at 0.3 and the floor is 0.1, so only 0.2 of the 0.5 is really taken. Giving
    // back the full 0.5 would leave the unit at 0.6, faster than before the slow.
    stats.ApplyTemporalStatModifier(Slow(-0.5f, 0.02f));
    EXPECT_FLOAT_EQ(stats.GetStatModifier(StatType::MovementSpeed), 0.1f);
    stats.Tick(0.02f);
    EXPECT_NEAR(stats.GetStatModifier(StatType::MovementSpeed), 0.3f, 1e-6f);
}

TEST_F(UnitStatControllerTest, AUnitAgesItsModifiersInThePhysicsStepOnlyWhileAlive) {
    test::TestUnit& unit = SpawnUnit();
    unit.StatController().ApplyTemporalStatModifier(Slow(-0.5f, 0.05f));
    Steps(1);
    EXPECT_FLOAT_EQ(unit.StatController().GetStatModifier(StatType::MovementSpeed), 0.5f);
    Steps(3);
    EXPECT_FLOAT_EQ(unit.StatController().GetStatModifier(StatType::MovementSpeed), 1);

    test::TestUnit& dead = SpawnUnit();
    dead.StatController().ApplyTemporalStatModifier(Slow(-0.5f, 0.05f));
    // Killed before its first step, the unit no longer ages the modifier, so the slow is still
    // there after ten steps, while four were enough to end it on the living unit.
    dead.GetDamageable()->Kill();
    Steps(10);
    EXPECT_FLOAT_EQ(dead.StatController().GetStatModifier(StatType::MovementSpeed), 0.5f);
}

}  // namespace
}  // namespace rotfang
