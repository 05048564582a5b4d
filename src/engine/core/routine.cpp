/*
 * Steps a coroutine from one yield to the next, leaving the yielded instruction in its promise for
 * the caller to read or take.
 */
#include "engine/core/routine.hpp"

namespace rotfang {

bool Routine::Done() const {
    return !_handle || _handle.done();
}

bool Routine::Resume() {
    if (Done()) {
        return false;
    }
    _handle.promise().current = NextFrame{};
    _handle.resume();
    // Clears the stored error as it is read, so it is thrown only once.
    if (std::exception_ptr error = std::exchange(_handle.promise().error, nullptr)) {
        std::rethrow_exception(error);
    }
    return !_handle.done();
}

Routine::Instruction& Routine::Current() {
    return _handle.promise().current;
}

Routine::Instruction Routine::TakeCurrent() {
    return std::exchange(_handle.promise().current, NextFrame{});
}

void Routine::Destroy() {
    if (_handle) {
        _handle.destroy();
        _handle = {};
    }
}

}  // namespace rotfang
