/*
 * Pins how a Promise chain passes on values, waits and failures. Each Then makes a new promise,
 * settled by what its continuation returns or throws, and a rejection travels down until a Catch
 * takes it. Later tests use a scene, for continuations tied to a Component and for rejections that
 * are reported when the frame ends.
 */
#include "engine/core/promise.hpp"

#include <gtest/gtest.h>

namespace rotfang {

TEST(PromiseTest, ThenFlattensAndPassesValues) {
    Promise<int> first;
    Promise<std::string> second;
    std::string seen;
    // 21 becomes 42, then the text "42". The middle step returns a promise, so the last one waits
    // for second and receives its string, not the promise.
    first.Then([&](const int& value) { return value * 2; })
        .Then([&](const int& value) {
            seen = std::to_string(value);
            return second;
        })
        .Then([&](const std::string& text) { seen += text; });
    first.Resolve(21);
    EXPECT_EQ(seen, "42");
    second.Resolve("!");
    EXPECT_EQ(seen, "42!");
}

}  // namespace rotfang

#include "tests/support/engine_fixture.hpp"

namespace rotfang {
namespace {

class PromiseLifeTest : public test::EngineTest {};

TEST_F(PromiseLifeTest, AContinuationDiesWithItsOwner) {
    struct Empty : Component {};
    SceneObject& object = TestScene().CreateObject("Owner");
    Component& owner = object.AddComponent<Empty>();
    Promise<> later;
    bool ran = false;
    Promise<> next = later.Then(&owner, [&] { ran = true; });
    DestroyImmediate(object);
    later.Resolve();
    EXPECT_FALSE(ran);
    // A dropped continuation neither resolves nor rejects what follows it, so code waiting on next
    // is not called either.
    EXPECT_TRUE(next.IsPending());
}

TEST_F(PromiseLifeTest, AnOwnerMayDestroyItselfInItsOwnContinuation) {
    struct Empty : Component {};
    SceneObject& object = TestScene().CreateObject("Owner");
    Component& owner = object.AddComponent<Empty>();
    Promise<int> later;
    int seen = 0;
    later.Then(&owner, [&](const int& value) {
        seen = value;
        // The continuation still has to run to its return after this, so its closure must outlive
        // the owner.
        DestroyImmediate(owner.GetSceneObject());
        return value + 1;
    });
    later.Resolve(4);
    Frames(1);
    EXPECT_EQ(seen, 4);
}

TEST_F(PromiseLifeTest, ARejectionNobodyHandlesIsReportedAtTheEndOfTheFrame) {
    std::vector<std::string> reports;
    Promises::UnhandledRejected().Add([&](const UnhandledRejection& rejection) {
        reports.push_back(rejection.sender + ": " + detail::ExceptionText(rejection.error));
    });

    Promise<> handledLater;
    handledLater.Reject("late but handled");
    bool caught = false;
    // Attached after the rejection but before the frame ends, which is early enough to count as
    // handled.
    handledLater.Catch([&](const std::exception_ptr&) { caught = true; });

    Promise<> chained;
    // The name and the empty continuation handle nothing, so the rejection passes through to the
    // end of the chain.
    chained.Named("the chain").Then([] {});
    chained.Reject("nobody listens");

    EXPECT_TRUE(reports.empty());
    Frames(1);
    EXPECT_TRUE(caught);
    // The chain's own end is what nobody handled: it reports once, by its first link's rejection.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("nobody listens"), std::string::npos);
}

TEST_F(PromiseLifeTest, AThrowingContinuationRejectsTheNextPromise) {
    Promise<> start;
    std::string reason;
    // Catch sits on the promise that Then returned: start itself resolves, and only the one after
    // it is rejected.
    start.Then([] { throw std::runtime_error("continuation broke"); }).Catch([&](const std::exception_ptr& error) {
        reason = detail::ExceptionText(error);
    });
    start.Resolve();
    EXPECT_NE(reason.find("continuation broke"), std::string::npos);
}

TEST_F(PromiseLifeTest, AllWaitsForEveryPromise) {
    Promise<> a;
    Promise<> b;
    Promise<> all = Promise<>::All({a, b});
    a.Resolve();
    EXPECT_TRUE(all.IsPending());
    b.Resolve();
    EXPECT_TRUE(all.IsResolved());
}

}  // namespace
}  // namespace rotfang
