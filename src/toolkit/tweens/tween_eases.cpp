/*
 * Computes eased values from closed formulas and finds the formula for an ease number in a table
 * of function pointers. A caller looks the curve up once, then calls it with both ends and the
 * progress; on null it has to choose its own fallback, as FastTween does with `linear`. The curves
 * keep no state, so they can be called in any order. The in-out curves join two halves at the
 * middle, and the other two bounces are built from `easeOutBounce`.
 */
#include "toolkit/tweens/tween_eases.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace rotfang {
namespace {

constexpr float Pi = std::numbers::pi_v<float>;
// Sets how far the back curves swing past an end: with this value about a tenth of the distance.
constexpr float BackOvershoot = 1.70158f;
/// The in-out back curve overshoots by 1.525 times as much on each half.
constexpr float InOutBackOvershoot = BackOvershoot * 1.525f;
constexpr float ElasticPeriod = 0.3f;
// A quarter period of shift makes the wave exactly -1 at 0, which lets the elastic curves meet
// `start` or `end` there.
constexpr float ElasticPhase = ElasticPeriod / 4;
// This is 2.75 squared, so the first parabola of the bounce reaches 1 just at t = 1/2.75.
constexpr float BounceFactor = 7.5625f;

using Ease = TweenEases;

/// Indexed by the members' numbers; `punch` has no function.
constexpr std::array<TweenEases::EasingFunction, 32> Curves = {
    &Ease::easeInQuad,      &Ease::easeOutQuad,      &Ease::easeInOutQuad, &Ease::easeInCubic,    &Ease::easeOutCubic,
    &Ease::easeInOutCubic,  &Ease::easeInQuart,      &Ease::easeOutQuart,  &Ease::easeInOutQuart, &Ease::easeInQuint,
    &Ease::easeOutQuint,    &Ease::easeInOutQuint,   &Ease::easeInSine,    &Ease::easeOutSine,    &Ease::easeInOutSine,
    &Ease::easeInExpo,      &Ease::easeOutExpo,      &Ease::easeInOutExpo, &Ease::easeInCirc,     &Ease::easeOutCirc,
    &Ease::easeInOutCirc,   &Ease::linear,           &Ease::spring,        &Ease::easeInBounce,   &Ease::easeOutBounce,
    &Ease::easeInOutBounce, &Ease::easeInBack,       &Ease::easeOutBack,   &Ease::easeInOutBack,  &Ease::easeInElastic,
    &Ease::easeOutElastic,  &Ease::easeInOutElastic,
};

float ElasticWave(float t) {
    return std::sin((t - ElasticPhase) * 2 * Pi / ElasticPeriod);
}

}  // namespace

TweenEases::EasingFunction TweenEases::GetEasingFunction(EaseType type) {
    const int index = static_cast<int>(type);
    // `punch` is 32, one past the last index, so it leaves here together with numbers that match
    // no member.
    if (index < 0 || index >= static_cast<int>(Curves.size())) {
        return nullptr;
    }
    return Curves[static_cast<size_t>(index)];
}

float TweenEases::linear(float start, float end, float value) {
    // Unlike the polynomial curves, this one stops at the ends: a progress of 1.2 gives `end`.
    return start + (end - start) * std::clamp(value, 0.0f, 1.0f);
}

// The result is not wrapped back into 0 to 360. From 350 to 10 the difference is -340, so the
// blend adds 20 and ends at 370; from 10 to 350 it ends at -10.
float TweenEases::clerp(float start, float end, float value) {
    const float difference = end - start;
    if (difference < -180) {
        return start + (360 - start + end) * value;
    }
    if (difference > 180) {
        return start - (360 - end + start) * value;
    }
    return start + difference * value;
}

float TweenEases::spring(float start, float end, float value) {
    // The clamp is needed by the power below: above 1 its base would be negative, and a fractional
    // power of that is not a number.
    const float p = std::clamp(value, 0.0f, 1.0f);
    // The sine swings faster as p grows while the power fades it out. At 0 the whole product is 0
    // and at 1 it is 1, so both ends are met.
    const float shaped =
        (std::sin(p * Pi * (0.2f + 2.5f * p * p * p)) * std::pow(1 - p, 2.2f) + p) * (1 + 1.2f * (1 - p));
    return start + (end - start) * shaped;
}

