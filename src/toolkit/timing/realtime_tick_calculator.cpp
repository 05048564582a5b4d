/*
 * Works out recharge ticks from the clock's current time and a last tick date that the caller
 * passes in. After `CalculatePassedTicks` the caller keeps the returned date and passes it to the
 * next call, so that no part of a tick is lost or counted twice.
 */
#include "toolkit/timing/realtime_tick_calculator.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/application.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace rotfang {

namespace {

DateTime Now() {
    return GameTime().GetClock().Now();
}

double SecondsOf(TimeSpan span) {
    return std::chrono::duration<double>(span).count();
}

void CheckDuration(TimeSpan tickDuration) {
    if (tickDuration <= TimeSpan::zero()) {
        throw std::invalid_argument("Tick duration has to be a positive number!");
    }
}

void WarnFuture(const DateTime& lastTickTime) {
    Log::Warning("The last tick date {} lies in the future", lastTickTime.ToStoredText());
}

}  // namespace

TickResult RealtimeTickCalculator::CalculatePassedTicks(DateTime lastTickTime, TimeSpan tickDuration) {
    CheckDuration(tickDuration);
    const DateTime now = Now();
    if (now < lastTickTime) {
        WarnFuture(lastTickTime);
        return {0, lastTickTime};
    }
    // Whole ticks only: 95 seconds at 30 seconds a tick give 3. The date then moves on by 90
    // seconds, and the other 5 count towards the next tick.
    const double ticks = std::trunc(now.SecondsSince(lastTickTime) / SecondsOf(tickDuration));
    // Clamped while still a double, because converting a value outside the range of int is
    // undefined.
    const int count = static_cast<int>(std::clamp(ticks, 0.0, static_cast<double>(std::numeric_limits<int>::max())));
    if (count == 0) {
        return {0, lastTickTime};
    }
    return {count, lastTickTime.AddSeconds(count * SecondsOf(tickDuration))};
}

TimeSpan RealtimeTickCalculator::GetTimeForNextTick(DateTime lastTickTime, TimeSpan tickDuration) {
    CheckDuration(tickDuration);
    const DateTime now = Now();
    if (now < lastTickTime) {
        WarnFuture(lastTickTime);
        return TimeSpan::max();
    }
    // With a 30-second tick, a last tick 40 seconds ago gives -10 seconds.
    return TimeSpan(lastTickTime.AddSeconds(SecondsOf(tickDuration)).milliseconds - now.milliseconds);
}

// Three ticks of 30 seconds, counted from a last tick 40 seconds ago, leave 50 seconds. A last
// tick in the future simply lengthens the wait, without the warning the other methods give.
TimeSpan RealtimeTickCalculator::CalculateTimeForFullRecharge(DateTime lastTickTime, TimeSpan tickDuration,
                                                              int remainingTicks) {
    const DateTime full = lastTickTime.AddSeconds(SecondsOf(tickDuration) * remainingTicks);
    const DateTime now = Now();
    if (full < now) {
        return TimeSpan::zero();
    }
    return TimeSpan(full.milliseconds - now.milliseconds);
}

}  // namespace rotfang
