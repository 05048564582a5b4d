/*
 * Turns the authored ends of a flight into world points with control points. CalculateSegment
 * prepares each end through PreparePoint and stores the inputs, camera and distance in the segment
 * as well. BezierSegment::UpdatePointB later calls PreparePoint again with them, so the code here
 * runs during a flight too, not just at its start.
 */
#include "toolkit/rewards/a_to_b_utiles.hpp"

#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "toolkit/interface/screen_projection.hpp"
#include "toolkit/interface/ui_util.hpp"

namespace rotfang::AtoBUtiles {

namespace {

/// Where an input's point is: an interface element's screen pixel, or a world position.
Vec3 PositionOf(const SceneObject& point, bool onInterface) {
    // An object without a RectTransform falls through to its world position even when a canvas is
    // set.
    if (onInterface) {
        if (const RectTransform* element = point.GetComponent<RectTransform>()) {
            const Vec2 pixel = UiUtil::ElementScreenPoint(*element);
            return {pixel.x, pixel.y, 0};
        }
    }
    return point.GetTransform().Position();
}

}  // namespace

BezierSegment CalculateSegment(const BesierPointInput& inputPointA, const BesierPointInput& inputPointB, Camera* camera,
                               float distance) {
    return {PreparePoint(inputPointA, camera, distance),
            PreparePoint(inputPointB, camera, distance),
            inputPointA,
            inputPointB,
            camera,
            distance};
}

BesierPoint PreparePoint(const BesierPointInput& input, Camera* camera, float distance) {
    const SceneObject* point = input.Point.Get();
    if (point == nullptr) {
        Log::Error("A flying reward's point has no object");
        return {};
    }
    const Canvas* canvas = input.Canvas.Get();
    Vec3 position = PositionOf(*point, canvas != nullptr);
    // Default control point, one unit above the end; it stays in use for a world object that has
    // no tangent object.
    Vec3 tangent = position + axis::Up;
    if (canvas != nullptr) {
        if (camera != nullptr) {
            // The pixel is replaced by a world point before the control point is taken from it, so
            // both are in world space. The control point lies along the camera's forward
            // direction, and the input's own tangent object is not consulted for an interface
            // element.
            position = UiSpaceToMainCameraSpace(camera, position, *canvas, distance);
            tangent = position + camera->GetTransform().Forward();
        }
    } else if (const SceneObject* tangentObject = input.Tangent.Get()) {
        tangent = tangentObject->GetTransform().Position();
    }
    return {position, tangent};
}

Vec3 UiSpaceToMainCameraSpace(Camera* camera, Vec3 point, const Canvas& canvas, float distanceFromCamera) {
    if (camera == nullptr) {
        Log::Error("Main Camera Not Assigned");
        return Vec3{0};
    }
    if (canvas.Mode() == CanvasMode::Screen) {
        return GetTargetPointUiOverlay(*camera, point, distanceFromCamera);
    }
    return Vec3{0};
}

Vec3 GetTargetPointUiOverlay(const Camera& camera, Vec3 point, float distanceFromCamera) {
    // The third component carries the depth, so the z of the incoming point is dropped.
    return screen_projection::ScreenToWorldPoint(camera, {point.x, point.y, distanceFromCamera});
}

Vec3 GetTargetPointUiCameraSpace(const Camera& camera, Vec3 point, const Camera& uiCamera, float distanceFromCamera) {
    // Only the pixel survives the first projection. A point seen at pixel (640, 360) and depth 2,
    // with a distance of 5, is unprojected by the other camera from (640, 360, 5).
    const Vec3 screen = screen_projection::WorldToScreenPoint(uiCamera, point);
    return screen_projection::ScreenToWorldPoint(camera, {screen.x, screen.y, distanceFromCamera});
}

}  // namespace rotfang::AtoBUtiles
