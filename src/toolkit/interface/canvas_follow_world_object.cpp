/*
 * Places an interface element at the projected screen point of a world object and shows or hides
 * it as that point enters or leaves the screen. Follow, or Awake with an authored target, leads to
 * InitializeCanvas, which finds the components and camera and switches the component on.
 * LateUpdate then repeats the move and the visibility decision until the target or camera is gone,
 * when it switches the component off.
 */
#include "toolkit/interface/canvas_follow_world_object.hpp"

#include "engine/render/camera.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "toolkit/core/safe_invoke.hpp"
#include "toolkit/interface/screen_projection.hpp"
#include "toolkit/interface/ui_util.hpp"

namespace rotfang {

// Shared by all followers and read in InitializeCanvas, so a replacement reaches a running
// follower at its next Follow.
Camera* (*CanvasFollowWorldObject::GetUiCamera)() = &screen_projection::MainCamera;

void CanvasFollowWorldObject::Describe(Fields<CanvasFollowWorldObject>& fields) {
    fields.Add("targetTransform", &CanvasFollowWorldObject::_targetTransform);
    fields.Add("screenBoundsOffset", &CanvasFollowWorldObject::_screenBoundsOffset);
    fields.Add("worldOffset", &CanvasFollowWorldObject::_worldOffset);
}

void CanvasFollowWorldObject::Awake() {
    if (_targetTransform) {
        InitializeCanvas();
    }
}

Transform* CanvasFollowWorldObject::TargetTransform() const {
    SceneObject* target = _targetTransform.Get();
    return target != nullptr ? &target->GetTransform() : nullptr;
}

void CanvasFollowWorldObject::Follow(Transform& target, Vec3 screenBoundsOffset, Vec3 worldOffset) {
    _targetTransform = target.GetSceneObject();
    _screenBoundsOffset = screenBoundsOffset;
    _worldOffset = worldOffset;
    // Comes last because it places the element at once from the target and offsets set above.
    InitializeCanvas();
}

void CanvasFollowWorldObject::StopFollow() {
    _targetTransform.Reset();
}

void CanvasFollowWorldObject::InitializeCanvas() {
    _canvasGroup = GetComponent<CanvasGroup>();
    _transform = GetComponent<RectTransform>();
    _camera = GetUiCamera != nullptr ? GetUiCamera() : nullptr;
    // Forced, so that the alpha and the listeners are set even when the state has not changed. It
    // needs the group, element and camera found above.
    DecideVisibility(true);
    // LateUpdate switches the component off after a stop, so following again has to switch it back
    // on.
    SetEnabled(true);
    if (_targetTransform && _camera) {
        MoveElement(GetFollowPosition());
    }
}

Vec3 CanvasFollowWorldObject::GetFollowPosition() const {
    const SceneObject* target = _targetTransform.Get();
    const Camera* camera = _camera.Get();
    if (target == nullptr || camera == nullptr) {
        return Vec3{0};
    }
    // The world offset is added before projection, so its size in pixels depends on the view; the
    // screen offset is added after it and stays constant. A projected point of (400, 300) with a
    // screen offset of (0, 20) gives (400, 320).
    const Vec3 screen =
        screen_projection::WorldToScreenPoint(*camera, target->GetTransform().Position() + _worldOffset);
    return {screen.x + _screenBoundsOffset.x, screen.y + _screenBoundsOffset.y, 0};
}

void CanvasFollowWorldObject::SetVisibility(bool isVisible) {
    if (CanvasGroup* group = _canvasGroup.Get()) {
        group->SetAlpha(isVisible ? 1.0f : 0.0f);
    }
}

void CanvasFollowWorldObject::LateUpdate() {
    if (!_targetTransform || !_camera) {
        SetEnabled(false);
        return;
    }
    // The move comes first because visibility is judged from where the element now stands, offsets
    // included.
    MoveElement(GetFollowPosition());
    DecideVisibility(false);
}

void CanvasFollowWorldObject::OnDestroy() {
    InternalOnDestroy();
    SafeInvoke(Destroyed, *this);
    Destroyed.Clear();
    IsInScreen.Clear();
}

void CanvasFollowWorldObject::DecideVisibility(bool first) {
    const Camera* camera = _camera.Get();
    const bool visible = camera != nullptr && UiUtil::IsScreenPointOnScreen(*camera, ElementPosition());
    if (visible != _lastOnScreenState || first) {
        SetVisibility(visible);
        // Raised before the state is stored, so a listener that reads LastOnScreenState here still
        // gets the previous value.
        SafeInvoke(IsInScreen, visible);
        _lastOnScreenState = visible;
    }
}

void CanvasFollowWorldObject::MoveElement(Vec3 screenPoint) {
    if (RectTransform* element = _transform.Get()) {
        UiUtil::PlaceElementAtScreenPoint(*element, {screenPoint.x, screenPoint.y});
    } else {
        // Without a rect transform the screen point is stored directly as the position, and
        // ElementPosition reads it back the same way.
        GetTransform().SetPosition(screenPoint);
    }
}

Vec3 CanvasFollowWorldObject::ElementPosition() const {
    if (const RectTransform* element = _transform.Get()) {
        const Vec2 point = UiUtil::ElementScreenPoint(*element);
        return {point.x, point.y, 0};
    }
    return GetTransform().Position();
}

}  // namespace rotfang
