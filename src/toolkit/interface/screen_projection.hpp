#pragma once

#include "engine/core/math.hpp"

namespace rotfang {

class Camera;

/// Points of the world on the game's screen and back, in screen pixels from the lower left. The depth of a
/// screen point is its distance in front of the camera along its view direction. Cameras draw the whole
/// screen, whose size is the interface's (the portrait screen when there is no interface).
namespace screen_projection {

Vec2 ScreenPixels();
/// The camera that draws the game's picture: the active one without a target of its own with the lowest
/// depth in the loaded scenes; null when there is none.
Camera* MainCamera();

/// (x, y) in screen pixels, z the depth in front of the camera.
Vec3 WorldToScreenPoint(const Camera& camera, Vec3 world);
/// The world point at (x, y) in screen pixels and at depth z in front of the camera.
Vec3 ScreenToWorldPoint(const Camera& camera, Vec3 screen);
/// A screen pixel as a fraction of the screen, 0 to 1 on both axes.
Vec2 ScreenToViewportPoint(Vec2 screen);

}  // namespace screen_projection

}  // namespace rotfang
