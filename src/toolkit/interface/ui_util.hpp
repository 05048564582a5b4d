#pragma once

#include "engine/core/math.hpp"

namespace rotfang {

class Camera;
class RectTransform;

/// On-screen tests, and interface elements placed at screen pixels.
namespace UiUtil {

/// Whether a screen pixel lies strictly inside the camera's picture; the edges count as off screen.
bool IsScreenPointOnScreen(const Camera& camera, Vec3 position);
/// The same test on a point in viewport units (0 to 1).
bool IsOnScreen(Vec3 viewportPosition);

/// The screen pixel of an element's pivot on its screen canvas, from the last layout and the element's
/// current anchoring and offset.
Vec2 ElementScreenPoint(const RectTransform& element);
/// Moves the element, by its transform's local offset, so that its pivot lies on that screen pixel.
void PlaceElementAtScreenPoint(RectTransform& element, Vec2 screenPixel);

}  // namespace UiUtil

}  // namespace rotfang
