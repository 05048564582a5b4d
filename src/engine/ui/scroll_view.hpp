#pragma once

#include "engine/core/event.hpp"
#include "engine/ui/pointer_handler.hpp"

namespace rotfang {

class RectTransform;

/// How a scroll view's content may leave its bounds: springing back, not at all, or freely.
enum class ScrollMovement : std::uint8_t { Elastic, Clamped, Unrestricted };

/// A window onto content larger than itself. Dragging moves the content; let go, it glides on and slows
/// (inertia), and content pulled past its edge stretches with resistance and springs back (elasticity). The
/// view is the element's own rectangle; `content` is a child placed in it (a mask on the view clips it).
/// It runs in real time, so lists scroll while game time stands still.
class ScrollView : public Component, public PointerHandler {
public:
    static void Describe(Fields<ScrollView>& fields);

    void Update() override;

    bool HandlesDrag() const override { return true; }
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

    Vec2 Velocity() const { return _velocity; }
    RectTransform* Content() const { return _content.Get(); }
    void SetContent(RectTransform* content) { _content = content; }
    void SetAxes(bool horizontal, bool vertical) {
        _horizontal = horizontal;
        _vertical = vertical;
    }
    void SetMovement(ScrollMovement movement) { _movement = movement; }
    /// 0 at the bottom (or left), 1 at the top (or right), for content larger than the view.
    float VerticalPosition() const;
    void SetVerticalPosition(float position);

    Event<Vec2> Scrolled;

private:
    /// How far the content must move to lie within its bounds, in the content's parent's units.
    Vec2 Overshoot(Vec2 anchoredPosition) const;
    Vec2 Rubber(Vec2 overshoot, Vec2 viewSize) const;
    void SetContentPosition(Vec2 position);
    Vec2 LocalScale() const;

    Ref<RectTransform> _content;
    bool _horizontal = false;
    bool _vertical = true;
    ScrollMovement _movement = ScrollMovement::Elastic;
    /// Seconds the spring back takes, roughly.
    float _elasticity = 0.1f;
    bool _inertia = true;
    /// The share of speed kept after one second of gliding.
    float _decelerationRate = 0.135f;

    bool _dragging = false;
    Vec2 _dragStartPointer{0};
    Vec2 _dragStartContent{0};
    Vec2 _previousPosition{0};
    Vec2 _velocity{0};
    Vec2 _springVelocity{0};
};

}  // namespace rotfang
