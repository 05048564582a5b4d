/*
 * Checks how FreezeFrameFxController stops game time and brings it back when units it watches are
 * hurt or killed. An enemy's death holds the scale at 0 and then releases it, while the player's
 * hits and death ramp it from 0 up to 1 and take precedence. Freezes are timed in real seconds,
 * since game time stands still while they run.
 */
#include "mission_ui/hit_stop/freeze_frame_fx_controller.hpp"

#include "combat/health/damageable.hpp"
#include "engine/core/time.hpp"
#include "tests/mission_ui/support/mission_ui_fixture.hpp"

namespace rotfang {
namespace {

class FreezeFrameTest : public test::MissionUiTest {
protected:
    void SetUp() override {
        MissionUiTest::SetUp();
        freezer = &TestScene().CreateObject("Hit-stop").AddComponent<FreezeFrameFxController>();
        player = &TestScene().CreateObject("Player").AddComponent<Damageable>();
        freezer->WatchPlayer(*player);
    }

    Damageable& Enemy() {
        Damageable& enemy = TestScene().CreateObject("Zombie").AddComponent<Damageable>();
        freezer->WatchEnemy(enemy);
        return enemy;
    }

    float Scale() { return GameTime().TimeScale(); }

    FreezeFrameFxController* freezer = nullptr;
    Damageable* player = nullptr;
};

TEST_F(FreezeFrameTest, AnEnemyDeathStopsTimeForTwoStepsOfRealTimeCountedFromTheLatestDeath) {
    constexpr float frame = 0.01f;
    Enemy().Kill();
    EXPECT_EQ(Scale(), 0);
    Frames(1, frame);
    Enemy().Kill();
    // The deaths fall at 0 and 0.01 s. At 0.04 s the first freeze alone would be over, but the
    // second lasts until 0.05 s, which the next two frames pass.
    Frames(3, frame);
    EXPECT_EQ(Scale(), 0) << "the second death restarts the 0.04 s freeze";
    Frames(2, frame);
    EXPECT_EQ(Scale(), 1);
    EXPECT_FALSE(freezer->IsFreezing());
}

TEST_F(FreezeFrameTest, AnImportantFreezeIsNeverCutShortByAnEnemyDeath) {
    player->Damage(10);
    Frames(6, 0.01f);
    const float ramping = Scale();
    EXPECT_GT(ramping, 0);
    EXPECT_LT(ramping, 1);

    Enemy().Kill();
    Frames(1, 0.01f);
    EXPECT_GT(Scale(), ramping) << "the dropped request leaves the ramp going";

    player->Kill();
    EXPECT_EQ(Scale(), 0) << "the death ramp replaces the hit ramp";
    // The death ramp takes about 1 s: still below 1 after 0.9 s and finished by 1.05 s.
    Seconds(0.9f);
    EXPECT_LT(Scale(), 1);
    Seconds(0.15f);
    EXPECT_EQ(Scale(), 1);
}

TEST_F(FreezeFrameTest, AHitReplacesAnEnemyFreezeAndANothingHitFreezesNothing) {
    player->Damage(0);
    EXPECT_FALSE(freezer->IsFreezing());

    Enemy().Kill();
    player->Damage(5);
    EXPECT_TRUE(freezer->IsImportantFreezeRunning());
    Seconds(0.1f);
    EXPECT_GT(Scale(), 0);
    EXPECT_LT(Scale(), 1);
    Seconds(0.12f);
    EXPECT_EQ(Scale(), 1);
}

TEST_F(FreezeFrameTest, ACancelledRampLeavesTimeWhereThePickerPutsIt) {
    player->Damage(10);
    Frames(5, 0.01f);
    freezer->CancelAllFreezeFrames();
    // Set after the cancel, so a ramp that was still alive would lift the scale off 0 during the
    // next second.
    GameTime().SetTimeScale(0);
    Seconds(1);
    EXPECT_EQ(Scale(), 0);
    EXPECT_FALSE(freezer->IsFreezing());
}

TEST_F(FreezeFrameTest, AFreezeOutlivesItsControllerAndStillEndsAtOne) {
    Enemy().Kill();
    Destroy(freezer->GetSceneObject());
    Frames(10, 0.01f);
    EXPECT_EQ(Scale(), 1);
}

}  // namespace
}  // namespace rotfang
