#pragma once

#include "engine/content/fields.hpp"

namespace rotfang {

class Random;

/// A range of whole numbers to draw from, both ends included. A minimum authored above the maximum counts
/// as the maximum.
class IntRange {
public:
    static void Describe(Fields<IntRange>& fields);

    IntRange() = default;
    IntRange(int min, int max) : _min(min), _max(max) {}

    int Min() const;
    int Max() const { return _max; }
    int GetRandomResult(Random& random) const;

private:
    int _min = 0;
    int _max = 1;
};

/// A range of numbers to draw from, both ends included, with the same rule for a minimum above the maximum.
class FloatRange {
public:
    static void Describe(Fields<FloatRange>& fields);

    FloatRange() = default;
    FloatRange(float min, float max) : _min(min), _max(max) {}

    float Min() const;
    float Max() const { return _max; }
    float GetRandomResult(Random& random) const;

private:
    float _min = 0;
    float _max = 1;
};

}  // namespace rotfang
