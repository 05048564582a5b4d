#pragma once

#include <vector>

namespace rotfang {

/// A curve of keys with tangents, evaluated by cubic Hermite interpolation and held flat past its ends.
class Curve {
public:
    struct Key {
        float time = 0;
        float value = 0;
        float inTangent = 0;
        float outTangent = 0;
    };

    Curve() = default;
    explicit Curve(std::vector<Key> keys);
    static Curve Linear(float startTime, float startValue, float endTime, float endValue);
    static Curve Constant(float value);

    float Evaluate(float time) const;
    const std::vector<Key>& Keys() const { return _keys; }
    bool Empty() const { return _keys.empty(); }
    float Duration() const { return _keys.empty() ? 0 : _keys.back().time - _keys.front().time; }

private:
    std::vector<Key> _keys;
};

}  // namespace rotfang