float TweenEases::easeInQuad(float start, float end, float t) {
    return start + (end - start) * t * t;
}

float TweenEases::easeOutQuad(float start, float end, float t) {
    // Equal to 1 - (1 - t)² of the distance: halfway through the time, 0.75 of it is covered.
    return start - (end - start) * t * (t - 2);
}

float TweenEases::easeInOutQuad(float start, float end, float t) {
    const float half = (end - start) / 2;
    // Doubling the progress gives each half its own run of 1. Both branches yield the midpoint at
    // u = 1, so there is no jump; at t = 0.75 the second gives 0.875 of the distance.
    const float u = 2 * t;
    if (u < 1) {
        return start + half * u * u;
    }
    return start - half * ((u - 1) * (u - 3) - 1);
}

float TweenEases::easeInCubic(float start, float end, float t) {
    return start + (end - start) * t * t * t;
}

float TweenEases::easeOutCubic(float start, float end, float t) {
    // Shifted to run from -1 to 0, the cube climbs from -1 to 0 and the added 1 lifts it to 0 to
    // 1.
    const float v = t - 1;
    return start + (end - start) * (v * v * v + 1);
}

float TweenEases::easeInOutCubic(float start, float end, float t) {
    const float half = (end - start) / 2;
    const float u = 2 * t;
    if (u < 1) {
        return start + half * u * u * u;
    }
    const float w = u - 2;
    return start + half * (w * w * w + 2);
}

float TweenEases::easeInQuart(float start, float end, float t) {
    return start + (end - start) * t * t * t * t;
}

float TweenEases::easeOutQuart(float start, float end, float t) {
    const float v = t - 1;
    // An even power drops the sign of v, so the term is subtracted here, where the cubic and
    // quintic curves add it.
    return start - (end - start) * (v * v * v * v - 1);
}

float TweenEases::easeInOutQuart(float start, float end, float t) {
    const float half = (end - start) / 2;
    const float u = 2 * t;
    if (u < 1) {
        return start + half * u * u * u * u;
    }
    // Runs from -1 to 0 over the second half, as v does in the ease-out curve.
    const float w = u - 2;
    return start - half * (w * w * w * w - 2);
}

float TweenEases::easeInQuint(float start, float end, float t) {
    return start + (end - start) * t * t * t * t * t;
}

float TweenEases::easeOutQuint(float start, float end, float t) {
    const float v = t - 1;
    return start + (end - start) * (v * v * v * v * v + 1);
}

float TweenEases::easeInOutQuint(float start, float end, float t) {
    const float half = (end - start) / 2;
    const float u = 2 * t;
    if (u < 1) {
        return start + half * u * u * u * u * u;
    }
    const float w = u - 2;
    return start + half * (w * w * w * w * w + 2);
}

float TweenEases::easeInSine(float start, float end, float t) {
    const float c = end - start;
    return start + c - c * std::cos(t * Pi / 2);
}

float TweenEases::easeOutSine(float start, float end, float t) {
    return start + (end - start) * std::sin(t * Pi / 2);
}

float TweenEases::easeInOutSine(float start, float end, float t) {
    return start - (end - start) / 2 * (std::cos(Pi * t) - 1);
}

float TweenEases::easeInExpo(float start, float end, float t) {
    // Over a distance of 100 this starts about 0.1 above `start`, since 2 to the power -10 is not
    // 0.
    return start + (end - start) * std::exp2(10 * (t - 1));
}

float TweenEases::easeOutExpo(float start, float end, float t) {
    return start + (end - start) * (1 - std::exp2(-10 * t));
}

float TweenEases::easeInOutExpo(float start, float end, float t) {
    const float half = (end - start) / 2;
    const float u = 2 * t;
    if (u < 1) {
        return start + half * std::exp2(10 * (u - 1));
    }
    return start + half * (2 - std::exp2(-10 * (u - 1)));
}

// Needs t within [-1, 1]; beyond that the root is of a negative number and the result is not a
// number.
float TweenEases::easeInCirc(float start, float end, float t) {
    return start - (end - start) * (std::sqrt(1 - t * t) - 1);
}

float TweenEases::easeOutCirc(float start, float end, float t) {
    // Here the root holds for t from 0 to 2.
    const float v = t - 1;
    return start + (end - start) * std::sqrt(1 - v * v);
}

