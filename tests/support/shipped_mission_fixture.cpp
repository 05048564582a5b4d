/*
 * Plays the shipped mission scene through simulated taps. SetUp() installs the settings store and
 * the game's systems, then StartMission() chooses the mission, loads the scene and answers its
 * weapon picker.
 */
#include "tests/support/shipped_mission_fixture.hpp"

#include "engine/platform/input.hpp"
#include "engine/scene/application.hpp"
#include "engine/ui/rect_transform.hpp"
#include "mission_ui/interface/game_ui_controller.hpp"
#include "mission_ui/pickers/picker_button.hpp"
#include "mission_ui/pickers/pickers.hpp"
#include "missions/mission_controller.hpp"
#include "tests/support/shipped_game.hpp"
#include "toolkit/settings/player_prefs.hpp"

#include <gtest/gtest.h>

namespace rotfang::test {

void ShippedMissionTest::SetUp() {
    EngineTest::SetUp();
    PlayerPrefs::Use(store);
    content = &AddShippedGame(App());
    UseShippedScene(App(), *content, "Scenes/Mission");
}

void ShippedMissionTest::TearDown() {
    // The choice is static and would otherwise carry over into the next test.
    MissionController::ChooseMission(-1, -1);
    EngineTest::TearDown();
}

void ShippedMissionTest::StartMission(int boss) {
    MissionController::ChooseMission(1, boss);
    App().Scenes().LoadSceneNow(0);
    Frames(2);
    // A failed ASSERT leaves this method but not the calling test.
    ASSERT_NE(MissionController::UnsafeInstance(), nullptr);
    ASSERT_TRUE(AnswerPicker(GameUiController::Instance()->WeaponPicker())) << "the mission opens on its weapon";
}

bool ShippedMissionTest::AnswerPicker(BasePickerScreen* picker) {
    // Waits up to 600 frames, ten seconds at the default length, for a picker that shows and has
    // stopped spinning.
    for (int frame = 0; frame < 600 && !(picker->IsShowing() && !picker->AnyReelSpinning()); ++frame) {
        Frames(1);
    }
    if (!picker->IsShowing()) {
        return false;
    }
    TapElement(picker->Buttons()[0]->GetSceneObject());
    return !picker->IsOpen();
}

void ShippedMissionTest::TapElement(const SceneObject& element) {
    const Rect rect = element.GetComponent<RectTransform>()->CanvasRect();
    // With x = 100 and width = 40 the tap lands at 120.
    const Vec2 point{rect.x + rect.width / 2, rect.y + rect.height / 2};
    Input::Current().PushPointer(PointerPhase::Down, point);
    // Press and release fall in separate frames, so the interface handles one before the other.
    Frames(1);
    Input::Current().PushPointer(PointerPhase::Up, point);
    Frames(1);
}

}  // namespace rotfang::test
