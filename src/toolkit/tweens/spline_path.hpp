#pragma once

#include "engine/core/math.hpp"

#include <vector>

namespace rotfang {

/// A smooth path through a list of points, for an animation to follow: a curve that passes through every
/// point in order, leaving the first and reaching the last along the straight line to its neighbour. The
/// points are in whatever space the follower moves in.
class SplinePath {
public:
    SplinePath() = default;
    explicit SplinePath(std::vector<Vec3> points) : _points(std::move(points)) {}

    /// The point at `t`, from the first point at 0 to the last at 1; the points lie at equal steps of `t`.
    /// A path of one point is that point, and an empty one the origin.
    Vec3 Evaluate(float t) const;

    const std::vector<Vec3>& Points() const { return _points; }

private:
    std::vector<Vec3> _points;
};

}  // namespace rotfang
