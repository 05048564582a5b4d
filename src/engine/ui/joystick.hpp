#pragma once

#include "engine/ui/pointer_handler.hpp"

namespace rotfang {

class RectTransform;

/// The floating movement stick: it appears where a finger goes down in its area, its handle follows the
/// finger up to a radius, and it hides again when the finger lifts. The axes are x right and y up, of length
/// up to 1. With no finger on it, WASD and the arrows drive it. Sensitivity (0 to 1) shortens the reach: at
/// 0.5 the handle's full travel is the authored radius, at 1 half of it, at 0 one and a half times.
class Joystick : public Component, public PointerHandler {
public:
    static void Describe(Fields<Joystick>& fields);

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    bool HandlesDrag() const override { return true; }
    void OnPointerDown(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& /*event*/) override {}
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

    Vec2 Direction() const { return _axes; }
    float Horizontal() const { return _axes.x; }
    float Vertical() const { return _axes.y; }
    bool IsHeld() const { return _touch >= 0; }
    float Sensitivity() const { return _sensitivity; }
    void SetSensitivity(float sensitivity) { _sensitivity = sensitivity; }
    /// The handle's travel in canvas units after sensitivity.
    float Reach() const;
    void SetParts(RectTransform* background, RectTransform* handle);
    void SetRadius(float radius) { _radius = radius; }

private:
    void Release();
    Vec2 Local(Vec2 canvasPoint) const;

    Ref<RectTransform> _background;
    Ref<RectTransform> _handle;
    float _radius = 70;
    float _sensitivity = 0.5f;
    bool _hideWhenIdle = true;

    int _touch = -1;
    Vec2 _origin{0};
    Vec2 _axes{0};
};

}  // namespace rotfang
