#pragma once

#include "engine/core/promise.hpp"
#include "engine/core/routine.hpp"

#include <functional>
#include <source_location>

namespace rotfang {

class Component;

/// Waits on a deadline of real time that is fixed when the instruction is made: kept and yielded again
/// after its deadline, it no longer waits at all.
struct WaitForSecondsRealTime : WaitUntil {
    explicit WaitForSecondsRealTime(float waitTime);

    double deadline = 0;  ///< Real seconds since start-up.
};

/// Promises made of the engine's frame-based waits: a condition (with a time-out), frame ends, or seconds
/// of real time. Each wait runs as a routine on the hidden host object, so that it survives scene loads,
/// or on a component the caller names, with which it then stops.
class PromiseUtils {
public:
    static constexpr float DefaultTimeout = 5;

    /// Logs every promise rejection that nothing handled. Called once at start-up.
    static void ListenToUnhandledPromiseExceptions();

    /// Resolves once the condition holds, tested now and then once a frame. After `timeout` seconds of
    /// real time it rejects, or with `shouldReject` false stays pending for good. A time-out of 0 or less
    /// throws.
    static Promise<> WaitForCondition(std::function<bool()> condition, float timeout = DefaultTimeout,
                                      bool shouldReject = true,
                                      std::source_location where = std::source_location::current());
    static Promise<> WaitForCondition(Component& component, std::function<bool()> condition,
                                      float timeout = DefaultTimeout, bool shouldReject = true,
                                      std::source_location where = std::source_location::current());

    /// Resolves at the end of the `frameAmount`th frame, counting the current one (at least one).
    static Promise<> WaitForEndOfFrame(int frameAmount = 1);

    /// Resolves after this many seconds of real time from now.
    static Promise<> WaitFor(float duration);
    static Promise<> WaitFor(Component& component, float duration);
};

}  // namespace rotfang
