/*
 * Checks how LogicYielder runs coroutines tick by tick: which waits give up the tick, in what
 * order nested routines resume, and when a finished routine starts again. The routines write to a
 * journal as they pass each point, and the tests compare its order. The first tests call Tick by
 * hand; the last lets a component tick in physics steps, because a wait in seconds needs time to
 * pass.
 */
#include "enemies/core/logic_yielder.hpp"

#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "tests/support/engine_fixture.hpp"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

namespace rotfang {
namespace {

using ::testing::ElementsAre;

class LogicYielderTest : public test::EngineTest {
protected:
    /// One tree tick, as trees tick: inside a physics step.
    TaskStatus Tick(LogicYielder& yielder, bool autoLoop = true) {
        // Counted up before the yielder runs, so that lines written during the first tick carry
        // the number 1.
        ++tick;
        return yielder.Tick(autoLoop);
    }

    int tick = 0;
    std::vector<std::string> journal;
};

// Ends without ever suspending, the case in which a nested routine costs its caller no tick. The
// tick is passed by pointer so that each line shows its value at the moment of writing.
Routine Inner(std::vector<std::string>* journal, const int* tick) {
    journal->push_back(fmt::format("inner {}", *tick));
    co_return;
}

Routine Waits(std::vector<std::string>* journal, const int* tick) {
    journal->push_back(fmt::format("start {}", *tick));
    co_yield Seconds{0};
    // A negative wait counts as already over, like a wait of zero.
    co_yield Seconds{-1};
    journal->push_back(fmt::format("after zero waits {}", *tick));
    co_yield Inner(journal, tick);
    journal->push_back(fmt::format("after nested {}", *tick));
    co_yield NextFrame{};
    journal->push_back(fmt::format("next tick {}", *tick));
}

TEST_F(LogicYielderTest, ZeroWaitsAndRoutinesThatEndAtOnceGoOnInTheSameTick) {
    // The yielder gets a function that makes the routine, not the routine itself, so that it can
    // make a fresh one for each run.
    LogicYielder yielder([this] { return Waits(&journal, &tick); });
    EXPECT_EQ(Tick(yielder), TaskStatus::Running);
    EXPECT_EQ(Tick(yielder), TaskStatus::Success);
    EXPECT_THAT(journal, ElementsAre("start 1", "after zero waits 1", "inner 1", "after nested 1", "next tick 2"));
}

Routine Deepest(std::vector<std::string>* journal) {
    journal->push_back("inner runs");
    co_yield NextFrame{};
    journal->push_back("inner ends");
}

Routine Middle(std::vector<std::string>* journal) {
    journal->push_back("middle runs");
    co_yield Deepest(journal);
    journal->push_back("middle resumes");
}

Routine Outer(std::vector<std::string>* journal) {
    journal->push_back("outer runs");
    co_yield Middle(journal);
    journal->push_back("outer resumes");
    co_yield NextFrame{};
    journal->push_back("outer ends");
}

TEST_F(LogicYielderTest, SuspendedRoutinesResumeFirstInFirstOut) {
    LogicYielder yielder([this] { return Outer(&journal); });
    // The limit of ten ticks ends the loop even if the routines never finish; the journal check
    // then fails instead of the test hanging.
    while (Tick(yielder) == TaskStatus::Running && tick < 10) {
    }
    // The outermost routine resumes before the one between it and the routine that ended.
    EXPECT_THAT(journal, ElementsAre("outer runs", "middle runs", "inner runs", "inner ends", "outer resumes",
                                     "outer ends", "middle resumes"));
}

Routine WaitHalfASecond(std::vector<std::string>* journal) {
    journal->push_back("run");
    co_yield Seconds{0.5f};
}

/// Ticks a stepper in every physics step, as an enemy's tree does.
class StepTicker : public Component {
public:
    // Uses the yielder unchecked, so the pointer must be set before the first physics step. The
    // ticker does not own it.
    void FixedUpdate() override { statuses.push_back(yielder->Tick(autoLoop)); }

    LogicYielder* yielder = nullptr;
    bool autoLoop = true;
    std::vector<TaskStatus> statuses;
};

TEST_F(LogicYielderTest, WaitsInPhysicsTimeAndRestartsOnlyWhenLoopingOrReset) {
    LogicYielder yielder([this] { return WaitHalfASecond(&journal); });
    StepTicker& ticker = TestScene().CreateObject("Ticker").AddComponent<StepTicker>();
    ticker.yielder = &yielder;
    ticker.autoLoop = false;
    // 0.8 s: the wait ends after about 25 steps, and the rest would show a second run if one began
    // without looping.
    Frames(40, Time::FixedDeltaTime);

    const auto firstSuccess = std::ranges::find(ticker.statuses, TaskStatus::Success) - ticker.statuses.begin();
    EXPECT_NEAR(static_cast<double>(firstSuccess), 25, 1);  // 0.5 s of 0.02 s steps after the first
    EXPECT_THAT(journal, ElementsAre("run"));               // finished, and not started again
    EXPECT_EQ(ticker.statuses.back(), TaskStatus::Success);

    // Reset alone allows a new run, even with autoLoop off; the next tick starts it.
    yielder.Reset();
    Frames(1, Time::FixedDeltaTime);
    EXPECT_EQ(ticker.statuses.back(), TaskStatus::Running);
    EXPECT_THAT(journal, ElementsAre("run", "run"));

    ticker.autoLoop = true;
    Frames(60, Time::FixedDeltaTime);
    // The second run is one step old when the 60 steps begin. It ends about 25 steps in and the
    // third about 26 later, so the fourth is still waiting when the count is taken.
    EXPECT_EQ(journal.size(), 4u);  // a fresh routine on the tick after each end
}

}  // namespace
}  // namespace rotfang
