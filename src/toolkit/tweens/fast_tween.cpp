/*
 * Drives values over time in coroutines that advance once a frame. The float tween holds the frame
 * loop, the clock and the check for an infinite time; the integer, vector, rotation and colour
 * tweens wrap it and convert each value it reports, and the pulsations chain it out and back. The
 * wrappers' lambdas refer to callbacks kept in the wrapper's own coroutine frame, so that frame
 * has to outlive the inner tween it yields.
 */
#include "toolkit/tweens/fast_tween.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/application.hpp"

#include <cmath>
#include <limits>
#include <optional>

namespace rotfang {
namespace {

/// A blend of rotations along the shorter way, normalised; the progress is kept within [0, 1].
Quat BlendRotation(Quat from, Quat to, float t) {
    const float clamped = Clamp01(t);
    // A quaternion and its negation are the same rotation, so flipping one end when the dot
    // product is negative changes only the way taken, not the target.
    if (glm::dot(from, to) < 0) {
        to = -to;
    }
    const Quat blended = from + (to - from) * clamped;
    const float length = glm::length(blended);
    // The straight blend cuts inside the unit sphere and has to be scaled back to length 1; a zero
    // length cannot be divided by and gives the identity.
    return length > 0 ? blended / length : Identity;
}

template <typename T>
T Blend(T from, T to, float t) {
    return from + (to - from) * Clamp01(t);
}

// Sends quaternions through the normalising blend; the general template would return them shorter
// than unit length.
template <>
Quat Blend(Quat from, Quat to, float t) {
    return BlendRotation(from, to, t);
}

/// Runs a 0-to-1 tween and reports the blend of two values at each eased progress.
template <typename T>
Routine BlendTween(T from, T to, float time, std::function<void(T)> progress, EaseType ease,
                   FastTween::CompleteCallback complete) {
    if ((!progress && !complete) || time <= 0) {
        co_return;
    }
    // Stays empty when only `complete` was given: the float tween then reports nothing but still
    // runs its full time before completing.
    FastTween::FloatCallback report;
    if (progress) {
        report = [&progress, from, to](float t) { progress(Blend(from, to, t)); };
    }
    co_yield FastTween::Tween(0.0f, 1.0f, time, std::move(report), ease, std::move(complete));
}

}  // namespace

float FastTween::GetDeltaTime(bool ignoreTimeScale) {
    const Time& time = GameTime();
    return ignoreTimeScale ? time.UnscaledDeltaTime() : time.DeltaTime();
}

Routine FastTween::Tween(float from, float to, float time, FloatCallback progress, EaseType ease,
                         CompleteCallback complete, bool ignoreTimeScale) {
    if ((!progress && !complete) || time <= 0) {
        co_return;
    }
    // The wrapping tweens pass their time on to this check as well. Such a tween ends without a
    // report and without calling `complete`.
    if (time == std::numeric_limits<float>::infinity()) {
        Log::Warning("Attempted to tween with positive infinity time!");
        co_return;
    }
    TweenEases::EasingFunction curve = TweenEases::GetEasingFunction(ease);
    if (curve == nullptr) {
        curve = &TweenEases::linear;
    }

    // A duration that is not a number is never above the elapsed time: it ends in the first step.
    float elapsed = 0;
    // With a time of 0.5 and frames of 0.2, the curve is asked for progress 0, 0.4 and 0.8; the
    // next step is clamped to 0.5 and leaves the loop.
    while (elapsed < time) {
        if (progress) {
            progress(curve(from, to, elapsed / time));
        }
        co_yield NextFrame{};
        elapsed = std::clamp(elapsed + GetDeltaTime(ignoreTimeScale), 0.0f, time);
    }
    // Reported outside the curve, so the end is exact even for curves that miss it, such as the
    // exponential ones.
    if (progress) {
        progress(to);
    }
    if (complete) {
        complete();
    }
}

Routine FastTween::Tween(int from, int to, float time, IntCallback progress, EaseType ease, CompleteCallback complete) {
    if ((!progress && !complete) || time <= 0) {
        co_return;
    }
    // Empty until the first report, so the starting value is passed on even when it is 0.
    std::optional<int> last;
    FloatCallback report = [&progress, &last](float eased) {
        // Going linearly from 0 to 3 reports 0, 1 and 2 as each is reached, and 3 only with the
        // closing report.
        const int value = static_cast<int>(eased);
        if (last == value) {
            return;
        }
        if (progress) {
            progress(value);
        }
        last = value;
    };
    co_yield Tween(static_cast<float>(from), static_cast<float>(to), time, std::move(report), ease,
                   std::move(complete));
}

Routine FastTween::Tween(Quat from, Quat to, float time, std::function<void(Quat)> progress, EaseType ease,
                         CompleteCallback complete) {
    return BlendTween(from, to, time, std::move(progress), ease, std::move(complete));
}

Routine FastTween::Tween(Vec2 from, Vec2 to, float time, std::function<void(Vec2)> progress, EaseType ease,
                         CompleteCallback complete) {
    return BlendTween(from, to, time, std::move(progress), ease, std::move(complete));
}

Routine FastTween::Tween(Vec3 from, Vec3 to, float time, std::function<void(Vec3)> progress, EaseType ease,
                         CompleteCallback complete) {
    return BlendTween(from, to, time, std::move(progress), ease, std::move(complete));
}

Routine FastTween::Tween(Color from, Color to, float time, std::function<void(Color)> progress, EaseType ease,
                         CompleteCallback complete) {
    return BlendTween(from, to, time, std::move(progress), ease, std::move(complete));
}

Routine FastTween::Pulsate(float from, float to, float totalTime, FloatCallback progress, EaseType ease,
                           float pulsationRatio, bool ignoreTimeScale) {
    // A total of 2 with a ratio of 0.25 gives 0.5 out and 1.5 back. With a ratio of 1 the way back
    // has no time and reports nothing, so the value stays at `to`.
    const float out = totalTime * pulsationRatio;
    const float back = totalTime - out;
    co_yield Tween(from, to, out, progress, ease, {}, ignoreTimeScale);
    co_yield Tween(to, from, back, progress, ease, {}, ignoreTimeScale);
}

Routine FastTween::Pulsate(float from, float to, float totalTime, int pulsationAmount, FloatCallback progress,
                           EaseType ease, float pulsationRatio, bool ignoreTimeScale) {
    // An amount of 0 or less never enters the loop, so the division below cannot meet a zero.
    for (int pulse = 0; pulse < pulsationAmount; ++pulse) {
        co_yield Pulsate(from, to, totalTime / static_cast<float>(pulsationAmount), progress, ease, pulsationRatio,
                         ignoreTimeScale);
    }
}

Routine FastTween::WaitForUnscaledSeconds(float time) {
    if (time <= 0) {
        co_return;
    }
    // A fixed deadline rather than a sum of frame times; the wait ends in the first frame that
    // reaches it.
    const double target = GameTime().UnscaledTime() + time;
    while (GameTime().UnscaledTime() < target) {
        co_yield NextFrame{};
    }
}

}  // namespace rotfang
