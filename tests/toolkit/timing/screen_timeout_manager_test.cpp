/*
 * Checks that the screen is kept awake while the player is active, and that the system's own sleep
 * setting applies again after about a minute without a touch. The tests step time in quarter
 * seconds and read the shared ScreenSleep state after each stretch. A touch or a resume from pause
 * takes the screen back, and a second keeper gives way to the first.
 */
#include "toolkit/timing/screen_timeout_manager.hpp"
#include "engine/platform/input.hpp"
#include "engine/scene/scene_object.hpp"
#include "tests/support/engine_fixture.hpp"

namespace rotfang {
namespace {

class ScreenTimeoutManagerTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        input = &App().AddSystem<Input>();
        manager = &TestScene().CreateObject("Keeper").AddComponent<ScreenTimeoutManager>();
    }

    // Press and release go into separate frames, so the release is not handled in the same frame
    // as the press.
    void Touch() {
        input->PushPointer(PointerPhase::Down, {10, 10});
        Frames(1);
        input->PushPointer(PointerPhase::Up, {10, 10});
        Frames(1);
    }

    Input* input = nullptr;
    ScreenTimeoutManager* manager = nullptr;
};

TEST_F(ScreenTimeoutManagerTest, AMinuteWithoutATouchHandsSleepBackAndATouchTakesItAgain) {
    EXPECT_EQ(ScreenSleep::Current(), ScreenSleep::NeverSleep);
    Seconds(59, 0.25f);
    EXPECT_EQ(ScreenSleep::Current(), ScreenSleep::NeverSleep);
    // Brings the idle time to 60.25 seconds, one step past the minute, so the check does not hang
    // on rounding at exactly 60.
    Seconds(1.25f, 0.25f);
    EXPECT_EQ(ScreenSleep::Current(), ScreenSleep::SystemSetting);

    Touch();
    EXPECT_EQ(ScreenSleep::Current(), ScreenSleep::NeverSleep);
    Seconds(59, 0.25f);
    EXPECT_EQ(ScreenSleep::Current(), ScreenSleep::NeverSleep);
    Seconds(1.25f, 0.25f);
    EXPECT_EQ(ScreenSleep::Current(), ScreenSleep::SystemSetting);
}

TEST_F(ScreenTimeoutManagerTest, IdlenessDoesNotRunOutAtTimeScaleZeroAndAResumeWakesTheScreen) {
    // Two minutes at time scale 0 do not count as idle time; the 61 seconds that follow at scale 1
    // do.
    App().GetTime().SetTimeScale(0);
    Seconds(120, 0.25f);
    EXPECT_EQ(ScreenSleep::Current(), ScreenSleep::NeverSleep);

    App().GetTime().SetTimeScale(1);
    Seconds(61, 0.25f);
    EXPECT_EQ(ScreenSleep::Current(), ScreenSleep::SystemSetting);
    // No touch is sent here, so the resume alone must wake the screen.
    App().SetPaused(true);
    App().SetPaused(false);
    EXPECT_EQ(ScreenSleep::Current(), ScreenSleep::NeverSleep);
}

TEST_F(ScreenTimeoutManagerTest, ASecondKeeperRemovesItsWholeObject) {
    SceneObject& second = TestScene().CreateObject("Second");
    // A Ref tests false once its object is destroyed, whereas the plain reference must not be used
    // after the next frame.
    const Ref<SceneObject> secondRef = &second;
    second.AddComponent<ScreenTimeoutManager>();
    Frames(1);
    EXPECT_FALSE(secondRef);
    EXPECT_FALSE(manager->IsDestroyed());
}

}  // namespace
}  // namespace rotfang
