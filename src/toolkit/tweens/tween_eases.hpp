#pragma once

namespace rotfang {

/// The easing curves that shape a tween's progress. Each maps a progress from 0 (at `start`) to 1 (at
/// `end`) onto a value; most curves extrapolate outside [0, 1], and the back, elastic and spring curves
/// overshoot on purpose.
class TweenEases {
public:
    /// Authored fields keep these by number, so the order and values are fixed.
    enum class EaseType {
        easeInQuad = 0,
        easeOutQuad = 1,
        easeInOutQuad = 2,
        easeInCubic = 3,
        easeOutCubic = 4,
        easeInOutCubic = 5,
        easeInQuart = 6,
        easeOutQuart = 7,
        easeInOutQuart = 8,
        easeInQuint = 9,
        easeOutQuint = 10,
        easeInOutQuint = 11,
        easeInSine = 12,
        easeOutSine = 13,
        easeInOutSine = 14,
        easeInExpo = 15,
        easeOutExpo = 16,
        easeInOutExpo = 17,
        easeInCirc = 18,
        easeOutCirc = 19,
        easeInOutCirc = 20,
        linear = 21,
        spring = 22,
        easeInBounce = 23,
        easeOutBounce = 24,
        easeInOutBounce = 25,
        easeInBack = 26,
        easeOutBack = 27,
        easeInOutBack = 28,
        easeInElastic = 29,
        easeOutElastic = 30,
        easeInOutElastic = 31,
        punch = 32,  ///< Has no easing function.
    };

    /// The eased value between `start` and `end` at progress `value`.
    using EasingFunction = float (*)(float start, float end, float value);

    /// The curve of a member, or null for `punch` and for numbers outside the list.
    static EasingFunction GetEasingFunction(EaseType type);

    // NOLINTBEGIN(readability-identifier-naming): each curve is named as the ease it draws
    static float linear(float start, float end, float value);
    /// An angle blend in degrees that crosses the 0/360 seam the short way; no member names it.
    static float clerp(float start, float end, float value);
    static float spring(float start, float end, float value);
    static float easeInQuad(float start, float end, float value);
    static float easeOutQuad(float start, float end, float value);
    static float easeInOutQuad(float start, float end, float value);
    static float easeInCubic(float start, float end, float value);
    static float easeOutCubic(float start, float end, float value);
    static float easeInOutCubic(float start, float end, float value);
    static float easeInQuart(float start, float end, float value);
    static float easeOutQuart(float start, float end, float value);
    static float easeInOutQuart(float start, float end, float value);
    static float easeInQuint(float start, float end, float value);
    static float easeOutQuint(float start, float end, float value);
    static float easeInOutQuint(float start, float end, float value);
    static float easeInSine(float start, float end, float value);
    static float easeOutSine(float start, float end, float value);
    static float easeInOutSine(float start, float end, float value);
    /// The exponential curves have no special case at the ends: they miss them by c/1024 (c/2048 in-out).
    static float easeInExpo(float start, float end, float value);
    static float easeOutExpo(float start, float end, float value);
    static float easeInOutExpo(float start, float end, float value);
    static float easeInCirc(float start, float end, float value);
    static float easeOutCirc(float start, float end, float value);
    static float easeInOutCirc(float start, float end, float value);
    static float easeInBounce(float start, float end, float value);
    static float easeOutBounce(float start, float end, float value);
    static float easeInOutBounce(float start, float end, float value);
    static float easeInBack(float start, float end, float value);
    static float easeOutBack(float start, float end, float value);
    static float easeInOutBack(float start, float end, float value);
    static float easeInElastic(float start, float end, float value);
    static float easeOutElastic(float start, float end, float value);
    static float easeInOutElastic(float start, float end, float value);

    /// A decaying shake of that amplitude: 0 at 0 and 1. Not an easing function.
    static float punch(float amplitude, float value);
    // NOLINTEND(readability-identifier-naming)
};

using EaseType = TweenEases::EaseType;

}  // namespace rotfang
