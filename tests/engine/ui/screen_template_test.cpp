/*
 * Writes screen templates as text, instantiates them and runs frames, so that authored fields,
 * layout, drawing and button calls are tested together. RegisterTypes makes the component names
 * used in a template known, and Tally records that a button's call arrived. Pointer positions are
 * worked from a 540 by 960 canvas.
 */
#include "engine/platform/input.hpp"
#include "engine/scene/component_types.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/ui_types.hpp"
#include "tests/support/content_fixture.hpp"

namespace rotfang {
namespace {

/// Counts the calls a screen's buttons make.
class Tally : public Component {
public:
    // The onClick entry finds the method by this string, so the two have to match.
    static void Describe(Fields<Tally>& fields) { fields.Method("Add", &Tally::Add); }
    void Add() { count++; }
    int count = 0;
};

class ScreenTemplateTest : public test::ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        input = &App().AddSystem<Input>();
        ui = &App().AddSystem<UiSystem>();
    }
    void RegisterTypes(TypeRegistry& types) override {
        RegisterUiTypes(types);
        // Templates refer to the component by this name under their components key.
        RegisterComponent<Tally>(types, "Tally");
    }

    Input* input = nullptr;
    UiSystem* ui = nullptr;
};

TEST_F(ScreenTemplateTest, AnAuthoredScreenLaysOutAndItsButtonMakesItsWiredCall) {
    Write("Screens/Pause", R"(
components:
  RectTransform: {anchorMin: [0, 0], anchorMax: [1, 1], sizeDelta: [0, 0]}
  Canvas: {sortOrder: 5}
  Tally: {}
children:
  Panel:
    components:
      RectTransform: {sizeDelta: [400, 300]}
      Image: {color: "#40389A"}
    children:
      Title:
        components:
          RectTransform: {anchorMin: [0, 1], anchorMax: [1, 1], anchoredPosition: [0, -40], sizeDelta: [0, 60]}
          Label: {text: Paused, fontSize: 36, raycastTarget: false}
      Resume:
        components:
          RectTransform: {anchorMin: [0.5, 0], anchorMax: [0.5, 0], anchoredPosition: [0, 60], sizeDelta: [260, 80]}
          Image: {color: "#FFC629"}
          Button:
            onClick: [{target: ../.., call: Add}]
)");
    SceneObject& screen = Content().Instantiate("Screens/Pause");
    Frames(1);
    EXPECT_EQ(screen.Find("Panel/Title")->GetComponent<Label>()->Text(), "Paused");
    // The two images give two quads, so more than two means the title's glyphs were drawn as well.
    EXPECT_GT(ui->DrawList().QuadCount(), 2u);

    // The panel's bottom edge is at 480 - 150 = 330 and Resume is anchored 60 above it, at y 390.
    // From Resume, ../.. climbs past Panel to the root that holds Tally.
    input->PushPointer(PointerPhase::Down, {270, 390});
    Frames(1);
    input->PushPointer(PointerPhase::Up, {270, 390});
    Frames(1);
    EXPECT_EQ(screen.GetComponent<Tally>()->count, 1);
}

TEST_F(ScreenTemplateTest, AMisspelledFieldIsAFaultOfTheFile) {
    Write("Screens/Broken", R"(
components:
  RectTransform: {anchorMin: [0, 0]}
  Canvas: {sortOrdr: 5}
)");
    // The fault comes up on instantiation, not on writing: an unknown key throws instead of being
    // ignored.
    EXPECT_THROW(Content().Instantiate("Screens/Broken"), std::exception);
}

}  // namespace
}  // namespace rotfang
