/*
 * Turns waits and taps into frames of the session: a tap pushes pointer events into its input, and
 * the frames that follow let the game react. Taps on elements are aimed at their place on the
 * canvas, so whatever lies on top there may take them. Element lookups go to the active scene
 * anew.
 */
#include "tools/playtest/screen_hands.hpp"

#include "engine/scene/application.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"

#include <algorithm>
#include <vector>

namespace rotfang::playtest {

void ScreenHands::Seconds(float seconds) {
    // The division drops part frames, and zero or a negative time still plays one.
    Frames(std::max(1, static_cast<int>(seconds / PlaySession::FrameLength)));
}

bool ScreenHands::WaitUntil(const std::function<bool()>& condition, float timeout) {
    // The condition is tested before each frame, so one that already holds costs none. Frames that
    // the condition plays itself do not count towards the time-out.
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

bool ScreenHands::Press(const SceneObject* element) {
    // An element without a button passes this test and is tapped all the same.
    if (const Button* button = element != nullptr ? element->GetComponent<Button>() : nullptr;
        button != nullptr && !button->Interactable()) {
        return false;
    }
    return Tap(element);
}

SceneObject* ScreenHands::Find(const std::string& path) {
    Scene* scene = _session.App().Scenes().ActiveScene();
    return scene != nullptr ? scene->Find(path) : nullptr;
}

bool ScreenHands::Shown(const std::string& path) {
    const SceneObject* element = Find(path);
    return element != nullptr && element->ActiveInHierarchy();
}

void TakeSurvivors(ScreenHands& hands) {
    const SceneObject* grid = hands.Find("Popups/Planning/Picker/Grid");
    if (grid == nullptr) {
        return;
    }
    // Gathered before the first press, so that the frames a press plays cannot change the list
    // being walked.
    std::vector<const SceneObject*> cards;
    for (const auto& child : grid->Children()) {
        if (child->ActiveSelf()) {
            cards.push_back(child.get());
        }
    }
    for (const SceneObject* card : cards) {
        hands.Press(card);
        hands.Seconds(0.3f);
    }
}

}  // namespace rotfang::playtest
