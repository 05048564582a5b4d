/*
 * Maps linear progress to eased progress. `EaseValue` clamps its input and builds most variants of
 * a shape from one ease-in curve: `out` turns it around, `InOut` joins two half-size copies.
 * Elastic and bounce are written the other way round, as ease-outs that are mirrored to get the
 * ease-in.
 */
#include "engine/animation/ease.hpp"

#include "engine/core/math.hpp"

#include <cmath>

namespace rotfang {

namespace {

// With this value `back` dips to about -0.1 near x = 0.42 before it climbs to 1.
constexpr float BackOvershoot = 1.70158f;
constexpr float ElasticPeriod = 0.3f;

// Four parabolas that meet at 1. As n is d squared, the first reaches 1 at t = 1/d; the second,
// centred on 1.5/d, starts there at 0.25 + 0.75. Changing one constant alone would make the curve
// jump.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) {
        return n * t * t;
    }
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float OutElastic(float t) {
    // At t = 1 the formula gives about 1.0005, so the ends are set exactly.
    if (t <= 0 || t >= 1) {
        return t <= 0 ? 0 : 1;
    }
    return std::pow(2.0f, -10 * t) * std::sin((t - ElasticPeriod / 4) * (2 * Pi) / ElasticPeriod) + 1;
}

/// An ease-in mirrored into an ease-in-out.
template <typename F>
float InOut(F in, float t) {
    // With a cubic `in`, t = 0.25 gives 0.125 / 2 = 0.0625 and t = 0.75 gives 0.9375.
    return t < 0.5f ? in(t * 2) / 2 : 1 - in((1 - t) * 2) / 2;
}

}  // namespace

float EaseValue(Ease ease, float t) {
    // Has to precede `out`, which captures t by value; it also keeps the root in `circ` from going
    // negative.
    t = Clamp01(t);
    auto power = [](float p) { return [p](float x) { return std::pow(x, p); }; };
    auto sine = [](float x) { return 1 - std::cos(x * Pi / 2); };
    // The power alone would start at about 0.001 instead of 0.
    auto expo = [](float x) { return x <= 0 ? 0.0f : std::pow(2.0f, 10 * (x - 1)); };
    auto circ = [](float x) { return 1 - std::sqrt(1 - x * x); };
    auto back = [](float x) { return x * x * ((BackOvershoot + 1) * x - BackOvershoot); };
    auto elastic = [](float x) { return 1 - OutElastic(1 - x); };
    auto bounce = [](float x) { return 1 - OutBounce(1 - x); };
    auto out = [t](auto in) { return 1 - in(1 - t); };
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return sine(t);
        case Ease::OutSine:
            return out(sine);
        case Ease::InOutSine:
            return InOut(sine, t);
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return out(power(2));
        case Ease::InOutQuad:
            return InOut(power(2), t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return out(power(3));
        case Ease::InOutCubic:
            return InOut(power(3), t);
        case Ease::InQuart:
            return power(4)(t);
        case Ease::OutQuart:
            return out(power(4));
        case Ease::InOutQuart:
            return InOut(power(4), t);
        case Ease::InExpo:
            return expo(t);
        case Ease::OutExpo:
            return t >= 1 ? 1 : out(expo);
        case Ease::InOutExpo:
            return InOut(expo, t);
        case Ease::InCirc:
            return circ(t);
        case Ease::OutCirc:
            return out(circ);
        case Ease::InOutCirc:
            return InOut(circ, t);
        case Ease::InBack:
            return back(t);
        case Ease::OutBack:
            return out(back);
        case Ease::InOutBack:
            return InOut(back, t);
        case Ease::InElastic:
            return elastic(t);
        case Ease::OutElastic:
            return OutElastic(t);
        case Ease::InOutElastic:
            return InOut(elastic, t);
        case Ease::InBounce:
            return bounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOut(bounce, t);
    }
    // Reached only by a value outside the enumerators, which then counts as linear.
    return t;
}

}  // namespace rotfang
