#pragma once

#include "engine/core/event.hpp"
#include "engine/ui/pointer_handler.hpp"

namespace rotfang {

class RectTransform;

enum class SliderDirection : std::uint8_t { LeftToRight, BottomToTop };

/// A value between a minimum and a maximum, set by pressing or dragging along the element. The fill's far
/// anchor and the handle's anchors follow the value.
class Slider : public Component, public PointerHandler {
public:
    static void Describe(Fields<Slider>& fields);

    void Awake() override;

    bool HandlesDrag() const override { return true; }
    void OnBeginDrag(const PointerEvent& event) override { SetFromPointer(event); }
    void OnDrag(const PointerEvent& event) override { SetFromPointer(event); }

    float Value() const { return _value; }
    /// Clamped to the range (and rounded for whole numbers); notifies when it changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float NormalizedValue() const;
    void SetRange(float min, float max) {
        _min = min;
        _max = max;
    }

    void SetParts(RectTransform* fill, RectTransform* handle);

    Event<float> ValueChanged;

private:
    float Constrain(float value) const;
    void SetFromPointer(const PointerEvent& event);
    void Show();

    float _min = 0;
    float _max = 1;
    float _value = 0;
    bool _wholeNumbers = false;
    bool _interactable = true;
    SliderDirection _direction = SliderDirection::LeftToRight;
    Ref<RectTransform> _fill;
    Ref<RectTransform> _handle;
};

}  // namespace rotfang
