/*
 * Drives coroutines through the app's frames and checks when each step runs and what ends them.
 * StartRoutine runs a routine up to its first co_yield, and the yielded value decides when it goes
 * on. The fixture's Frames and Seconds move time forward, and Routines().Count() tells whether
 * finished routines have left the scheduler. The coroutines write through pointers to the test's
 * data, which has to outlive them.
 */
#include "engine/core/routine.hpp"

#include "tests/support/engine_fixture.hpp"

#include <gmock/gmock.h>

namespace rotfang {
namespace {

using ::testing::ElementsAre;

class RoutineTest : public test::EngineTest {
protected:
    // Gives each host an object of its own, so destroying or deactivating one leaves the others
    // alone.
    Component& Host(const char* name = "Host") {
        struct Empty : Component {};
        return TestScene().CreateObject(name).AddComponent<Empty>();
    }

    std::vector<std::string> steps;
};

Routine Inner(std::vector<std::string>* steps) {
    steps->push_back("inner start");
    co_yield NextFrame{};
    steps->push_back("inner end");
}

Routine Outer(std::vector<std::string>* steps) {
    steps->push_back("outer start");
    co_yield Inner(steps);
    steps->push_back("outer after inner");
    co_yield Seconds{0.5f};
    steps->push_back("outer after wait");
}

TEST_F(RoutineTest, RunsToItsFirstYieldAtOnceAndWaitsOnNestedRoutines) {
    Component& host = Host();
    host.StartRoutine(Outer(&steps));
    EXPECT_THAT(steps, ElementsAre("outer start", "inner start"));

    Frames(1);
    // Inner ends and Outer goes on within the same frame; a nested routine costs no extra one.
    EXPECT_THAT(steps, ElementsAre("outer start", "inner start", "inner end", "outer after inner"));
    Seconds(0.4f);
    EXPECT_EQ(steps.size(), 4u);
    // 0.4 seconds fell short of the 0.5 awaited; the total of 0.6 passes it.
    Seconds(0.2f);
    EXPECT_EQ(steps.back(), "outer after wait");
    EXPECT_EQ(App().Routines().Count(), 0u);
}

Routine Counter(int* count) {
    while (true) {
        ++*count;
        co_yield NextFrame{};
    }
}

TEST_F(RoutineTest, EndsWhenItsObjectIsDeactivatedButNotWhenOnlyItsComponentIsDisabled) {
    Component& host = Host();
    int count = 0;
    host.StartRoutine(Counter(&count));
    host.SetEnabled(false);
    Frames(2);
    // One count came from StartRoutine, before the component was disabled, and one from each frame
    // after.
    EXPECT_EQ(count, 3);

    host.GetSceneObject().SetActive(false);
    // Deactivation ended the routine for good, so activating the object again does not resume it.
    host.GetSceneObject().SetActive(true);
    Frames(2);
    EXPECT_EQ(count, 3);
}

TEST_F(RoutineTest, GameSecondsStandStillAtTimeScaleZeroButRealSecondsDoNot) {
    Component& host = Host();
    bool game = false;
    bool real = false;
    host.Invoke([&] { game = true; }, 0.5f);
    // A static function with a pointer parameter keeps its argument in the coroutine frame;
    // captures of a temporary lambda would be gone after the first suspension.
    struct Local {
        static Routine WaitReal(bool* done) {
            co_yield RealSeconds{0.5f};
            *done = true;
        }
    };
    host.StartRoutine(Local::WaitReal(&real));
    App().GetTime().SetTimeScale(0);
    Seconds(1);
    EXPECT_FALSE(game);
    EXPECT_TRUE(real);
}

Routine DestroysItsOwner(Component* owner, bool* after) {
    co_yield NextFrame{};
    Destroy(owner->GetSceneObject());
    // The routine still reaches this yield, but with its owner destroyed it is not resumed.
    co_yield NextFrame{};
    *after = true;
}

Routine StopsItself(Component* owner, std::vector<std::string>* steps) {
    steps->push_back("before");
    // Runs while StartRoutine is still inside this routine. The code up to the next yield still
    // executes, and nothing after it.
    owner->StopAllRoutines();
    co_yield NextFrame{};
    steps->push_back("never");
}

TEST_F(RoutineTest, ARoutineMayDestroyItsOwnerOrStopItself) {
    Component& host = Host();
    bool after = false;
    host.StartRoutine(DestroysItsOwner(&host, &after));
    Component& other = Host("Other");
    other.StartRoutine(StopsItself(&other, &steps));
    Frames(3);
    EXPECT_FALSE(after);
    EXPECT_THAT(steps, ElementsAre("before"));
    EXPECT_EQ(App().Routines().Count(), 0u);
}

Routine Throws() {
    // Yields first, so the exception arises during a frame and not inside StartRoutine.
    co_yield NextFrame{};
    throw std::runtime_error("routine broke");
}

TEST_F(RoutineTest, AThrowingRoutineIsLoggedAndEnded) {
    Host().StartRoutine(Throws());
    Frames(2);
    log.ExpectError("routine broke");
    EXPECT_EQ(App().Routines().Count(), 0u);
}

TEST_F(RoutineTest, WaitsForPhysicsStepsAndTheEndOfTheFrame) {
    struct Local {
        static Routine Steps(int* count) {
            for (int i = 0; i < 3; ++i) {
                co_yield NextFixedStep{};
                ++*count;
            }
        }
        static Routine FrameEnd(std::vector<std::string>* steps) {
            co_yield EndOfFrame{};
            steps->push_back("end of frame");
        }
    };
    Component& host = Host();
    int fixed = 0;
    host.StartRoutine(Local::Steps(&fixed));
    host.StartRoutine(Local::FrameEnd(&steps));
    Frames(1, 0.05f);  // two steps
    // The routine wants three steps but the frame holds two, so it is still waiting for the third.
    EXPECT_EQ(fixed, 2);
    EXPECT_THAT(steps, ElementsAre("end of frame"));
}

}  // namespace
}  // namespace rotfang
