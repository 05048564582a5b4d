#include "toolkit/tweens/spline_path.hpp"

#include <algorithm>
#include <cmath>

namespace rotfang {

Vec3 SplinePath::Evaluate(float t) const {
    if (_points.empty()) {
        return Vec3{0};
    }
    if (_points.size() == 1) {
        return _points.front();
    }
    const int last = static_cast<int>(_points.size()) - 1;
    const float along = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(last);
    const int segment = std::min(static_cast<int>(std::floor(along)), last - 1);
    const float u = along - static_cast<float>(segment);
    const Vec3& p1 = _points[static_cast<size_t>(segment)];
    const Vec3& p2 = _points[static_cast<size_t>(segment) + 1];
    // Beyond the ends the path is mirrored, so that it leaves and arrives along the end segments.
    const Vec3 p0 = segment > 0 ? _points[static_cast<size_t>(segment) - 1] : 2.0f * p1 - p2;
    const Vec3 p3 = segment + 2 <= last ? _points[static_cast<size_t>(segment) + 2] : 2.0f * p2 - p1;
    // Catmull-Rom: the tangent at each point is half the chord between its neighbours.
    const float u2 = u * u;
    const float u3 = u2 * u;
    return 0.5f * (2.0f * p1 + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3);
}

}  // namespace rotfang
