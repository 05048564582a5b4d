#pragma once

#include "engine/core/math.hpp"

namespace rotfang {

/// Whether a world box lies wholly outside a camera's view, beyond one side of it. The world bend
/// lowers what lies past its origin, so the box is stretched down by as much before the test.
bool OutsideView(const Bounds& world, const Mat4& viewProjection, Vec3 bendOrigin, float bendStrength);

}  // namespace rotfang
