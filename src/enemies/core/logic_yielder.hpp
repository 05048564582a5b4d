#pragma once

#include "engine/behaviour_tree/task.hpp"
#include "engine/core/routine.hpp"

#include <deque>
#include <functional>
#include <optional>

namespace rotfang {

/// Steps a routine one tree tick at a time, for tasks and attack steps that take longer than a tick. A
/// routine stepped here yields nothing (go on next tick), a number of seconds (wait) or another routine
/// (run it first); anything else is a programming error.
///
/// Suspended routines wait in a first-in, first-out queue: when a nested routine ends, the routine that
/// was suspended earliest resumes first. With one level of nesting that is ordinary call and return.
class LogicYielder {
public:
    using Factory = std::function<Routine()>;

    explicit LogicYielder(Factory logicFactory) : _logicFactory(std::move(logicFactory)) {}

    /// Advances the routine by one tick: `Running` until it ends, then `Success`. With `autoLoop` the
    /// tick after the end starts a fresh routine; without, the stepper keeps answering `Success` until
    /// `Reset`.
    TaskStatus Tick(bool autoLoop);
    /// Forgets that the routine finished, so the next tick without auto-loop starts a fresh one.
    void Reset() { _lastStatus.reset(); }
    /// Drops the routine in progress and every suspended one.
    void Abandon();
    bool HasRoutine() const { return _current.Valid(); }

private:
    Routine _current;
    float _currentDelay = 0;
    Factory _logicFactory;
    std::deque<Routine> _callstack;
    std::optional<TaskStatus> _lastStatus;
};

}  // namespace rotfang
