/*
 * Moves the content by changing its anchored position, from the pointer during a drag and from
 * Update otherwise. OnBeginDrag records where pointer and content started, OnDrag places the
 * content relative to that, and Update meanwhile measures the speed with which a glide starts
 * after OnEndDrag. Overshoot gives the correction back into the bounds that dragging, spring and
 * clamping share. Drags and Update write through SetContentPosition, which holds locked axes still
 * and raises Scrolled.
 */
#include "engine/ui/scroll_view.hpp"

#include "engine/scene/application.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/rect_transform.hpp"

#include <cmath>

namespace rotfang {

namespace {

/// Below this speed, in units a second, a glide stops.
constexpr float RestSpeed = 1;

/// A critically damped spring towards a target, as a step of `dt`.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps the division below finite when the elasticity is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    // Approximates e^-x. With a smooth time of 0.1 and dt of 0.05, x is 1 and decay about 0.368,
    // so a resting content 100 units away is still about 74 away after the step.
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    return target + (change + temp) * decay;
}

}  // namespace

void ScrollView::Describe(Fields<ScrollView>& fields) {
    fields.Required("content", &ScrollView::_content);
    fields.Add("horizontal", &ScrollView::_horizontal);
    fields.Add("vertical", &ScrollView::_vertical);
    fields.Add("movement", &ScrollView::_movement);
    fields.Add("elasticity", &ScrollView::_elasticity);
    fields.Add("inertia", &ScrollView::_inertia);
    fields.Bounded("decelerationRate", &ScrollView::_decelerationRate, 0.0f, 1.0f);
}

// Pointer positions come in canvas units; dividing by this scale turns their differences into the
// units of the anchored position.
Vec2 ScrollView::LocalScale() const {
    const RectTransform* view = GetComponent<RectTransform>();
    return view != nullptr ? view->CanvasScale() : Vec2(1);
}

// Zero on an axis means within bounds or locked. With a view from 0 to 100 and content from 10 to
// 310, the y offset is -10; with content from -220 to 80 it is 20.
Vec2 ScrollView::Overshoot(Vec2 anchoredPosition) const {
    if (!_content) {
        return Vec2(0);
    }
    const RectTransform& content = *_content;
    // The anchored position only shifts the rectangle, so a trial position is tested without
    // touching the content.
    const Vec2 shift = anchoredPosition - content.AnchoredPosition();
    Rect rect = content.Compute(content.ParentRect());
    rect.x += shift.x;
    rect.y += shift.y;
    const Rect view = content.ParentRect();
    Vec2 offset{0};
    // Content smaller than the view rests at its top (and left).
    if (rect.height <= view.height || rect.Max().y < view.Max().y) {
        offset.y = view.Max().y - rect.Max().y;
    } else if (rect.y > view.y) {
        offset.y = view.y - rect.y;
    }
    if (rect.width <= view.width || rect.x > view.x) {
        offset.x = view.x - rect.x;
    } else if (rect.Max().x < view.Max().x) {
        offset.x = view.Max().x - rect.Max().x;
    }
    if (!_horizontal) {
        offset.x = 0;
    }
    if (!_vertical) {
        offset.y = 0;
    }
    return offset;
}

// The result keeps the sign of the overshoot and approaches the view size without reaching it: 100
// units over in a view of 100 give about 35.5.
Vec2 ScrollView::Rubber(Vec2 overshoot, Vec2 viewSize) const {
    Vec2 result{0};
    for (int axis = 0; axis < 2; axis++) {
        const float size = std::max(viewSize[axis], 1.0f);
        const float over = overshoot[axis];
        result[axis] = (1 - 1 / (std::abs(over) * 0.55f / size + 1)) * size * (over < 0 ? -1.0f : 1.0f);
    }
    return result;
}

// Callers must have checked that the content is set. Scrolled is raised after the move, and not
// when the position stays the same.
void ScrollView::SetContentPosition(Vec2 position) {
    if (!_horizontal) {
        position.x = _content->AnchoredPosition().x;
    }
    if (!_vertical) {
        position.y = _content->AnchoredPosition().y;
    }
    if (position != _content->AnchoredPosition()) {
        _content->SetAnchoredPosition(position);
        Scrolled.Raise(position);
    }
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
    if (!_content) {
        return;
    }
    _dragging = true;
    // Taking hold of gliding content stops the glide.
    _velocity = Vec2(0);
    // From where the finger went down, so that the content keeps up with it however late the drag began.
    _dragStartPointer = event.pressPosition;
    _dragStartContent = _content->AnchoredPosition();
    _previousPosition = _dragStartContent;
}

