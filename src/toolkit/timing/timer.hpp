#pragma once

#include "engine/core/event.hpp"

#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace rotfang {

/// A countdown of whole seconds behind the game's visible countdowns. It reports the remaining seconds
/// when it starts and each time at least one whole second has gone by, and completes once it reaches zero.
/// All running timers are advanced from the host object's frame event, and on resume by the wall-clock
/// time the application spent in the background.
class Timer {
public:
    using TickCallback = std::function<void(int)>;
    using CompletedCallback = std::function<void()>;

    /// A running timer, or null (after a warning and an immediate completion) for a time of 0 or less.
    static std::shared_ptr<Timer> StartNewTimer(int remainingTime, TickCallback onTickCallback, bool ignoreTimescale,
                                                CompletedCallback onCompleteCallback);
    /// The running timers, in start order.
    static std::span<const std::shared_ptr<Timer>> RunningTimers();

    Timer(int remainingTime, TickCallback onTickCallback, bool ignoreTimescale, CompletedCallback onCompleteCallback);
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    int RemainingTime() const { return _remainingTime; }
    void SetRemainingTime(int seconds) { _remainingTime = seconds; }
    bool Finished() const { return _remainingTime <= 0; }
    bool IgnoresTimescale() const { return _ignoreTimescale; }

    /// Stops the timer; no callback is called.
    void Dispose();
    /// Takes one second off.
    void Tick();

    /// Moves the timer on by that many seconds, ticking and completing as due.
    void Advance(float deltaTime);

private:
    bool _ignoreTimescale;
    Event<int> _onTick;
    Event<> _onCompleted;
    float _lastTickTime = 0;
    int _remainingTime;
};

}  // namespace rotfang
