#pragma once

#include "engine/core/event.hpp"
#include "engine/scene/call_list.hpp"
#include "engine/ui/pointer_handler.hpp"

namespace rotfang {

class SceneObject;

/// An on-off switch: a tap flips it, its mark object shows while it is on, and `ValueChanged` tells the new
/// value (after which its authored `onValueChanged` calls run). Setting the value from code notifies the same
/// way unless told not to.
class Toggle : public Component, public PointerHandler {
public:
    static void Describe(Fields<Toggle>& fields);

    void Awake() override;

    void OnPointerClick(const PointerEvent& event) override;

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value) { _interactable = value; }
    void SetMarks(SceneObject* on, SceneObject* off);

    Event<bool> ValueChanged;

private:
    void Show();

    bool _isOn = false;
    bool _interactable = true;
    Ref<SceneObject> _mark;
    /// Shown while off, for switches that show both states.
    Ref<SceneObject> _offMark;
    CallList _onValueChanged;
};

}  // namespace rotfang
