#pragma once

#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "toolkit/tweens/tween_eases.hpp"

#include <concepts>
#include <functional>

namespace rotfang {

/// Anything with a colour that a fade can write: an interface image, a text label.
template <typename T>
concept Tintable = std::derived_from<T, Object> && requires(T& target, const T& constTarget, Color color) {
    { constTarget.GetColor() } -> std::convertible_to<Color>;
    target.SetColor(color);
};

/// Factories of tweens over numbers, vectors, rotations and colours. A tween is a routine that does
/// nothing by itself: the caller starts it on one of its components or yields it from a routine of its
/// own, and stops it by stopping that routine. All its state lives in the routine, and a step allocates
/// nothing.
///
/// A tween reports the eased value each frame, starting in the step that starts it, and ends by
/// reporting exactly `to` and then calling `complete`. A tween with no callbacks at all, or with a
/// duration not above 0, ends at once without a report. An ease without a curve (`punch`) is linear.
class FastTween {
public:
    using FloatCallback = std::function<void(float)>;
    using IntCallback = std::function<void(int)>;
    using CompleteCallback = std::function<void()>;

    /// Passes the curve's overshoot through.
    static Routine Tween(float from, float to, float time, FloatCallback progress, EaseType ease = EaseType::linear,
                         CompleteCallback complete = {}, bool ignoreTimeScale = false);
    /// Reports the eased value truncated toward zero, and only when it changes.
    static Routine Tween(int from, int to, float time, IntCallback progress, EaseType ease = EaseType::linear,
                         CompleteCallback complete = {});
    /// The blends of rotations, vectors and colours keep their progress within [0, 1], so curves that
    /// overshoot are flattened at the ends.
    static Routine Tween(Quat from, Quat to, float time, std::function<void(Quat)> progress,
                         EaseType ease = EaseType::linear, CompleteCallback complete = {});
    static Routine Tween(Vec2 from, Vec2 to, float time, std::function<void(Vec2)> progress,
                         EaseType ease = EaseType::linear, CompleteCallback complete = {});
    static Routine Tween(Vec3 from, Vec3 to, float time, std::function<void(Vec3)> progress,
                         EaseType ease = EaseType::linear, CompleteCallback complete = {});
    static Routine Tween(Color from, Color to, float time, std::function<void(Color)> progress,
                         EaseType ease = EaseType::linear, CompleteCallback complete = {});

    /// Fades an image's alpha, keeping the colour it had when the fade began.
    template <Tintable Image>
    static Routine FadeUiImage(Image& image, float from = 1, float to = 0, float time = 1,
                               EaseType ease = EaseType::linear, CompleteCallback complete = {},
                               bool ignoreTimeScale = false) {
        return FadeColor(Ref<Image>(image), from, to, time, ease, std::move(complete), ignoreTimeScale);
    }

    /// Out from `from` to `to` over `totalTime` x `pulsationRatio`, then back over the rest.
    static Routine Pulsate(float from, float to, float totalTime, FloatCallback progress,
                           EaseType ease = EaseType::linear, float pulsationRatio = 0.5f, bool ignoreTimeScale = false);
    /// That many single pulses, one after another, sharing `totalTime` equally.
    static Routine Pulsate(float from, float to, float totalTime, int pulsationAmount, FloatCallback progress,
                           EaseType ease = EaseType::linear, float pulsationRatio = 0.5f, bool ignoreTimeScale = false);

    /// Waits on the unscaled clock, which runs on while the time scale is 0.
    static Routine WaitForUnscaledSeconds(float time);

    /// The frame's unscaled delta time when asked to ignore the time scale, else the scaled one.
    static float GetDeltaTime(bool ignoreTimeScale);

private:
    template <Tintable Image>
    static Routine FadeColor(Ref<Image> image, float from, float to, float time, EaseType ease,
                             CompleteCallback complete, bool ignoreTimeScale) {
        if (time <= 0) {
            co_return;
        }
        const Color captured = image->GetColor();
        co_yield Tween(
            from, to, time, [&image, captured](float alpha) { image->SetColor(captured.WithAlpha(alpha)); }, ease,
            std::move(complete), ignoreTimeScale);
    }
};

}  // namespace rotfang