float TweenEases::easeInOutCirc(float start, float end, float t) {
    const float half = (end - start) / 2;
    const float u = 2 * t;
    if (u < 1) {
        return start - half * (std::sqrt(1 - u * u) - 1);
    }
    const float w = u - 2;
    return start + half * (std::sqrt(1 - w * w) + 1);
}

float TweenEases::easeInBounce(float start, float end, float t) {
    const float c = end - start;
    // The ease-out bounce run backwards in time and turned upside down, so the small bounces come
    // first.
    return start + c - easeOutBounce(0, c, 1 - t);
}

float TweenEases::easeOutBounce(float start, float end, float t) {
    const float c = end - start;
    if (t < 1 / 2.75f) {
        return start + c * (BounceFactor * t * t);
    }
    if (t < 2 / 2.75f) {
        const float v = t - 1.5f / 2.75f;
        return start + c * (BounceFactor * v * v + 0.75f);
    }
    if (t < 2.5f / 2.75f) {
        const float v = t - 2.25f / 2.75f;
        return start + c * (BounceFactor * v * v + 0.9375f);
    }
    const float v = t - 2.625f / 2.75f;
    return start + c * (BounceFactor * v * v + 0.984375f);
}

float TweenEases::easeInOutBounce(float start, float end, float t) {
    const float c = end - start;
    // Each half plays a whole bounce at double speed and half height; they meet at half the
    // distance.
    if (t < 0.5f) {
        return start + easeInBounce(0, c, 2 * t) / 2;
    }
    return start + c / 2 + easeOutBounce(0, c, 2 * t - 1) / 2;
}

float TweenEases::easeInBack(float start, float end, float t) {
    // Negative until t is about 0.63, which is the pull back before the move; the lowest point
    // lies near t = 0.42.
    return start + (end - start) * t * t * ((BackOvershoot + 1) * t - BackOvershoot);
}

float TweenEases::easeOutBack(float start, float end, float t) {
    const float v = t - 1;
    return start + (end - start) * (v * v * ((BackOvershoot + 1) * v + BackOvershoot) + 1);
}

float TweenEases::easeInOutBack(float start, float end, float t) {
    const float half = (end - start) / 2;
    const float u = 2 * t;
    if (u < 1) {
        return start + half * u * u * ((InOutBackOvershoot + 1) * u - InOutBackOvershoot);
    }
    const float w = u - 2;
    return start + half * (w * w * ((InOutBackOvershoot + 1) * w + InOutBackOvershoot) + 2);
}

float TweenEases::easeInElastic(float start, float end, float t) {
    const float c = end - start;
    // The formula would miss `start` by c/2048 here, as the wave is not 0 at -1.
    if (t == 0) {
        return start;
    }
    if (t == 1) {
        return start + c;
    }
    return start - c * std::exp2(10 * (t - 1)) * ElasticWave(t - 1);
}

float TweenEases::easeOutElastic(float start, float end, float t) {
    const float c = end - start;
    if (t == 0) {
        return start;
    }
    // At 1 the fading wave still stands at c/2048, so the end is returned outright.
    if (t == 1) {
        return start + c;
    }
    return start + c + c * std::exp2(-10 * t) * ElasticWave(t);
}

float TweenEases::easeInOutElastic(float start, float end, float t) {
    const float c = end - start;
    if (t == 0) {
        return start;
    }
    if (2 * t == 2) {
        return start + c;
    }
    // Runs from -1 to 1, with the wave growing before 0 and fading after it. At 0 the wave is -1
    // and both branches give the midpoint.
    const float v = 2 * t - 1;
    if (2 * t < 1) {
        return start - c / 2 * std::exp2(10 * v) * ElasticWave(v);
    }
    return start + c + c / 2 * std::exp2(-10 * v) * ElasticWave(v);
}

float TweenEases::punch(float amplitude, float value) {
    // The sine is not at a zero crossing at 1, so without this the shake would stop slightly off
    // 0.
    if (value == 0 || value == 1) {
        return 0;
    }
    // The decay starts at once, so the swing stays below `amplitude`: at 0.075, the sine's first
    // crest, it is about 0.59 of it.
    return std::exp2(-10 * value) * amplitude * std::sin(value * 2 * Pi / ElasticPeriod);
}

}  // namespace rotfang
