#pragma once

#include "engine/core/event.hpp"
#include "engine/scene/call_list.hpp"
#include "engine/ui/pointer_handler.hpp"

namespace rotfang {

class Graphic;

/// A tap target with a pressed look: while held over it, it squashes and darkens; released over it, it
/// raises `Clicked` and makes its authored `onClick` calls. Sliding off lifts the press, and a release
/// off it does nothing. A button that is not interactable shows its disabled colour and takes no taps.
/// The squash runs in real time, so buttons respond while game time stands still.
class Button : public Component, public PointerHandler {
public:
    static void Describe(Fields<Button>& fields);

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerMove(const PointerEvent& event, bool inside) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;
    void OnPressCancelled() override;

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value) { _interactable = value; }
    bool IsPressed() const { return _held && _inside; }
    /// Taps it as a person would have: the click's calls and event, without the pointer.
    void Click();

    Event<> Clicked;

private:
    Graphic* Target() const;
    void ApplyLook();

    bool _interactable = true;
    Ref<Graphic> _targetGraphic;
    Color _normalColor = Color::White;
    Color _pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color _disabledColor{0.6f, 0.6f, 0.6f, 0.8f};
    float _pressedScale = 0.92f;
    /// Seconds the squash takes to settle.
    float _squashTime = 0.06f;
    CallList _onClick;

    bool _held = false;
    bool _inside = false;
    float _squash = 0;   ///< 0 at rest, 1 fully pressed.
    Vec3 _restScale{1};  ///< The scale when the press began.
};

}  // namespace rotfang
