#include "tools/playtest/screen_hands.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/ui/rect_transform.hpp"

#include <algorithm>

namespace rotfang::playtest {

void ScreenHands::Seconds(float seconds) {
    Frames(std::max(1, static_cast<int>(seconds / PlaySession::FrameLength)));
}

bool ScreenHands::WaitUntil(const std::function<bool()>& condition, float timeout) {
    for (float waited = 0; waited < timeout; waited += PlaySession::FrameLength) {
        if (condition()) {
            return true;
        }
        Frames(1);
    }
    return condition();
}

void ScreenHands::TapAt(Vec2 point) {
    _session.GetInput().PushPointer(PointerPhase::Down, point);
    Frames(1);
    _session.GetInput().PushPointer(PointerPhase::Up, point);
    Frames(2);
}

bool ScreenHands::Tap(const SceneObject* element) {
    const RectTransform* rect = element != nullptr ? element->GetComponent<RectTransform>() : nullptr;
    if (rect == nullptr || !element->ActiveInHierarchy()) {
        return false;
    }
    const Rect at = rect->CanvasRect();
    TapAt({at.x + at.width / 2, at.y + at.height / 2});
    return true;
}

}  // namespace rotfang::playtest
