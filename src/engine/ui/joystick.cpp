/*
 * Turns one finger, or the keyboard when no finger holds the stick, into a direction. The first
 * finger down claims the stick and fixes its origin, drags set the axes from the distance to that
 * origin, and the end of the drag or disabling lets go. `_touch` decides who is in charge: at -1,
 * Update rewrites the axes from the keyboard.
 */
#include "engine/ui/joystick.hpp"

#include "engine/platform/input.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/rect_transform.hpp"

namespace rotfang {

void Joystick::Describe(Fields<Joystick>& fields) {
    fields.Add("background", &Joystick::_background);
    fields.Add("handle", &Joystick::_handle);
    fields.Add("radius", &Joystick::_radius);
    fields.Add("sensitivity", &Joystick::_sensitivity);
    fields.Add("hideWhenIdle", &Joystick::_hideWhenIdle);
}

void Joystick::Awake() {
    Release();
}

void Joystick::SetParts(RectTransform* background, RectTransform* handle) {
    _background = background;
    _handle = handle;
    Release();
}

float Joystick::Reach() const {
    // The floor of 1 keeps the divisions in OnDrag away from zero.
    return std::max(1.0f, _radius * (1.5f - Clamp01(_sensitivity)));
}

Vec2 Joystick::Local(Vec2 canvasPoint) const {
    const RectTransform* area = GetComponent<RectTransform>();
    return area != nullptr ? area->FromCanvas(canvasPoint) : canvasPoint;
}

void Joystick::OnPointerDown(const PointerEvent& event) {
    // Further fingers are ignored until the first one is released.
    if (_touch >= 0) {
        return;
    }
    _touch = event.touch;
    _origin = Local(event.position);
    if (_background) {
        // The background is a child of the area: its parent rectangle is the area's own.
        const RectTransform* area = GetComponent<RectTransform>();
        const Rect parent = area != nullptr ? area->LocalRect() : Rect{};
        _background->SetAnchors({0, 0}, {0, 0});
        // Shifts by the pivot's distance from the middle, so the background is centred on the
        // finger: a pivot of (0, 0) with size 100 takes off 50.
        _background->SetAnchoredPosition(_origin - parent.Min() +
                                         (_background->Pivot() - Vec2(0.5f)) * _background->SizeDelta());
        _background->GetSceneObject().SetActive(true);
    }
    _axes = Vec2(0);
}

void Joystick::OnDrag(const PointerEvent& event) {
    if (event.touch != _touch) {
        return;
    }
    const float reach = Reach();
    const Vec2 offset = ClampLength(Local(event.position) - _origin, reach);
    _axes = offset / reach;
    if (_handle) {
        // Stretches the travel back to the authored radius: with radius 70 and reach 35, a finger
        // 35 away moves the handle 70.
        _handle->SetAnchoredPosition(offset * (_radius / reach));
    }
}

void Joystick::OnEndDrag(const PointerEvent& event) {
    if (event.touch == _touch) {
        Release();
    }
}

void Joystick::OnDisable() {
    Release();
}

void Joystick::Release() {
    _touch = -1;
    _axes = Vec2(0);
    if (_handle) {
        _handle->SetAnchoredPosition(Vec2(0));
    }
    if (_background && _hideWhenIdle) {
        _background->GetSceneObject().SetActive(false);
    }
}

void Joystick::Update() {
    if (_touch >= 0) {
        return;
    }
    const Input* input = Application::Current().FindSystem<Input>();
    _axes = input != nullptr ? input->KeyboardMove() : Vec2(0);
    if (_handle) {
        _handle->SetAnchoredPosition(_axes * _radius);
    }
}

}  // namespace rotfang
