/*
 * Exercises Event from adding listeners to dropping them by owner, by method, by id or all at
 * once. Raise calls them in the order they were added and has to survive listeners that throw,
 * that change the list under it, or whose owner is gone. The fixture supplies the scene, the log
 * and the frames these cases need. A separate part at the end checks the conversions between enum
 * values and their names.
 */
#include "engine/core/event.hpp"

#include "tests/support/engine_fixture.hpp"

#include <gmock/gmock.h>

namespace rotfang {
namespace {

using ::testing::ElementsAre;

class Listener : public Component {
public:
    // Keeps each amount in order, so a test sees both how often the listener was called and with
    // what.
    void OnHit(int amount) { seen.push_back(amount); }
    std::vector<int> seen;
};

class EventTest : public test::EngineTest {};

TEST_F(EventTest, RemovingAnOwnersListenersOrClearingDropsEveryOneOfThem) {
    Event<int> hit;
    int a = 0;
    int b = 0;
    std::vector<char> order;
    for (int i = 0; i < 4; ++i) {  // side by side, so that each drop is followed by a listener of the same owner
        hit.Add(&a, [&](int) { order.push_back('a'); });
        hit.Add(&a, [&](int) { order.push_back('a'); });
        hit.Add(&b, [&](int) { order.push_back('b'); });
    }
    // Eight of the twelve listeners belong to a, so four remain.
    hit.RemoveOwner(&a);
    EXPECT_EQ(hit.Count(), 4u);
    hit.Raise(1);
    EXPECT_THAT(order, ElementsAre('b', 'b', 'b', 'b'));

    hit.Clear();
    EXPECT_EQ(hit.Count(), 0u);
    order.clear();
    hit.Raise(1);
    EXPECT_TRUE(order.empty());
}

TEST_F(EventTest, AThrowingListenerIsLoggedAndTheOthersStillRun) {
    Event<int> hit;
    std::vector<int> order;
    hit.Add([&](int) { order.push_back(1); });
    hit.Add([&](int) -> void { throw std::runtime_error("second fails"); });
    hit.Add([&](int) { order.push_back(3); });

    hit.Raise(5);
    EXPECT_THAT(order, ElementsAre(1, 3));
    // A listener added without an owner is reported under 'static.
    log.ExpectError("SafeInvokeLogic encountered an exception at 'static.");
    EXPECT_EQ(log.CountErrors("second fails"), 0);

    order.clear();
    // RaiseUnguarded lets the exception out to the caller, so the third listener does not run and
    // order stops at 1.
    EXPECT_THROW(hit.RaiseUnguarded(5), std::runtime_error);
    EXPECT_THAT(order, ElementsAre(1));
}

TEST_F(EventTest, ListenersOfDestroyedOwnersAreSkippedAndCanBeRemovedByMethod) {
    Event<int> hit;
    SceneObject& object = TestScene().CreateObject("Listener");
    Listener& alive = object.AddComponent<Listener>();
    Listener& doomed = TestScene().CreateObject("Doomed").AddComponent<Listener>();
    hit.Add(&alive, &Listener::OnHit);
    hit.Add(&doomed, &Listener::OnHit);
    // The event still holds its entry for doomed, so Raise has to notice by itself that this owner
    // is gone.
    DestroyImmediate(doomed.GetSceneObject());

    hit.Raise(7);
    EXPECT_THAT(alive.seen, ElementsAre(7));

    hit.Remove(&alive, &Listener::OnHit);
    hit.Raise(8);
    EXPECT_THAT(alive.seen, ElementsAre(7));
}

TEST_F(EventTest, ListenersAddedOrRemovedDuringARaiseChangeOnlyLaterRaises) {
    Event<> ping;
    std::vector<std::string> calls;
    // Captured by reference, because the id is known only after the first listener, which uses it,
    // has been added.
    ListenerId second = 0;
    ping.Add([&] {
        calls.push_back("first");
        ping.Remove(second);
        ping.Add([&] { calls.push_back("late"); });
    });
    second = ping.Add([&] { calls.push_back("second"); });

    ping.Raise();
    // A removal already counts in the running raise, as second had not had its turn; an added
    // listener waits for the next one.
    EXPECT_THAT(calls, ElementsAre("first"));
    calls.clear();
    ping.Raise();
    // This raise adds another "late" listener, but only the one from the first raise is called.
    EXPECT_THAT(calls, ElementsAre("first", "late"));
}

TEST_F(EventTest, AnOwnerDestroyingItselfFromItsOwnListenerIsSafe) {
    Event<int> hit;
    SceneObject& object = TestScene().CreateObject("Self");
    Listener& listener = object.AddComponent<Listener>();
    hit.Add(&listener, [&listener](int amount) {
        listener.seen.push_back(amount);
        DestroyImmediate(listener.GetSceneObject());
    });
    // Shares its owner with the listener above, so it must be skipped even in the raise that
    // destroys that owner.
    hit.Add(&listener, &Listener::OnHit);
    hit.Raise(1);
    hit.Raise(2);
    Frames(1);
    EXPECT_EQ(hit.Count(), 2u);  // listeners stay until removed; dead owners are just skipped
}

}  // namespace
}  // namespace rotfang

#include "engine/core/enum_names.hpp"

namespace rotfang {
namespace {

enum class Weather { Rain, Snow };

TEST(EnumNamesTest, NamesOnlyTheValuesThatHaveNames) {
    EXPECT_EQ(EnumName(Weather::Snow), "Snow");
    EXPECT_EQ(EnumFromName<Weather>("Rain"), Weather::Rain);
    EXPECT_FALSE(EnumFromName<Weather>("Hail"));
    // 2 is the first value past Snow; the others lie at the edges of signed char and int. An enum
    // class is stored as int by default, so each cast is well defined.
    for (const int stored : {-1, 2, 127, 128, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
        EXPECT_TRUE(EnumName(static_cast<Weather>(stored)).empty()) << stored;
    }
}

}  // namespace
}  // namespace rotfang
