/*
 * Checks that the menus' warm-up reads pictures in idle time and stays quiet while a pointer is
 * held down. The fixture adds the interface system before the menus load and records frame events,
 * which the tests collect frame by frame as text.
 */
#include "menus/menu_warm_up.hpp"
#include "engine/core/frame_events.hpp"
#include "engine/ui/ui_system.hpp"
#include "tests/menus/menu_scene_fixture.hpp"

#include <gtest/gtest.h>

namespace rotfang {
namespace {

class MenuWarmUpTest : public test::MenuSceneTest {
protected:
    // The interface reads its pictures as it lays them out to be drawn.
    void AddSystems(Application& app) override {
        UiSystem& ui = app.AddSystem<UiSystem>();
        ui.SetScreenPixels(Vec2(540, 960));
        ui.Textures().SetRoot(FindAssetsFolder("").path);
    }
    void SetUp() override {
        // The base setup comes first because it loads the scene in which the warm-up is looked up.
        MenuSceneTest::SetUp();
        FrameEvents::SetRecording(true);
        warmUp = main->FindAll<MenuWarmUp>().front();
    }
    void TearDown() override {
        // The recording switch is static, so it is turned off here rather than left on for the
        // next test.
        FrameEvents::SetRecording(false);
        MenuSceneTest::TearDown();
    }
    /// Runs frames and tells the pictures made and assets read in them (without a renderer, only warm-ups
    /// read pictures).
    std::string Made(int frames) {
        std::string made;
        for (int i = 0; i < frames; ++i) {
            // Drops what was recorded earlier, so the second take holds this one frame's events.
            FrameEvents::Take();
            Frames(1);
            const FrameEvents::Tally tally = FrameEvents::Take();
            if (tally.Count(FrameEvents::Kind::PictureMade) > 0 || tally.Count(FrameEvents::Kind::AssetRead) > 0) {
                made += tally.Describe() + "\n";
            }
        }
        return made;
    }

    MenuWarmUp* warmUp = nullptr;
};

TEST_F(MenuWarmUpTest, LeftAloneTheMenusReadEveryPictureTheyNameAndNothingWhileThePlayerHoldsOn) {
    ASSERT_NE(warmUp, nullptr);
    Input::Current().PushPointer(PointerPhase::Down, {20, 20});
    EXPECT_EQ(Made(300), "") << "a held pointer keeps the warm-up waiting";
    EXPECT_FALSE(warmUp->Done());
    Input::Current().PushPointer(PointerPhase::Up, {20, 20});
    // Stops at 1200 frames, 20 seconds of game time, so a stuck warm-up fails the assertion below
    // instead of looping for ever.
    for (int i = 0; i < 1200 && !warmUp->Done(); ++i) {
        Frames(1);
    }
    ASSERT_TRUE(warmUp->Done());

    EXPECT_EQ(UiSystem::Find()->WarmPictures(), 0) << "every picture the menus name, the store's among them";
}

}  // namespace
}  // namespace rotfang
