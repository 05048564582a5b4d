/*
 * Turns a wanted direction into pointer events on the joystick, at most one a call: a press first,
 * then moves measured from the pressed point.
 */
#include "tools/playtest/stick_thumb.hpp"

#include "engine/platform/input.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/joystick.hpp"
#include "engine/ui/rect_transform.hpp"

namespace rotfang::playtest {

void StickThumb::Hold(const Joystick& stick, Vec2 direction) {
    if (!stick.Enabled() || !stick.GetSceneObject().ActiveInHierarchy()) {
        Lift();
        return;
    }
    if (_down && !stick.IsHeld()) {
        // Up now, down again next frame.
        Lift();
        return;
    }
    if (!_down) {
        const RectTransform* area = stick.GetSceneObject().GetComponent<RectTransform>();
        if (area == nullptr) {
            return;
        }
        const Rect rect = area->CanvasRect();
        // Halfway across the area and three tenths along its height: an area at (0, 0) of 540x400
        // is pressed at (270, 120).
        _origin = {rect.x + rect.width * 0.5f, rect.y + rect.height * 0.3f};
        _input.PushPointer(PointerPhase::Down, _origin);
        _down = true;
        return;
    }
    // The whole offset from the press, not a step since the last move.
    _input.PushPointer(PointerPhase::Move, _origin + direction * stick.Reach());
}

void StickThumb::Lift() {
    if (_down) {
        _input.PushPointer(PointerPhase::Up, _origin);
        _down = false;
    }
}

}  // namespace rotfang::playtest
