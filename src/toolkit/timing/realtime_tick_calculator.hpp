#pragma once

#include "engine/core/time.hpp"

#include <chrono>

namespace rotfang {

using TimeSpan = std::chrono::milliseconds;

/// Whole ticks passed, and the last tick date moved on by exactly that many durations.
struct TickResult {
    int Ticks = 0;
    DateTime LastTickTime;
};

/// Counts ticks of a fixed duration in local wall-clock time from a stored last tick date, for what
/// refills while the game is closed. It keeps nothing: the caller stores the date.
class RealtimeTickCalculator {
public:
    /// Throws for a duration of 0 or less. A last tick in the future counts as no tick yet.
    static TickResult CalculatePassedTicks(DateTime lastTickTime, TimeSpan tickDuration);
    /// Negative when the next tick is overdue; the largest span there is when the last tick is in the future.
    static TimeSpan GetTimeForNextTick(DateTime lastTickTime, TimeSpan tickDuration);
    /// Zero once complete.
    static TimeSpan CalculateTimeForFullRecharge(DateTime lastTickTime, TimeSpan tickDuration, int remainingTicks);
};

}  // namespace rotfang
