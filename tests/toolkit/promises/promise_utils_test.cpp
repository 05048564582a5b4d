/*
 * Checks the promises that resolve on a condition, after a number of frames or after a span of
 * real time. The fixture drives the frames and the clock by hand, so each test asks for a promise,
 * moves time on and looks at whether it is pending, resolved or rejected. Several tests set the
 * time scale to 0 to tell real time from game time.
 */
#include "toolkit/promises/promise_utils.hpp"
#include "engine/scene/lifecycle.hpp"
#include "engine/scene/scene_object.hpp"
#include "tests/support/engine_fixture.hpp"

#include <stdexcept>

namespace rotfang {
namespace {

class Owner final : public Component {};

class PromiseUtilsTest : public test::EngineTest {
protected:
    int Frame() { return static_cast<int>(App().GetTime().FrameCount()); }
};

TEST_F(PromiseUtilsTest, AConditionAlreadyTrueResolvesBeforeThePromiseIsReturned) {
    const Promise<> promise = PromiseUtils::WaitForCondition([] { return true; });
    EXPECT_TRUE(promise.IsResolved());
}

TEST_F(PromiseUtilsTest, AConditionIsTestedOnceAFrameAndResolvesInTheFrameItHolds) {
    int tests = 0;
    const Promise<> promise = PromiseUtils::WaitForCondition([this, &tests] {
        ++tests;
        return Frame() >= 3;
    });
    EXPECT_EQ(tests, 2);  // when asked, and at once by the routine

    Frames(2);
    EXPECT_TRUE(promise.IsPending());
    Frames(1);
    EXPECT_TRUE(promise.IsResolved());
    // Two tests at the call and one in each of the three frames make 5; the condition first holds
    // in frame 3.
    EXPECT_EQ(tests, 5);
}

TEST_F(PromiseUtilsTest, ATimeOutIsRealTimeAndRejectsOnlyWhenAskedTo) {
    // With game time frozen, a time-out counted in game time would never come.
    App().GetTime().SetTimeScale(0);
    const Promise<> rejecting = PromiseUtils::WaitForCondition([] { return false; }, 2);
    // The last argument turns rejection off: after its 2 s this promise is neither resolved nor
    // rejected, so code waiting on it is never told.
    const Promise<> silent = PromiseUtils::WaitForCondition([] { return false; }, 2, false);
    std::string reason;
    rejecting.Catch([&reason](const std::exception_ptr& error) { reason = detail::ExceptionText(error); });

    Seconds(1.9f);
    EXPECT_TRUE(rejecting.IsPending());
    Seconds(0.2f);

    EXPECT_TRUE(rejecting.IsRejected());
    EXPECT_NE(reason.find("InternalWaitForCondition Timed out\nStacktrace: "), std::string::npos);
    EXPECT_TRUE(silent.IsPending());
    Seconds(5);
    EXPECT_TRUE(silent.IsPending());
}

TEST_F(PromiseUtilsTest, ANonPositiveTimeOutThrowsAtTheCall) {
    EXPECT_THROW(PromiseUtils::WaitForCondition([] { return false; }, 0), std::invalid_argument);
}

TEST_F(PromiseUtilsTest, AnUnhandledTimeOutIsLoggedByTheListener) {
    PromiseUtils::ListenToUnhandledPromiseExceptions();
    // The returned promise is dropped without a Catch, which is what makes its rejection after 0.5
    // s an unhandled one.
    PromiseUtils::WaitForCondition([] { return false; }, 0.5f);

    Seconds(0.6f);

    log.ExpectError("Caught unhandled promise exception on object");
}

TEST_F(PromiseUtilsTest, EndOfFrameWaitsCountTheCurrentFrame) {
    Frames(1);
    // Asked for between frames: the next frame is the first counted.
    const Promise<> none = PromiseUtils::WaitForEndOfFrame(0);
    // Waits of 0 and 1 end in the same frame, since the frame under way is counted; a wait of 3
    // needs two more.
    const Promise<> one = PromiseUtils::WaitForEndOfFrame(1);
    const Promise<> three = PromiseUtils::WaitForEndOfFrame(3);

    Frames(1);
    EXPECT_TRUE(none.IsResolved());
    EXPECT_TRUE(one.IsResolved());
    Frames(1);
    EXPECT_TRUE(three.IsPending());
    Frames(1);
    EXPECT_TRUE(three.IsResolved());
}

TEST_F(PromiseUtilsTest, ARealTimeWaitIgnoresTheTimeScaleAndDiesWithItsComponent) {
    App().GetTime().SetTimeScale(0);
    SceneObject& object = TestScene().CreateObject("Owner");
    Owner& owner = object.AddComponent<Owner>();
    const Promise<> onHost = PromiseUtils::WaitFor(1);
    const Promise<> onOwner = PromiseUtils::WaitFor(owner, 1);
    // Destroying the object ends the wait that runs on its component, and that promise then stays
    // pending for good. The wait without a component is not tied to the object and still resolves.
    Destroy(object);

    Seconds(1.1f);

    EXPECT_TRUE(onHost.IsResolved());
    EXPECT_TRUE(onOwner.IsPending());
}

TEST_F(PromiseUtilsTest, ARealTimeWaitKeptPastItsDeadlineNoLongerWaits) {
    // The deadline is set at construction, not when the wait is first yielded, so an object kept
    // for 0.6 s has already run out.
    const WaitForSecondsRealTime wait(0.5f);
    EXPECT_FALSE(wait.condition());
    Seconds(0.6f);
    EXPECT_TRUE(wait.condition());
}

}  // namespace
}  // namespace rotfang
