/*
 * Exercises countdown timers that report the remaining seconds through a tick callback and then
 * call a completion callback. Starting a timer ticks at once with the full time, which is why the
 * expected lists and counts include one entry before any time has passed. The third argument
 * chooses real time or game time, and a pause is made up for on resume from the fixture's clock.
 * Running timers sit in one shared list that is walked from last to first, so the later tests
 * check that callbacks may change that list or throw.
 */
#include "toolkit/timing/timer.hpp"
#include "engine/scene/lifecycle.hpp"
#include "engine/scene/scene_object.hpp"
#include "tests/support/engine_fixture.hpp"
#include "toolkit/core/mono_helper.hpp"

#include <memory>
#include <vector>

namespace rotfang {
namespace {

class TimerTest : public test::EngineTest {
protected:
    bool IsRunning(const std::shared_ptr<Timer>& timer) {
        for (const auto& running : Timer::RunningTimers()) {
            if (running == timer) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(TimerTest, ARealTimeTimerTicksEachSecondAndCompletesAfterItsLastTick) {
    std::vector<int> events;
    const auto timer = Timer::StartNewTimer(
        3, [&events](int remaining) { events.push_back(remaining); }, true, [&events] { events.push_back(-100); });
    EXPECT_EQ(events, std::vector<int>{3});

    // Real time must go on at time scale 0. After 2.9 seconds the ticks 2 and 1 have come; the
    // next 0.2 seconds cross the third second, giving 0 and then the completion.
    App().GetTime().SetTimeScale(0);
    Seconds(2.9f, 0.1f);
    EXPECT_EQ(events, (std::vector<int>{3, 2, 1}));
    Seconds(0.2f, 0.1f);

    EXPECT_EQ(events, (std::vector<int>{3, 2, 1, 0, -100}));
    EXPECT_FALSE(IsRunning(timer));
}

TEST_F(TimerTest, AHitchTakesOffWholeSecondsAtOnceAndKeepsTheFraction) {
    std::vector<int> ticks;
    const auto timer = Timer::StartNewTimer(10, [&ticks](int remaining) { ticks.push_back(remaining); }, false, {});
    // The frame loop caps a frame, so the hitch comes as the catch-up of a pause.
    App().SetPaused(true);
    clock.Advance(2.5);
    App().SetPaused(false);
    // 2.5 seconds take off two whole seconds in a single tick, 10 to 8, and 0.5 is carried over.
    // Adding 0.45 makes 0.95 and no tick; the next 0.1 makes 1.05 and brings 7.
    EXPECT_EQ(ticks, (std::vector<int>{10, 8}));

    Seconds(0.45f, 0.05f);
    EXPECT_EQ(ticks.size(), 2u);
    Seconds(0.1f, 0.05f);
    EXPECT_EQ(ticks.back(), 7);
}

TEST_F(TimerTest, AGameTimeTimerStandsStillAtTimeScaleZero) {
    int ticks = 0;
    Timer::StartNewTimer(5, [&ticks](int) { ++ticks; }, false, {});
    App().GetTime().SetTimeScale(0);
    Seconds(3);
    // The one tick is the immediate one from the start; three seconds at scale 0 add none.
    EXPECT_EQ(ticks, 1);
    App().GetTime().SetTimeScale(1);
    Seconds(1.05f);
    EXPECT_EQ(ticks, 2);
}

TEST_F(TimerTest, AResumeAfterALongPauseCatchesUpInOneTickAndCompletes) {
    std::vector<int> ticks;
    bool completed = false;
    Timer::StartNewTimer(
        30, [&ticks](int remaining) { ticks.push_back(remaining); }, true, [&completed] { completed = true; });
    App().SetPaused(true);
    clock.Advance(100);
    App().SetPaused(false);

    // The catch-up is one tick of 30 - 100 = -70, so tick callbacks have to cope with negative
    // values. Completion follows and the timer leaves the list.
    EXPECT_EQ(ticks, (std::vector<int>{30, -70}));
    EXPECT_TRUE(completed);
    EXPECT_TRUE(Timer::RunningTimers().empty());
}

TEST_F(TimerTest, AClockSetBackDuringAPauseLeavesTheCountdownWhereItStood) {
    std::vector<int> ticks;
    Timer::StartNewTimer(30, [&ticks](int remaining) { ticks.push_back(remaining); }, true, {});
    Frames(90);  // 1.5 s: one tick, half a second towards the next
    App().SetPaused(true);
    // Puts the clock a year back, so the pause appears to have a negative length. It must add
    // nothing to the countdown and also keep the half second already gathered.
    clock.SetNow(clock.Now().AddSeconds(-365.0 * 24 * 3600));
    App().SetPaused(false);
    Frames(35);  // and the next tick a little over half a second on
    EXPECT_EQ(ticks, (std::vector<int>{30, 29, 28}));
}

TEST_F(TimerTest, ANonPositiveTimeWarnsAndCompletesAtOnce) {
    bool completed = false;
    // No timer is made, so callers must expect a null result; the completion has already run when
    // the call returns.
    EXPECT_EQ(Timer::StartNewTimer(0, {}, true, [&completed] { completed = true; }), nullptr);
    EXPECT_TRUE(completed);
}

TEST_F(TimerTest, ADisposedTimerNeverTicksOrCompletes) {
    int calls = 0;
    const auto timer = Timer::StartNewTimer(1, [&calls](int) { ++calls; }, true, [&calls] { ++calls; });
    timer->Dispose();
    Seconds(2);
    // The single call is the immediate tick, made before Dispose.
    EXPECT_EQ(calls, 1);
}

TEST_F(TimerTest, CallbacksThatDisposeOrStartTimersNeverMakeTheWalkSkipOrRepeatAnother) {
    // Walked last to first: the third timer's tick disposes the second and starts a fourth.
    std::vector<int> order;
    std::shared_ptr<Timer> second;
    std::shared_ptr<Timer> fourth;
    const auto first = Timer::StartNewTimer(5, [&order](int r) { order.push_back(10 + r); }, true, {});
    second = Timer::StartNewTimer(5, [&order](int r) { order.push_back(20 + r); }, true, {});
    const auto third = Timer::StartNewTimer(5,
                                            [&](int r) {
                                                order.push_back(30 + r);
                                                // True for one tick only, so the second timer is
                                                // disposed and the fourth started once.
                                                if (r == 4) {
                                                    second->Dispose();
                                                    fourth = Timer::StartNewTimer(
                                                        5, [&order](int r4) { order.push_back(40 + r4); }, true, {});
                                                }
                                            },
                                            true, {});
    // Drops the immediate ticks 15, 25 and 35, leaving just those made by the walk.
    order.clear();

    Seconds(1.02f, 0.05f);
    // The third timer gives 34, and starting the fourth inside that tick gives its immediate 45.
    // The second is gone, so 24 is missing, and the walk goes on to the first with 14.
    EXPECT_EQ(order, (std::vector<int>{34, 45, 14}));
    order.clear();

    Seconds(1, 0.05f);
    // The fourth is now last in the list and is walked first: 44, then 33 and 13.
    EXPECT_EQ(order, (std::vector<int>{44, 33, 13}));
}

TEST_F(TimerTest, AFailingCallbackIsLoggedAndOtherTimersGoOn) {
    int ticks = 0;
    Timer::StartNewTimer(3, [&ticks](int) { ++ticks; }, true, {});
    Timer::StartNewTimer(3,
                         [](int remaining) {
                             // The immediate tick with 3 passes, so the exception comes from the
                             // walk and not from StartNewTimer. This timer was started last and is
                             // therefore walked first, which means the other one ticks after the
                             // failure.
                             if (remaining < 3) {
                                 throw std::runtime_error("tick broke");
                             }
                         },
                         true, {});
    Seconds(1.02f, 0.05f);
    EXPECT_EQ(ticks, 2);
    log.ExpectError("tick broke");
}

}  // namespace
}  // namespace rotfang

namespace rotfang {
namespace {

class TimerHostTest : public test::EngineTest {};

TEST_F(TimerHostTest, TimersStartedAfterTheHostWasRemadeStillTick) {
    Timer::StartNewTimer(5, {}, true, {});
    // Removes the helper object after a timer has already been started; the frame lets the
    // destruction take effect. The next timer must find a working host, giving its immediate tick
    // and one more after a second.
    Destroy(QvMonoHelper::HelperObject().GetSceneObject());
    Frames(1);

    int ticks = 0;
    Timer::StartNewTimer(5, [&ticks](int) { ++ticks; }, true, {});
    Seconds(1.1f);
    EXPECT_EQ(ticks, 2);
}

}  // namespace
}  // namespace rotfang
