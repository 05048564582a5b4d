/*
 * On waking, starts an endless routine that runs one tween after another and counts a round each
 * time one ends.
 */
#include "services/debug/vibration_debugger.hpp"

#include "toolkit/tweens/fast_tween.hpp"

namespace rotfang {

void VibrationDebugger::Describe(Fields<VibrationDebugger>&) {}

void VibrationDebugger::Awake() {
    StartRoutine(Loop());
}

Routine VibrationDebugger::Loop() {
    while (true) {
        co_yield FastTween::Tween(0, 1, TweenSeconds, [](int) {}, EaseType::linear);
        ++_rounds;
    }
}

}  // namespace rotfang
