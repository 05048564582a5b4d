/*
 * Turns frame-based waits into promises. A wait makes a promise, passes a copy to a routine and
 * returns its own; the two share one state, so the routine settles what the caller holds. The
 * routine depends on the component it was started on, which is the helper object unless the caller
 * names another. Deadlines are read from the real-time clock, not from game time.
 */
#include "toolkit/promises/promise_utils.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/application.hpp"
#include "toolkit/core/mono_helper.hpp"

#include <filesystem>
#include <stdexcept>

namespace rotfang {

namespace {

double RealNow() {
    return GameTime().RealtimeSinceStartup();
}

// Parameters are taken by value because the routine outlives the call that started it; references
// could dangle after the first yield.
Routine WaitForConditionRoutine(std::function<bool()> condition, float timeout, bool shouldReject, Promise<> promise,
                                std::string where) {
    const double deadline = RealNow() + timeout;
    while (true) {
        // The condition is tested before the deadline, so one that turns true in the very frame
        // the time runs out still resolves.
        if (condition()) {
            promise.Resolve();
            co_return;
        }
        if (RealNow() >= deadline) {
            if (shouldReject) {
                promise.Reject(fmt::format("InternalWaitForCondition Timed out\nStacktrace: {}", where));
            }
            co_return;
        }
        co_yield NextFrame{};
    }
}

Routine WaitForEndOfFrameRoutine(int frames, Promise<> promise) {
    for (int i = 0; i < frames; ++i) {
        co_yield EndOfFrame{};
    }
    promise.Resolve();
}

Routine WaitForRoutine(float duration, Promise<> promise) {
    // The temporary instruction is gone after this line, but its condition carries its own copy of
    // the deadline. The time counts from when the body reaches this point.
    co_yield WaitUntil{WaitForSecondsRealTime(duration).condition};
    promise.Resolve();
}

std::string Describe(const std::source_location& where) {
    return fmt::format("{} ({}:{})", where.function_name(),
                       std::filesystem::path(where.file_name()).filename().string(), where.line());
}

Promise<> StartConditionWait(Component& host, std::function<bool()> condition, float timeout, bool shouldReject,
                             const std::source_location& where) {
    if (timeout <= 0) {
        throw std::invalid_argument("Timeout must be positive number");
    }
    Promise<> promise;
    // A condition that already holds gives back a resolved promise without starting a routine.
    if (condition()) {
        promise.Resolve();
        return promise;
    }
    host.StartRoutine(WaitForConditionRoutine(std::move(condition), timeout, shouldReject, promise, Describe(where)));
    return promise;
}

}  // namespace

WaitForSecondsRealTime::WaitForSecondsRealTime(float waitTime) : deadline(RealNow() + waitTime) {
    condition = [deadline = deadline] { return RealNow() >= deadline; };
}

void PromiseUtils::ListenToUnhandledPromiseExceptions() {
    Promises::UnhandledRejected().Add([](const UnhandledRejection& rejection) {
        Log::Error("Caught unhandled promise exception on object {}! Exception:\n{}", rejection.sender,
                   detail::ExceptionText(rejection.error));
    });
}

Promise<> PromiseUtils::WaitForCondition(std::function<bool()> condition, float timeout, bool shouldReject,
                                         std::source_location where) {
    // Checked here too, so that a bad time-out throws before the helper object is asked for.
    if (timeout <= 0) {
        throw std::invalid_argument("Timeout must be positive number");
    }
    return StartConditionWait(QvMonoHelper::HelperObject(), std::move(condition), timeout, shouldReject, where);
}

Promise<> PromiseUtils::WaitForCondition(Component& component, std::function<bool()> condition, float timeout,
                                         bool shouldReject, std::source_location where) {
    return StartConditionWait(component, std::move(condition), timeout, shouldReject, where);
}

Promise<> PromiseUtils::WaitForEndOfFrame(int frameAmount) {
    Promise<> promise;
    QvMonoHelper::HelperObject().StartRoutine(WaitForEndOfFrameRoutine(std::max(1, frameAmount), promise));
    return promise;
}

Promise<> PromiseUtils::WaitFor(float duration) {
    return WaitFor(QvMonoHelper::HelperObject(), duration);
}

Promise<> PromiseUtils::WaitFor(Component& component, float duration) {
    Promise<> promise;
    component.StartRoutine(WaitForRoutine(duration, promise));
    return promise;
}

}  // namespace rotfang
