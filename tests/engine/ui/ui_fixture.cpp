/*
 * Sets up input, the interface and one canvas for the tests, and wraps element creation and
 * pointer steps in short calls.
 */
#include "tests/engine/ui/ui_fixture.hpp"

namespace rotfang::test {

void UiTest::SetUp() {
    EngineTest::SetUp();
    input = &App().AddSystem<Input>();
    ui = &App().AddSystem<UiSystem>();
    canvasObject = &TestScene().CreateObject("Canvas");
    canvasObject->AddComponent<RectTransform>();
    canvas = &canvasObject->AddComponent<Canvas>();
}

SceneObject& UiTest::Element(SceneObject& parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax,
                             Vec2 position, Vec2 sizeDelta) {
    // The parent takes ownership; the caller gets a plain reference.
    SceneObject& object = parent.AdoptChild(std::make_unique<SceneObject>(name));
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetAnchoredPosition(position);
    // With equal anchors this is the size itself. With anchors apart it is added to the span
    // between them, as in 540 - 20 = 520.
    rect.SetSizeDelta(sizeDelta);
    return object;
}

SceneObject& UiTest::Box(SceneObject& parent, const std::string& name, Vec2 centre, Vec2 size) {
    SceneObject& object = Element(parent, name, {0, 0}, {0, 0}, centre, size);
    object.AddComponent<Image>();
    return object;
}

void UiTest::Down(Vec2 points, int touch) {
    input->PushPointer(PointerPhase::Down, points, touch);
    Frames(1);
}

void UiTest::MoveTo(Vec2 points, int touch) {
    input->PushPointer(PointerPhase::Move, points, touch);
    Frames(1);
}

void UiTest::Up(Vec2 points, int touch) {
    input->PushPointer(PointerPhase::Up, points, touch);
    Frames(1);
}

void UiTest::Drag(Vec2 from, Vec2 to, int steps) {
    Down(from);
    // From x 0 to 100 in 4 steps this moves to 25, 50, 75 and 100. Zero steps leave just the
    // press.
    for (int i = 1; i <= steps; i++) {
        MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    }
}

}  // namespace rotfang::test
