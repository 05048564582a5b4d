/*
 * Tests a behaviour base that pairs each lifecycle hook with a public event, along with the
 * guarded call used to raise callbacks. Enabled and Disabled are raised before their hooks, but
 * Destroyed comes after its hook. A throwing listener is logged, and neither the listeners after
 * it nor the hook are held back. Once the behaviour is destroyed its events are empty.
 */
#include "toolkit/core/quill_behaviour.hpp"
#include "engine/scene/lifecycle.hpp"
#include "engine/scene/scene_object.hpp"
#include "tests/support/engine_fixture.hpp"
#include "toolkit/core/safe_invoke.hpp"

#include <stdexcept>
#include <string>
#include <vector>

namespace rotfang {
namespace {

// Records the hooks in call order. Listeners write to the same list, so the order of events and
// hooks can be compared directly.
class Watched final : public QuillBehaviour {
public:
    void OnEnabled() override { calls.push_back("OnEnabled"); }
    void OnDisabled() override { calls.push_back("OnDisabled"); }
    void OnDestroyed() override {
        calls.push_back("OnDestroyed");
        // Shows that listeners are still attached while the hook runs; they are dropped only after
        // Destroyed has been raised.
        listenersAtHook = Destroyed.Count();
    }

    std::vector<std::string> calls;
    size_t listenersAtHook = 0;
};

class QuillBehaviourTest : public test::EngineTest {};

TEST_F(QuillBehaviourTest, EventsComeBeforeEnableHooksAndAfterTheDestroyHook) {
    SceneObject& object = TestScene().CreateObject("Watched");
    Watched& watched = object.AddComponent<Watched>();
    std::vector<std::string>* calls = &watched.calls;
    // AddComponent on an active object has already enabled the component, so the first "OnEnabled"
    // in the list has no "Enabled" before it.
    watched.Enabled.Add([calls](QuillBehaviour&) { calls->push_back("Enabled"); });
    QuillBehaviour* self = &watched;
    watched.Disabled.Add([calls, self](QuillBehaviour& sender) {
        // The event passes the behaviour itself as sender, compared here through a base pointer.
        EXPECT_EQ(&sender, self);
        calls->push_back("Disabled");
    });
    watched.Destroyed.Add([calls](QuillBehaviour&) { calls->push_back("Destroyed"); });

    object.SetActive(false);
    object.SetActive(true);
    // The component is enabled at this point, so destroying it first runs the full disable pair
    // and then OnDestroyed and Destroyed.
    DestroyImmediate(watched);

    EXPECT_EQ(*calls, (std::vector<std::string>{"OnEnabled", "Disabled", "OnDisabled", "Enabled", "OnEnabled",
                                                "Disabled", "OnDisabled", "OnDestroyed", "Destroyed"}));
    EXPECT_EQ(watched.listenersAtHook, 1u);
    EXPECT_TRUE(watched.Destroyed.Empty());
    EXPECT_TRUE(watched.Disabled.Empty());
    EXPECT_TRUE(watched.Enabled.Empty());
}

TEST_F(QuillBehaviourTest, AThrowingListenerIsLoggedAndTheOthersAndTheHookStillRun) {
    SceneObject& object = TestScene().CreateObject("Watched");
    // Inactive from the start, so both listeners are attached before the first enable happens.
    object.SetActive(false);
    Watched& watched = object.AddComponent<Watched>();
    int after = 0;
    watched.Enabled.Add([](QuillBehaviour&) { throw std::runtime_error("listener broke"); });
    watched.Enabled.Add([&after](QuillBehaviour&) { ++after; });

    object.SetActive(true);

    EXPECT_EQ(after, 1);
    EXPECT_EQ(watched.calls, std::vector<std::string>{"OnEnabled"});
    log.ExpectError("SafeInvokeLogic encountered an exception at 'static.");
}

TEST_F(QuillBehaviourTest, SafeInvokeOfOneCallbackIsGuardedAndSkipsAnEmptyOne) {
    // An empty std::function throws std::bad_function_call when called, so it has to be skipped.
    SafeInvoke(std::function<void(int)>{}, 1);

    int received = 0;
    // 4 * 10 + 2 gives 42, while swapped arguments would give 24.
    SafeInvoke(std::function<void(int, int)>([&received](int a, int b) { received = a * 10 + b; }), 4, 2);
    EXPECT_EQ(received, 42);

    // The exception ends up in the log and does not leave SafeInvoke, or the test would stop here.
    SafeInvoke(std::function<void()>([] { throw std::runtime_error("callback broke"); }));
    log.ExpectError("callback broke");
}

}  // namespace
}  // namespace rotfang
