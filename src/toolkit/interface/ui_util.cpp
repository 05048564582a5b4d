/*
 * Tests whether points are on screen and converts between an element's local offset and screen
 * pixels. Reading and placing are inverses built on the same steps: the pivot without offset, the
 * parent's canvas conversion and the canvas scale. A change to one direction needs the matching
 * change in the other.
 */
#include "toolkit/interface/ui_util.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"
#include "toolkit/interface/screen_projection.hpp"

namespace rotfang::UiUtil {

namespace {

/// Where the pivot sits in the parent's space without the transform's own offset.
Vec2 AnchoredPivot(const RectTransform& element) {
    const Rect rect = element.Compute(element.ParentRect());
    // A rect from (100, 200) sized 50 by 20 with its pivot at (0.5, 0.5) gives (125, 210).
    return rect.Min() + element.Pivot() * Vec2(rect.width, rect.height);
}

const RectTransform* ParentRect(const RectTransform& element) {
    const SceneObject* parent = element.GetSceneObject().Parent();
    // Null for a root object or a parent without a rect; callers then take the parent's space to
    // be the canvas itself.
    return parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
}

float CanvasScale(const RectTransform& element) {
    // The canvas may sit on any ancestor. With no canvas or no interface the scale is 1, so canvas
    // units count as pixels.
    const Canvas* canvas = element.GetSceneObject().GetComponentInParent<Canvas>();
    const UiSystem* ui = UiSystem::Find();
    if (canvas == nullptr || ui == nullptr) {
        return 1;
    }
    return canvas->ScaleFactor(ui->ScreenPixels());
}

}  // namespace

bool IsScreenPointOnScreen(const Camera& /*camera*/, Vec3 position) {
    // Every camera draws the whole screen.
    const Vec2 viewport = screen_projection::ScreenToViewportPoint({position.x, position.y});
    return IsOnScreen({viewport.x, viewport.y, position.z});
}

bool IsOnScreen(Vec3 viewportPosition) {
    // Only x and y decide; the depth in z plays no part.
    return viewportPosition.x > 0 && viewportPosition.x < 1 && viewportPosition.y > 0 && viewportPosition.y < 1;
}

Vec2 ElementScreenPoint(const RectTransform& element) {
    const Vec3 local = element.GetTransform().LocalPosition();
    const Vec2 inParent = AnchoredPivot(element) + Vec2(local.x, local.y);
    const RectTransform* parent = ParentRect(element);
    const Vec2 canvasPoint = parent != nullptr ? parent->ToCanvas(inParent) : inParent;
    return canvasPoint * CanvasScale(element);
}

void PlaceElementAtScreenPoint(RectTransform& element, Vec2 screenPixel) {
    // Undoes the canvas scale first: at a scale of 2, pixel (200, 100) is canvas point (100, 50).
    const Vec2 canvasPoint = screenPixel / CanvasScale(element);
    const RectTransform* parent = ParentRect(element);
    const Vec2 inParent = parent != nullptr ? parent->FromCanvas(canvasPoint) : canvasPoint;
    // The anchored pivot is where the element would sit with no offset, so the difference is the
    // whole new offset and replaces the old one rather than adding to it.
    const Vec2 offset = inParent - AnchoredPivot(element);
    Transform& transform = element.GetTransform();
    // The local z is kept, since a screen pixel says nothing about it.
    transform.SetLocalPosition({offset.x, offset.y, transform.LocalPosition().z});
}

}  // namespace rotfang::UiUtil
