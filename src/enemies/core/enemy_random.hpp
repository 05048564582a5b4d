#pragma once

#include "engine/core/math.hpp"

namespace rotfang {

/// A uniformly random point on the unit sphere.
Vec3 RandomOnUnitSphere();
/// A uniformly random point inside the unit sphere.
Vec3 RandomInsideUnitSphere();
/// A random direction on the ground plane: a point on the unit sphere, flattened and normalised.
Vec3 RandomHorizontalDirection();

}  // namespace rotfang
