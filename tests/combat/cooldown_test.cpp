/*
 * Drives a cooldown component through simulated frames of 0.02 s and checks when it becomes ready,
 * how its remaining time can be set, and when its ready event fires. The fixture builds each
 * cooldown from authored text and subscribes it to one shared counter, so a test that makes two
 * cooldowns counts both together.
 */
#include "combat/timing/cooldown.hpp"

#include "tests/support/engine_fixture.hpp"

namespace rotfang {
namespace {

class CooldownTest : public test::EngineTest {
protected:
    Cooldown& Make(float seconds, bool waitFirst) {
        // The doubled braces print as single ones, giving for example {cooldown: 1,
        // needsToWaitForFirstCooldown: true}.
        Cooldown& cooldown =
            AddAuthored<Cooldown>(TestScene().CreateObject("Gun"),
                                  fmt::format("{{cooldown: {}, needsToWaitForFirstCooldown: {}}}", seconds, waitFirst));
        cooldown.Ready.Add([this] { readies++; });
        return cooldown;
    }

    /// Physics steps of game time.
    void Steps(int count) { Frames(count, 0.02f); }

    int readies = 0;
};

TEST_F(CooldownTest, AZeroCooldownNeverWaitsAndNeverAnnounces) {
    Cooldown& cooldown = Make(0, true);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(cooldown.TryActivate());
    }
    Steps(5);
    EXPECT_EQ(readies, 0);
}

TEST_F(CooldownTest, TheFirstUseWaitsAFullCooldownThenItIsReady) {
    Cooldown& cooldown = Make(1, true);
    EXPECT_FALSE(cooldown.TryActivate());
    // 49 steps make 0.98 s, just short of the wait; the two steps after that reach 1.02 s.
    Steps(49);
    EXPECT_FALSE(cooldown.IsReady());
    Steps(2);  // a second of steps, give or take the rounding of 0.02
    EXPECT_TRUE(cooldown.IsReady());
    EXPECT_EQ(readies, 1);
    // The component is disabled once ready and enabled again by a successful activation.
    EXPECT_FALSE(cooldown.Enabled());
    EXPECT_TRUE(cooldown.TryActivate());
    EXPECT_TRUE(cooldown.Enabled());
}

TEST_F(CooldownTest, SpeedModifierShortensTheWait) {
    Cooldown& cooldown = Make(1, true);
    cooldown.CooldownSpeedModifier = 2;
    // 26 steps are 0.52 s of game time, which count as 1.04 s at double speed.
    Steps(26);
    EXPECT_TRUE(cooldown.IsReady());
}

TEST_F(CooldownTest, RestartLeavesAtLeastTheShareAsked) {
    Cooldown& ready = Make(1, false);
    ready.Restart(0.5f);
    EXPECT_FLOAT_EQ(ready.CurrentCooldown(), 0.5f);

    Cooldown& cooling = Make(1, false);
    // 0.8 s left is already more than the 0.5 s asked for, so the restart must not shorten it.
    cooling.SetCurrentCooldown(0.8f);
    cooling.Restart(0.5f);
    EXPECT_FLOAT_EQ(cooling.CurrentCooldown(), 0.8f);

    // A remaining time beyond the cooldown's own length is cut to that length, here from 5 to 1.
    cooling.SetCurrentCooldown(5);
    EXPECT_FLOAT_EQ(cooling.CurrentCooldown(), 1);
}

TEST_F(CooldownTest, ResetAnnouncesEvenWhenAlreadyReady) {
    Cooldown& cooldown = Make(1, false);
    cooldown.Reset();
    EXPECT_EQ(readies, 1);
}

TEST_F(CooldownTest, StandsStillAtTimeScaleZero) {
    Cooldown& cooldown = Make(1, true);
    App().GetTime().SetTimeScale(0);
    Steps(100);
    EXPECT_FLOAT_EQ(cooldown.CurrentCooldown(), 1);
}

}  // namespace
}  // namespace rotfang
