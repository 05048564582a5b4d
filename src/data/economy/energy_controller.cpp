/*
 * Gives energy back over time, takes it for missions and keeps a countdown to the next point. The
 * central check credits the periods passed since the stored tick time, then starts a countdown for
 * the rest; when that ends the check runs again, which carries the cycle on towards full energy.
 * Energy and the tick time live in the player's state, while the events and the timer are held
 * apart from it.
 */
#include "data/economy/energy_controller.hpp"

#include "data/record/player_state_controller.hpp"
#include "engine/core/log.hpp"
#include "engine/core/run_long.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/load_hooks.hpp"
#include "toolkit/core/safe_invoke.hpp"
#include "toolkit/timing/timer.hpp"

#include <algorithm>
#include <memory>

namespace rotfang {

namespace {

struct EnergyRunState {
    Event<int> nextEnergyTimerTicked;
    Event<> gainedEnergy;
    std::shared_ptr<Timer> timer;
};

EnergyRunState& Run() {
    return RunLong<EnergyRunState>();
}

void OnTickCallback(int remainingTime) {
    SafeInvoke(Run().nextEnergyTimerTicked, remainingTime);
}

void OnTimerCompleteCallback() {
    // Dropped first, so that the check does not dispose the timer whose callback is running, and
    // this timer is not kept once energy is full.
    Run().timer.reset();
    EnergyController::CheckAndAddEnergy();
}

void StartCountdown(int seconds) {
    EnergyRunState& run = Run();
    // A check can come while a countdown runs; the old one is disposed so that two do not tick
    // side by side.
    if (run.timer != nullptr) {
        run.timer->Dispose();
        run.timer.reset();
    }
    run.timer = Timer::StartNewTimer(seconds, OnTickCallback, true, OnTimerCompleteCallback);
}

}  // namespace

Event<int>& EnergyController::NextEnergyTimerTicked() {
    return Run().nextEnergyTimerTicked;
}

Event<>& EnergyController::GainedEnergy() {
    return Run().gainedEnergy;
}

void EnergyController::CheckAndAddEnergy() {
    PlayerState& state = PlayerStateController::GetState();
    // Bought energy can stand above the cap; returning here keeps the clamp below from cutting it
    // back to 30.
    if (state.Energy() >= PlayerState::MaxEnergy) {
        return;
    }
    const TickResult passed = RealtimeTickCalculator::CalculatePassedTicks(state.LastEnergyTickTime, NewEnergyIn);
    // With 28 points and 4 periods passed, the sum of 32 is held to 30.
    state.SetEnergy(std::clamp(SaturatingAdd(state.Energy(), passed.Ticks), 0, PlayerState::MaxEnergy));
    state.LastEnergyTickTime = passed.LastTickTime;
    if (passed.Ticks > 0) {
        SafeInvoke(Run().gainedEnergy);
    }
    if (state.Energy() == PlayerState::MaxEnergy) {
        return;
    }

    const TimeSpan left = RealtimeTickCalculator::GetTimeForNextTick(state.LastEnergyTickTime, NewEnergyIn);
    if (left == TimeSpan::max()) {
        // The stored clock lies ahead of the device's: count down one period and look again then, so that
        // the countdown neither stops for good nor runs at once.
        StartCountdown(static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(NewEnergyIn).count()));
        return;
    }
    if (left <= TimeSpan::zero()) {
        Log::Warning("Next energy in negative time");
        return;
    }
    // Under a second left still counts down one second, so that the point is credited when it is due.
    const auto wholeSeconds = std::chrono::duration_cast<std::chrono::seconds>(left).count();
    // Goes past the due moment: 90.4 seconds left count as 91, and exactly 90 also as 91, so the
    // check does not run too early.
    StartCountdown(static_cast<int>(wholeSeconds) + 1);
}

bool EnergyController::TryRemoveEnergyForPlay() {
    PlayerState& state = PlayerStateController::GetState();
    const int energy = state.Energy();
    if (energy < PlayEnergyCost) {
        return false;
    }
    state.SetEnergy(energy - PlayEnergyCost);
    if (energy == PlayerState::MaxEnergy) {
        state.LastEnergyTickTime = GameTime().GetClock().Now();
    }
    // Credits due periods and starts the countdown if the cost brought energy below the cap.
    CheckAndAddEnergy();
    return true;
}

void EnergyController::AddEnergy(int amount) {
    PlayerState& state = PlayerStateController::GetState();
    state.SetEnergy(SaturatingAdd(state.Energy(), amount));
    SafeInvoke(Run().gainedEnergy);
}

TimeSpan EnergyController::GetTimeToNextTick() {
    return RealtimeTickCalculator::GetTimeForNextTick(PlayerStateController::GetState().LastEnergyTickTime,
                                                      NewEnergyIn);
}

bool EnergyController::CountdownRuns() {
    // A finished timer may still be held, so holding one is not enough.
    const std::shared_ptr<Timer>& timer = Run().timer;
    return timer != nullptr && !timer->Finished();
}

void EnergyController::AddLoadHook() {
    LoadHooks::Add("Energy", CheckAndAddEnergy);
}

}  // namespace rotfang
