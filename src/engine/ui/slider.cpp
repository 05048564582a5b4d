/*
 * Keeps a value within a range and mirrors it in the anchors of a fill and a handle. Drag events
 * go through SetFromPointer to SetValue, which constrains the value, updates the parts and then
 * notifies. Awake and SetParts refresh the parts without raising ValueChanged.
 */
#include "engine/ui/slider.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/ui/rect_transform.hpp"

namespace rotfang {

void Slider::Describe(Fields<Slider>& fields) {
    fields.Add("min", &Slider::_min);
    fields.Add("max", &Slider::_max);
    fields.Add("value", &Slider::_value);
    fields.Add("wholeNumbers", &Slider::_wholeNumbers);
    fields.Add("interactable", &Slider::_interactable);
    fields.Add("direction", &Slider::_direction);
    fields.Add("fill", &Slider::_fill);
    fields.Add("handle", &Slider::_handle);
}

void Slider::Awake() {
    _value = Constrain(_value);
    Show();
}

void Slider::SetParts(RectTransform* fill, RectTransform* handle) {
    _fill = fill;
    _handle = handle;
    Show();
}

// Accepts a range whose minimum is above its maximum, which std::clamp would not.
float Slider::Constrain(float value) const {
    const float low = std::min(_min, _max);
    const float high = std::max(_min, _max);
    value = std::clamp(value, low, high);
    return _wholeNumbers ? std::round(value) : value;
}

float Slider::NormalizedValue() const {
    // An empty range gives 0 instead of dividing by zero. A reversed one works: from 10 to 0, the
    // value 7.5 gives 0.25.
    return _max == _min ? 0.0f : Clamp01((_value - _min) / (_max - _min));
}

void Slider::SetValueWithoutNotify(float value) {
    _value = Constrain(value);
    Show();
}

void Slider::SetValue(float value) {
    const float before = _value;
    SetValueWithoutNotify(value);
    // Compares the constrained value, so setting 2.3 on a whole-number slider already at 2 raises
    // nothing.
    if (_value != before) {
        ValueChanged.Raise(_value);
    }
}

void Slider::SetFromPointer(const PointerEvent& event) {
    const RectTransform* rect = GetComponent<RectTransform>();
    if (!_interactable || rect == nullptr) {
        return;
    }
    const Rect area = rect->CanvasRect();
    const float t = _direction == SliderDirection::LeftToRight
                        ? (event.position.x - area.x) / std::max(area.width, 1e-6f)
                        : (event.position.y - area.y) / std::max(area.height, 1e-6f);
    // A drag may leave the element, so the share is clamped to the ends.
    SetValue(_min + (_max - _min) * Clamp01(t));
}

// Changes anchors along the slider's axis alone; the other axis keeps its own.
void Slider::Show() {
    const float t = NormalizedValue();
    const int axis = _direction == SliderDirection::LeftToRight ? 0 : 1;
    if (_fill) {
        Vec2 max = _fill->AnchorMax();
        max[axis] = t;
        _fill->SetAnchorMax(max);
    }
    if (_handle) {
        Vec2 min = _handle->AnchorMin();
        Vec2 max = _handle->AnchorMax();
        min[axis] = t;
        max[axis] = t;
        _handle->SetAnchors(min, max);
    }
}

}  // namespace rotfang
