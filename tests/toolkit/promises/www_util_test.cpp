/*
 * Checks a coroutine wait on a web request by yielding it from a component's routine and watching
 * a flag set after the yield. The request is a stub that the test completes by hand, so no network
 * is used.
 */
#include "toolkit/promises/www_util.hpp"

#include "engine/platform/services/http_client.hpp"
#include "engine/scene/scene_object.hpp"
#include "tests/support/engine_fixture.hpp"

namespace rotfang {
namespace {

class Waiter final : public Component {
public:
    // The request is taken by value so that the coroutine owns its share of it across suspension;
    // a reference could outlive the caller's pointer.
    Routine Wait(std::shared_ptr<HttpRequest> request, float timeout) {
        co_yield WWWUtil::WaitForWww(std::move(request), timeout);
        ended = true;
    }

    bool ended = false;
};

class StubRequest final : public HttpRequest {
public:
    bool IsDone() const override { return done; }
    std::string Error() const override { return {}; }
    void Cancel() override {}

    bool done = false;
};

class WWWUtilTest : public test::EngineTest {
protected:
    Waiter& Start(std::shared_ptr<HttpRequest> request, float timeout) {
        Waiter& waiter = TestScene().CreateObject("Waiter").AddComponent<Waiter>();
        waiter.StartRoutine(waiter.Wait(std::move(request), timeout));
        return waiter;
    }
};

TEST_F(WWWUtilTest, AWaitEndsWhenTheRequestIsDoneOrAtOnceWithoutOne) {
    // Without a request the routine runs to its end inside StartRoutine, so the flag is set before
    // a frame has passed.
    EXPECT_TRUE(Start(nullptr, 0).ended);

    auto request = std::make_shared<StubRequest>();
    Waiter& waiter = Start(request, 0);
    Seconds(30);
    EXPECT_FALSE(waiter.ended);  // no time-out: however long it takes
    request->done = true;
    Frames(1);
    EXPECT_TRUE(waiter.ended);
}

TEST_F(WWWUtilTest, ATimeOutInGameTimeEndsTheWaitAndLeavesTheRequestRunning) {
    auto request = std::make_shared<StubRequest>();
    Waiter& waiter = Start(request, 1);
    Seconds(0.9f);
    EXPECT_FALSE(waiter.ended);
    Seconds(0.2f);
    // 0.9 s and 0.2 s make 1.1 s, past the limit of 1 s. Only the waiting stops; the request is
    // not marked done.
    EXPECT_TRUE(waiter.ended);
    EXPECT_FALSE(request->IsDone());
}

}  // namespace
}  // namespace rotfang
