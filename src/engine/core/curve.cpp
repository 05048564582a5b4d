/*
 * Keeps keys sorted by time and blends between the two around the requested time, using their
 * values and facing tangents. The constructor does the sorting that Evaluate's search relies on.
 */
#include "engine/core/curve.hpp"

#include <algorithm>

namespace rotfang {

Curve::Curve(std::vector<Key> keys) : _keys(std::move(keys)) {
    std::ranges::sort(_keys, {}, &Key::time);
}

Curve Curve::Linear(float startTime, float startValue, float endTime, float endValue) {
    // Keys at the same time get a flat slope instead of a division by zero.
    const float slope = endTime == startTime ? 0 : (endValue - startValue) / (endTime - startTime);
    return Curve({{startTime, startValue, 0, slope}, {endTime, endValue, slope, 0}});
}

Curve Curve::Constant(float value) {
    return Curve({{0, value, 0, 0}, {1, value, 0, 0}});
}

float Curve::Evaluate(float time) const {
    if (_keys.empty()) {
        return 0;
    }
    if (time <= _keys.front().time) {
        return _keys.front().value;
    }
    if (time >= _keys.back().time) {
        return _keys.back().value;
    }
    // Finds the first key later than the time, so a key hit exactly becomes the left end, with t =
    // 0.
    const auto next = std::ranges::upper_bound(_keys, time, {}, &Key::time);
    const Key& b = *next;
    const Key& a = *(next - 1);
    const float span = b.time - a.time;
    if (span <= 0) {
        return b.value;
    }
    const float t = (time - a.time) / span;
    const float t2 = t * t;
    const float t3 = t2 * t;
    const float h00 = 2 * t3 - 3 * t2 + 1;
    const float h10 = t3 - 2 * t2 + t;
    const float h01 = -2 * t3 + 3 * t2;
    const float h11 = t3 - t2;
    // Tangents are per unit of time while t runs from 0 to 1, hence the factor span.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace rotfang