void ScrollView::OnDrag(const PointerEvent& event) {
    if (!_dragging || !_content) {
        return;
    }
    const Vec2 scale = LocalScale();
    // Worked out from the start of the drag rather than the last frame, so that the resistance
    // below does not build up from frame to frame.
    Vec2 position = _dragStartContent + (event.position - _dragStartPointer) / scale;
    if (_movement != ScrollMovement::Unrestricted) {
        // Past the edge the content follows the finger less and less.
        const Vec2 over = Overshoot(position);
        const Vec2 view{_content->ParentRect().width, _content->ParentRect().height};
        // Adding the overshoot alone puts the content at the edge; subtracting its rubber version
        // lets it stand a little beyond. A pull of 100 past the edge of a 100-unit view shows as
        // about 35.5.
        position += _movement == ScrollMovement::Elastic ? over - Rubber(over, view) : over;
    }
    SetContentPosition(position);
}

void ScrollView::OnEndDrag(const PointerEvent& /*event*/) {
    _dragging = false;
}

void ScrollView::Update() {
    if (!_content) {
        return;
    }
    const float dt = GameTime().UnscaledDeltaTime();
    // The drag speed below divides by dt.
    if (dt <= 0) {
        return;
    }
    Vec2 position = _content->AnchoredPosition();
    if (_dragging) {
        const Vec2 measured = (position - _previousPosition) / dt;
        // Smooths the speed over several frames: at 60 frames a second each one moves it a sixth
        // of the way, and from 0.1 seconds up the measurement is taken whole. A finger that rests
        // before letting go lets the speed fade.
        _velocity = Lerp(_velocity, measured, std::min(1.0f, dt * 10));
        _previousPosition = position;
        return;
    }
    const Vec2 over = _movement == ScrollMovement::Unrestricted ? Vec2(0) : Overshoot(position);
    for (int axis = 0; axis < 2; axis++) {
        if (_movement == ScrollMovement::Elastic && over[axis] != 0) {
            // The spring takes over from the glide and keeps its own speed in _springVelocity.
            _velocity[axis] = 0;
            position[axis] =
                SmoothDamp(position[axis], position[axis] + over[axis], _springVelocity[axis], _elasticity, dt);
            // The spring only approaches the edge, so the last hundredth of a unit is closed in
            // one step to end the motion.
            if (std::abs(Overshoot(position)[axis]) < 0.01f) {
                position[axis] += Overshoot(position)[axis];
                _springVelocity[axis] = 0;
            }
        } else if (_inertia) {
            // The power of dt makes the slowdown independent of the frame rate: at 0.135, a speed
            // of 1000 is 135 after one second.
            _velocity[axis] *= std::pow(_decelerationRate, dt);
            if (std::abs(_velocity[axis]) < RestSpeed) {
                _velocity[axis] = 0;
            }
            position[axis] += _velocity[axis] * dt;
        } else {
            _velocity[axis] = 0;
        }
    }
    // Runs after the glide step, so that a glide cannot carry the content past its edge in this
    // frame.
    if (_movement == ScrollMovement::Clamped) {
        position += Overshoot(position);
    }
    _previousPosition = position;
    SetContentPosition(position);
}

float ScrollView::VerticalPosition() const {
    if (!_content) {
        return 0;
    }
    const Rect rect = _content->Compute(_content->ParentRect());
    const Rect view = _content->ParentRect();
    const float range = rect.height - view.height;
    // Content no taller than the view counts as being at the top.
    return range <= 0 ? 1.0f : Clamp01((view.y - rect.y) / range);
}

void ScrollView::SetVerticalPosition(float position) {
    if (!_content) {
        return;
    }
    const Rect rect = _content->Compute(_content->ParentRect());
    const Rect view = _content->ParentRect();
    const float range = std::max(0.0f, rect.height - view.height);
    // For content 300 high in a view of 100 at y 0, position 1 wants the bottom edge at -200,
    // which brings the tops level, and position 0 wants it at 0.
    const float wantedY = view.y - Clamp01(position) * range;
    Vec2 anchored = _content->AnchoredPosition();
    anchored.y += wantedY - rect.y;
    _content->SetAnchoredPosition(anchored);
    // Ends any glide, which would otherwise carry the content on from the new place.
    _velocity = Vec2(0);
}

}  // namespace rotfang
