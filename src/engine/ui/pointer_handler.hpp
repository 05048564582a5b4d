#pragma once

#include "engine/content/fields.hpp"
#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace rotfang {

/// A press as an interface element sees it; positions in canvas units of the element's canvas.
struct PointerEvent {
    int touch = 0;
    Vec2 position{0};
    Vec2 pressPosition{0};
    Vec2 delta{0};
};

/// What an interface component implements to take presses. The interface finds, for a press, the nearest
/// component on the hit element or above it that takes presses, and the nearest that takes drags; a press
/// whose pointer moves further than a few units becomes the drag's, and the press is then cancelled.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    virtual void OnPointerDown(const PointerEvent& /*event*/) {}
    /// Each frame while held; `inside` tells whether the pointer is still over this element.
    virtual void OnPointerMove(const PointerEvent& /*event*/, bool /*inside*/) {}
    virtual void OnPointerUp(const PointerEvent& /*event*/) {}
    /// Released over the element it went down on.
    virtual void OnPointerClick(const PointerEvent& /*event*/) {}
    /// The press became another element's drag.
    virtual void OnPressCancelled() {}

    /// Whether this element takes drags. One that takes both presses and drags drags from the first frame.
    virtual bool HandlesDrag() const { return false; }
    virtual void OnBeginDrag(const PointerEvent& /*event*/) {}
    virtual void OnDrag(const PointerEvent& /*event*/) {}
    virtual void OnEndDrag(const PointerEvent& /*event*/) {}
};

}  // namespace rotfang
