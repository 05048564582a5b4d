#pragma once

#include "engine/core/math.hpp"
#include "toolkit/rewards/bezier_segment.hpp"

namespace rotfang {

class Camera;
class Canvas;

/// The ends of a flight in the world, from objects of the world or elements of the interface. An element
/// of a screen canvas is placed `distance` in front of the camera, under its screen point.
namespace AtoBUtiles {

BezierSegment CalculateSegment(const BesierPointInput& inputPointA, const BesierPointInput& inputPointB, Camera* camera,
                               float distance);
BesierPoint PreparePoint(const BesierPointInput& input, Camera* camera, float distance);
/// A point of the interface (screen pixels on a screen canvas) in the camera's world; the zero vector,
/// with an error, without a camera, and the zero vector for a world canvas.
Vec3 UiSpaceToMainCameraSpace(Camera* camera, Vec3 point, const Canvas& canvas, float distanceFromCamera);
/// A screen pixel at that depth in front of the camera.
Vec3 GetTargetPointUiOverlay(const Camera& camera, Vec3 point, float distanceFromCamera);
/// A point that one camera sees, under the same screen pixel at that depth in front of another.
Vec3 GetTargetPointUiCameraSpace(const Camera& camera, Vec3 point, const Camera& uiCamera, float distanceFromCamera);

}  // namespace AtoBUtiles

}  // namespace rotfang
