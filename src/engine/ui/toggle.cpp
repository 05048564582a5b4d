/*
 * Keeps the two mark objects in step with the on-off value and reports changes. A tap and
 * `SetIsOn` share one path, which ends early when the value is unchanged.
 */
#include "engine/ui/toggle.hpp"

#include "engine/scene/scene_object.hpp"

namespace rotfang {

void Toggle::Describe(Fields<Toggle>& fields) {
    fields.Add("isOn", &Toggle::_isOn);
    fields.Add("interactable", &Toggle::_interactable);
    fields.Add("mark", &Toggle::_mark);
    fields.Add("offMark", &Toggle::_offMark);
    fields.Add("onValueChanged", &Toggle::_onValueChanged);
}

void Toggle::Awake() {
    Show();
}

void Toggle::SetMarks(SceneObject* on, SceneObject* off) {
    _mark = on;
    _offMark = off;
    Show();
}

void Toggle::Show() {
    if (_mark) {
        _mark->SetActive(_isOn);
    }
    if (_offMark) {
        _offMark->SetActive(!_isOn);
    }
}

void Toggle::OnPointerClick(const PointerEvent& /*event*/) {
    if (_interactable) {
        SetIsOn(!_isOn);
    }
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    _isOn = on;
    Show();
}

void Toggle::SetIsOn(bool on) {
    if (on == _isOn) {
        return;
    }
    // The value and marks are settled before anyone is told, so a listener that reads `IsOn` sees
    // the new value.
    SetIsOnWithoutNotify(on);
    ValueChanged.Raise(on);
    _onValueChanged.Invoke();
}

}  // namespace rotfang
