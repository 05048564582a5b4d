/*
 * Drives a coroutine by hand from tree ticks. Each tick either counts down a pending delay or
 * resumes the current routine until it yields a wait or ends; nested routines start within the
 * same tick, while their callers sit in the queue.
 */
#include "enemies/core/logic_yielder.hpp"

#include "engine/scene/application.hpp"

#include <stdexcept>
#include <variant>

namespace rotfang {

TaskStatus LogicYielder::Tick(bool autoLoop) {
    if (autoLoop) {
        _lastStatus.reset();
    } else if (_lastStatus.has_value()) {
        return *_lastStatus;
    }
    // The tick that uses up the delay still answers Running: a wait of 0.5 with steps of 0.25
    // spends two ticks here, and the third resumes the routine.
    if (_current.Valid() && _currentDelay > 0) {
        _currentDelay -= GameTime().DeltaTime();
        return TaskStatus::Running;
    }
    if (!_current.Valid()) {
        _current = _logicFactory();
        _currentDelay = 0;
    }

    while (true) {
        if (!_current.Resume()) {
            if (!_callstack.empty()) {
                _current = std::move(_callstack.front());
                _callstack.pop_front();
                continue;
            }
            _current = Routine();
            _lastStatus = TaskStatus::Success;
            return TaskStatus::Success;
        }
        Routine::Instruction yielded = _current.TakeCurrent();
        if (std::holds_alternative<NextFrame>(yielded) || std::holds_alternative<NextFixedStep>(yielded)) {
            _currentDelay = 0;
            return TaskStatus::Running;
        }
        if (auto* nested = std::get_if<Routine>(&yielded)) {
            _callstack.push_back(std::move(_current));
            _current = std::move(*nested);
            continue;
        }
        if (const auto* wait = std::get_if<Seconds>(&yielded)) {
            _currentDelay = wait->value;
            if (_currentDelay <= 0) {
                continue;
            }
            return TaskStatus::Running;
        }
        _current = Routine();
        _callstack.clear();
        throw std::logic_error("A stepped routine may yield only nothing, seconds or another routine");
    }
}

// The remembered status stays, so a stepper that had already finished keeps answering Success
// without auto-loop until Reset.
void LogicYielder::Abandon() {
    _current = Routine();
    _callstack.clear();
    _currentDelay = 0;
}

}  // namespace rotfang
