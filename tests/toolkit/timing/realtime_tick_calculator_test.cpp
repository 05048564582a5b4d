/*
 * Checks the arithmetic that turns a stored date and a tick length into whole ticks, the time to
 * the next tick and the time to a full recharge. Dates are given relative to the fixture's clock,
 * which these tests do not advance, so results can be compared exactly.
 */
#include "toolkit/timing/realtime_tick_calculator.hpp"
#include "tests/support/engine_fixture.hpp"

#include <stdexcept>

namespace rotfang {
namespace {

using std::chrono::minutes;

class RealtimeTickCalculatorTest : public test::EngineTest {
protected:
    // A negative amount gives a date ahead of the clock, which the future case relies on.
    DateTime MinutesAgo(double amount) { return clock.Now().AddSeconds(-amount * 60); }
};

TEST_F(RealtimeTickCalculatorTest, WholeTicksMoveTheDateOnByWholeDurations) {
    // 12 minutes hold two whole ticks of 5. The date moves on by 10 minutes to 2 minutes ago, not
    // to now, so the remainder counts towards the next tick, due in 5 - 2 = 3 minutes.
    const TickResult twelve = RealtimeTickCalculator::CalculatePassedTicks(MinutesAgo(12), minutes(5));
    EXPECT_EQ(twelve.Ticks, 2);
    EXPECT_EQ(twelve.LastTickTime, MinutesAgo(2));
    EXPECT_EQ(RealtimeTickCalculator::GetTimeForNextTick(twelve.LastTickTime, minutes(5)), minutes(3));

    // A tick counts at the very moment it is due, leaving no remainder.
    const TickResult exact = RealtimeTickCalculator::CalculatePassedTicks(MinutesAgo(5), minutes(5));
    EXPECT_EQ(exact.Ticks, 1);
    EXPECT_EQ(exact.LastTickTime, clock.Now());

    const TickResult none = RealtimeTickCalculator::CalculatePassedTicks(MinutesAgo(4), minutes(5));
    EXPECT_EQ(none.Ticks, 0);
    EXPECT_EQ(none.LastTickTime, MinutesAgo(4));
}

TEST_F(RealtimeTickCalculatorTest, ALastTickInTheFutureCountsNothingYet) {
    const DateTime future = MinutesAgo(-1);
    const TickResult result = RealtimeTickCalculator::CalculatePassedTicks(future, minutes(5));
    EXPECT_EQ(result.Ticks, 0);
    EXPECT_EQ(result.LastTickTime, future);
    // For a future date the wait is reported as the largest time span, so callers must not add it
    // to a date unchecked.
    EXPECT_EQ(RealtimeTickCalculator::GetTimeForNextTick(future, minutes(5)), TimeSpan::max());
}

TEST_F(RealtimeTickCalculatorTest, AFullRechargeAlreadyPastIsZero) {
    // Three ticks of 5 minutes need 15. With 20 gone the result stops at zero instead of going to
    // -5; with 2 gone, 13 remain.
    EXPECT_EQ(RealtimeTickCalculator::CalculateTimeForFullRecharge(MinutesAgo(20), minutes(5), 3), TimeSpan::zero());
    EXPECT_EQ(RealtimeTickCalculator::CalculateTimeForFullRecharge(MinutesAgo(2), minutes(5), 3), minutes(13));
}

TEST_F(RealtimeTickCalculatorTest, ADurationOfZeroThrows) {
    EXPECT_THROW(RealtimeTickCalculator::CalculatePassedTicks(MinutesAgo(1), minutes(0)), std::invalid_argument);
    EXPECT_THROW(RealtimeTickCalculator::GetTimeForNextTick(MinutesAgo(1), minutes(0)), std::invalid_argument);
}

}  // namespace
}  // namespace rotfang
