/*
 * Pointer handlers only record whether the press is held and inside; Update turns that state into
 * a tint and eases _squash towards 0 or 1, from which the scale follows. Clicks arrive separately
 * through OnPointerClick and raise the event before the authored calls.
 */
#include "engine/ui/button.hpp"

#include "engine/scene/application.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/graphic.hpp"

namespace rotfang {

void Button::Describe(Fields<Button>& fields) {
    fields.Add("interactable", &Button::_interactable);
    fields.Add("targetGraphic", &Button::_targetGraphic);
    fields.Add("normalColor", &Button::_normalColor);
    fields.Add("pressedColor", &Button::_pressedColor);
    fields.Add("disabledColor", &Button::_disabledColor);
    fields.Add("pressedScale", &Button::_pressedScale);
    fields.Add("squashTime", &Button::_squashTime);
    fields.Add("onClick", &Button::_onClick);
    fields.Method("Click", &Button::Click);
}

void Button::Awake() {
    ApplyLook();
}

Graphic* Button::Target() const {
    return _targetGraphic ? _targetGraphic.Get() : GetComponent<Graphic>();
}

void Button::ApplyLook() {
    if (Graphic* target = Target()) {
        target->SetTint(!_interactable ? _disabledColor : IsPressed() ? _pressedColor : _normalColor);
    }
}

void Button::Update() {
    ApplyLook();
    const float goal = IsPressed() && _interactable ? 1.0f : 0.0f;
    if (goal == 0 && _squash == 0) {
        return;  // at rest the scale is left alone, for tweens that pop the button
    }
    // At a squash time of 0.06 s, a frame of 0.015 s moves a quarter of the way. A time of zero
    // finishes in one frame.
    const float step = _squashTime > 0 ? GameTime().UnscaledDeltaTime() / _squashTime : 1.0f;
    _squash = MoveTowards(_squash, goal, step);
    // A pressed scale of 0.92 at half squash gives 1 - 0.08 * 0.5 = 0.96.
    const float scale = 1 + (_pressedScale - 1) * _squash;
    GetTransform().SetLocalScale({_restScale.x * scale, _restScale.y * scale, _restScale.z});
}

void Button::OnDisable() {
    _held = false;
    _inside = false;
    if (_squash > 0) {
        _squash = 0;
        GetTransform().SetLocalScale(_restScale);
    }
}

void Button::OnPointerDown(const PointerEvent& /*event*/) {
    if (!_interactable) {
        return;
    }
    // Recorded only at rest: a new press during the ease back would otherwise take a partly
    // squashed scale as the rest scale, shrinking the button with repeated taps.
    if (_squash == 0) {
        _restScale = GetTransform().LocalScale();
    }
    _held = true;
    _inside = true;
    ApplyLook();
}

void Button::OnPointerMove(const PointerEvent& /*event*/, bool inside) {
    _inside = inside;
}

void Button::OnPointerUp(const PointerEvent& /*event*/) {
    _held = false;
}

void Button::OnPointerClick(const PointerEvent& /*event*/) {
    if (_interactable) {
        Click();
    }
}

void Button::OnPressCancelled() {
    _held = false;
    _inside = false;
}

// Does not look at _interactable; that check is in OnPointerClick, so a direct call goes through
// on a disabled button too.
void Button::Click() {
    Clicked.Raise();
    _onClick.Invoke();
}

}  // namespace rotfang
