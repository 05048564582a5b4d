#pragma once

#include "engine/content/fields.hpp"
#include "engine/scene/component.hpp"

namespace rotfang {

/// Where an interface element lies inside its parent's rectangle: anchors pick a part of the parent (0 to 1
/// on each axis), the pivot a point of the element, and the anchored position and size delta place it from
/// there, in canvas units. The object's own transform adds its local x and y as an offset and scales the
/// element about its pivot, so that tweens of position and scale move interface elements too.
///
/// The interface lays out every canvas each frame; `Rect` is then the element's rectangle in its parent's
/// space, and `CanvasRect` the same with every scale and offset above it applied.
class RectTransform : public Component {
public:
    static void Describe(Fields<RectTransform>& fields);

    Vec2 AnchorMin() const { return _anchorMin; }
    Vec2 AnchorMax() const { return _anchorMax; }
    Vec2 Pivot() const { return _pivot; }
    Vec2 AnchoredPosition() const { return _anchoredPosition; }
    Vec2 SizeDelta() const { return _sizeDelta; }
    void SetAnchorMax(Vec2 value) { _anchorMax = value; }
    void SetAnchors(Vec2 min, Vec2 max) {
        _anchorMin = min;
        _anchorMax = max;
    }
    void SetPivot(Vec2 value) { _pivot = value; }
    void SetAnchoredPosition(Vec2 value) { _anchoredPosition = value; }
    void SetSizeDelta(Vec2 value) { _sizeDelta = value; }
    /// Sets the size delta so that the element has this size in its parent's rectangle of the last layout.
    void SetSize(Vec2 size);

    /// Computes the rectangle inside a parent rectangle (both in the parent's space).
    Rect Compute(const Rect& parent) const;

    const Rect& LocalRect() const { return _rect; }
    /// In canvas units from the canvas's lower left.
    const Rect& CanvasRect() const { return _canvasRect; }
    /// Canvas units of this element's space per canvas unit, from every scale above and on it.
    Vec2 CanvasScale() const { return _canvasScale; }
    /// The parent rectangle this element was last laid out in.
    const Rect& ParentRect() const { return _parentRect; }
    /// A point of this element's space in canvas units, and back.
    Vec2 ToCanvas(Vec2 local) const { return _canvasOffset + _canvasScale * local; }
    Vec2 FromCanvas(Vec2 canvas) const;

    /// Whether the canvas point lies on the element.
    bool Contains(Vec2 canvasPoint) const { return _canvasRect.Contains(canvasPoint); }

    /// Set by the layout pass.
    void SetLayout(const Rect& parent, const Rect& rect, Vec2 canvasOffset, Vec2 canvasScale);

private:
    Vec2 _anchorMin{0.5f};
    Vec2 _anchorMax{0.5f};
    Vec2 _pivot{0.5f};
    Vec2 _anchoredPosition{0};
    Vec2 _sizeDelta{100};

    Rect _parentRect;
    Rect _rect;
    Rect _canvasRect;
    Vec2 _canvasOffset{0};
    Vec2 _canvasScale{1};
};

}  // namespace rotfang
