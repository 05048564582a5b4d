#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>
#include <variant>

namespace rotfang {

class Routine;

/// Wait for the next frame (or, inside a stepper such as an enemy's logic, the next tick).
struct NextFrame {};
/// Wait this many seconds of game time (scaled).
struct Seconds {
    float value = 0;
};
/// Wait this many seconds of real time, unaffected by the time scale.
struct RealSeconds {
    float value = 0;
};
/// Wait until the frame has been drawn.
struct EndOfFrame {};
/// Wait for the next physics step.
struct NextFixedStep {};
/// Wait until a condition holds; it is tested once a frame.
struct WaitUntil {
    std::function<bool()> condition;
};

/// A resumable routine: a C++20 coroutine that yields only instructions. Whoever steps it gives them
/// meaning, so the frame scheduler and the enemies' logic stepper run the same type.
///
/// Routines take their parameters by value and are never capturing lambdas: a routine outlives the call
/// that made it.
class [[nodiscard]] Routine {
public:
    using Instruction = std::variant<NextFrame, Seconds, RealSeconds, EndOfFrame, NextFixedStep, WaitUntil, Routine>;

    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    /// Whether this holds a routine at all.
    bool Valid() const { return static_cast<bool>(_handle); }
    /// Whether the routine has run to its end (an empty routine counts as done).
    bool Done() const;

    /// Runs the routine to its next yield. Returns false when it has ended instead. An exception thrown
    /// by the routine's body is rethrown here, and the routine counts as ended.
    bool Resume();

    /// What the routine yielded at its last stop.
    Instruction& Current();
    Instruction TakeCurrent();

private:
    explicit Routine(Handle handle) : _handle(handle) {}
    void Destroy();

    Handle _handle;
};

struct Routine::promise_type {
    Instruction current;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    std::suspend_always yield_value(NextFrame) {
        current = NextFrame{};
        return {};
    }
    std::suspend_always yield_value(Seconds wait) {
        current = wait;
        return {};
    }
    std::suspend_always yield_value(RealSeconds wait) {
        current = wait;
        return {};
    }
    std::suspend_always yield_value(EndOfFrame) {
        current = EndOfFrame{};
        return {};
    }
    std::suspend_always yield_value(NextFixedStep) {
        current = NextFixedStep{};
        return {};
    }
    std::suspend_always yield_value(WaitUntil wait) {
        current = std::move(wait);
        return {};
    }
    std::suspend_always yield_value(Routine&& routine) {
        current = std::move(routine);
        return {};
    }
};

}  // namespace rotfang
