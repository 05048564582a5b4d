/*
 * Turns anchors, pivot, position and size delta into rectangles, and maps points between an
 * element's space and canvas units. Compute works from the placement fields and the parent it is
 * given, while SetSize and FromCanvas rely on what SetLayout stored, so they follow the last
 * layout.
 */
#include "engine/ui/rect_transform.hpp"

namespace rotfang {

void RectTransform::Describe(Fields<RectTransform>& fields) {
    fields.Add("anchorMin", &RectTransform::_anchorMin);
    fields.Add("anchorMax", &RectTransform::_anchorMax);
    fields.Add("pivot", &RectTransform::_pivot);
    fields.Add("anchoredPosition", &RectTransform::_anchoredPosition);
    fields.Add("sizeDelta", &RectTransform::_sizeDelta);
}

// With a parent 200 wide at 0, anchors 0 and 1, pivot 0.5 and size delta -20, the width is 180 and
// the left edge 10.
Rect RectTransform::Compute(const Rect& parent) const {
    const Vec2 anchorLow = parent.Min() + _anchorMin * Vec2(parent.width, parent.height);
    const Vec2 anchorHigh = parent.Min() + _anchorMax * Vec2(parent.width, parent.height);
    const Vec2 size = anchorHigh - anchorLow + _sizeDelta;
    const Vec2 pivotAt = anchorLow + (anchorHigh - anchorLow) * _pivot + _anchoredPosition;
    const Vec2 min = pivotAt - size * _pivot;
    return {min.x, min.y, size.x, size.y};
}

void RectTransform::SetSize(Vec2 size) {
    const Vec2 anchorSpan = (_anchorMax - _anchorMin) * Vec2(_parentRect.width, _parentRect.height);
    _sizeDelta = size - anchorSpan;
}

Vec2 RectTransform::FromCanvas(Vec2 canvas) const {
    // A zero scale counts as 1 to avoid dividing by zero.
    const Vec2 scale{_canvasScale.x == 0 ? 1 : _canvasScale.x, _canvasScale.y == 0 ? 1 : _canvasScale.y};
    return (canvas - _canvasOffset) / scale;
}

void RectTransform::SetLayout(const Rect& parent, const Rect& rect, Vec2 canvasOffset, Vec2 canvasScale) {
    _parentRect = parent;
    _rect = rect;
    _canvasOffset = canvasOffset;
    _canvasScale = canvasScale;
    // ToCanvas needs the offset and scale stored above; a negative scale swaps the corners, hence
    // min and abs.
    const Vec2 min = ToCanvas(rect.Min());
    const Vec2 max = ToCanvas(rect.Max());
    _canvasRect = {std::min(min.x, max.x), std::min(min.y, max.y), std::abs(max.x - min.x), std::abs(max.y - min.y)};
}

}  // namespace rotfang
