#pragma once

#include "engine/core/math.hpp"

#include <span>

namespace rotfang {

/// The sun's view-projection for the shadow map: an orthographic box along the sun that holds every
/// caster, narrowed across the sun to the part of them that the camera can see. A shadow lies where its
/// caster lies as seen from the sun, so shadows falling into view stay in the box, and the map's texels
/// are spent on the room on screen rather than on all of it.
Mat4 FitShadowFrustum(std::span<const Bounds> casters, Vec3 sunForward, const Mat4& cameraViewProjection);

}  // namespace rotfang
