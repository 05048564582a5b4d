/*
 * Turns a screen point into a world ray, casts it and reports the point or the object hit. The
 * overloads without a camera look up the main one and forward, giving zero or null when there is
 * none. The plain point query shares one static cache of the last hit and its frame; the other
 * queries cast each time. Object queries can first ask whether the interface has the pointer.
 */
#include "toolkit/physics/raycast_util.hpp"

#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/platform/input.hpp"
#include "engine/platform/viewport.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/ui_system.hpp"
#include "toolkit/interface/screen_projection.hpp"

namespace rotfang {

// Empty until the first hit, so the comparison with the current frame fails and the first call
// casts.
std::optional<std::int64_t> RaycastUtil::_lastFrame;
Vec3 RaycastUtil::_lastRaycast{0};

namespace {

Vec2 PointerPoint() {
    return Input::Current().PointerPosition();
}

bool Cast(const Camera& camera, Vec2 screenPoint, int mask, RaycastHit& hit) {
    const RaycastUtil::Ray ray = RaycastUtil::ScreenPointToRay(camera, screenPoint);
    return Physics::Raycast(ray.origin, ray.direction, hit, Physics::Infinity, mask);
}

}  // namespace

RaycastUtil::Ray RaycastUtil::ScreenPointToRay(const Camera& camera, Vec2 screenPoint) {
    // Dividing by the size in points gives a fraction of the screen, which is then scaled to
    // pixels, the unit the projection is given.
    const Vec2 pixel = screenPoint / ScreenPoints * screen_projection::ScreenPixels();
    const Vec3 nearPoint = screen_projection::ScreenToWorldPoint(camera, Vec3(pixel, camera.NearClip()));
    // A second point one unit deeper under the same pixel gives the direction, so the ray follows
    // the camera's own projection instead of assuming that rays fan out from its position.
    const Vec3 farPoint = screen_projection::ScreenToWorldPoint(camera, Vec3(pixel, camera.NearClip() + 1));
    return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

Vec3 RaycastUtil::GetMouseRaycastPoint(const Camera& camera, int specificMask) {
    const std::int64_t frame = GameTime().FrameCount();
    if (_lastFrame == frame) {
        return _lastRaycast;
    }
    RaycastHit hit;
    if (!Cast(camera, PointerPoint(), specificMask, hit)) {
        // A miss leaves the cache untouched, so a later call in the same frame casts again. Zero
        // can also be a real hit at the world origin.
        return Vec3(0);
    }
    _lastFrame = frame;
    _lastRaycast = hit.point;
    return hit.point;
}

Vec3 RaycastUtil::GetMouseRaycastPoint(int specificMask) {
    const Camera* camera = screen_projection::MainCamera();
    return camera != nullptr ? GetMouseRaycastPoint(*camera, specificMask) : Vec3(0);
}

Vec3 RaycastUtil::GetMouseRaycastPoint(int specificMask, SceneObject*& collidedObject, const Camera& camera,
                                       bool getWorldPoint) {
    // Cleared before anything can fail, so the caller never keeps an object from an earlier call.
    collidedObject = nullptr;
    RaycastHit hit;
    const int mask = specificMask == -1 ? Physics::AllLayers : specificMask;
    if (!Cast(camera, PointerPoint(), mask, hit) || hit.collider == nullptr) {
        return Vec3(0);
    }
    collidedObject = &hit.collider->GetSceneObject();
    if (getWorldPoint) {
        return hit.point;
    }
    // Colliders attached to a body are measured in the body's space. The object handed back is
    // still the collider's own, which may be a different one from the body's.
    const Transform& space = hit.rigidbody != nullptr ? hit.rigidbody->GetTransform() : hit.collider->GetTransform();
    return space.InverseTransformPoint(hit.point);
}

Vec3 RaycastUtil::GetMouseRaycastPoint(int specificMask, SceneObject*& collidedObject, bool getWorldPoint) {
    // Needed here as well, because without a main camera the overload that clears it is not
    // called.
    collidedObject = nullptr;
    const Camera* camera = screen_projection::MainCamera();
    return camera != nullptr ? GetMouseRaycastPoint(specificMask, collidedObject, *camera, getWorldPoint) : Vec3(0);
}

SceneObject* RaycastUtil::GetRaycastHitObject(Vec2 screenPosition, const Camera& camera, int specificMask,
                                              bool checkForUiBlock) {
    // Tests the live pointer and fingers, not `screenPosition`, so a query for another point is
    // also blocked while the pointer is on the interface. Running it first saves the cast.
    if (checkForUiBlock && IsPointerOverUiElement()) {
        return nullptr;
    }
    RaycastHit hit;
    if (!Cast(camera, screenPosition, specificMask, hit) || hit.collider == nullptr) {
        return nullptr;
    }
    return &hit.collider->GetSceneObject();
}

SceneObject* RaycastUtil::GetRaycastHitObject(Vec2 screenPosition, int specificMask, bool checkForUiBlock) {
    const Camera* camera = screen_projection::MainCamera();
    return camera != nullptr ? GetRaycastHitObject(screenPosition, *camera, specificMask, checkForUiBlock) : nullptr;
}

SceneObject* RaycastUtil::GetMouseRaycastHitObject(const Camera& camera, int specificMask, bool checkForUiBlock) {
    return GetRaycastHitObject(PointerPoint(), camera, specificMask, checkForUiBlock);
}

SceneObject* RaycastUtil::GetMouseRaycastHitObject(int specificMask, bool checkForUiBlock) {
    return GetRaycastHitObject(PointerPoint(), specificMask, checkForUiBlock);
}

bool RaycastUtil::IsPointerOverUiElement() {
    UiSystem* ui = UiSystem::Find();
    if (ui == nullptr) {
        return false;
    }
    const Input& input = Input::Current();
    // The mouse and the first finger are one pointer; a second finger counts while it is down.
    if (ui->IsOverInterface(input.PointerPosition())) {
        return true;
    }
    // Touches are counted from zero, so index 1 is the second finger. Its position matters only
    // while it is held.
    const Touch& second = input.GetTouch(1);
    if (second.held && ui->IsOverInterface(second.position)) {
        return true;
    }
    // Focus counts wherever the pointer is, so a focused element blocks picking across the whole
    // screen until it loses focus.
    return ui->Focused() != nullptr;
}

}  // namespace rotfang
