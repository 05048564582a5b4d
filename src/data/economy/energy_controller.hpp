#pragma once

#include "engine/core/event.hpp"
#include "toolkit/timing/realtime_tick_calculator.hpp"

namespace rotfang {

/// The rules over the player's energy: up to 30 points come back by themselves, one for every whole 5
/// minutes of the device's clock; a mission costs 5; bought energy is added without a cap. It also runs the
/// countdown to the next point that the top bar shows.
class EnergyController {
public:
    static constexpr int PlayEnergyCost = 5;
    static constexpr TimeSpan NewEnergyIn = std::chrono::minutes(5);

    /// The whole seconds left until the next point.
    static Event<int>& NextEnergyTimerTicked();
    /// Energy was added by regeneration or by `AddEnergy`.
    static Event<>& GainedEnergy();

    /// Credits the whole periods that have passed and restarts the countdown.
    static void CheckAndAddEnergy();
    /// Pays a mission; false, changing nothing, when fewer than 5 points are stored. Does not save.
    static bool TryRemoveEnergyForPlay();
    /// Adds energy past the cap; neither the clock nor the countdown moves, nothing is saved.
    static void AddEnergy(int amount);
    /// The end of the current period minus now; negative while periods are not credited (energy full).
    static TimeSpan GetTimeToNextTick();
    /// Whether a countdown to the next point runs.
    static bool CountdownRuns();

    /// Runs the energy catch-up once the first scene has loaded.
    static void AddLoadHook();
};

}  // namespace rotfang
