/*
 * Tests the helper host that lends frame updates, routines and application events to code without
 * a component of its own, and the managers that raise events before and after the update. The host
 * is created on first request, lives in the kept scene and is shared until it is destroyed.
 * Listeners on the host and on UpdateManager are guarded one by one, whereas PreUpdateManager lets
 * an exception end its round.
 */
#include "toolkit/core/mono_helper.hpp"
#include "engine/platform/input.hpp"
#include "engine/scene/scene_object.hpp"
#include "tests/support/engine_fixture.hpp"
#include "toolkit/core/update_manager.hpp"

#include <stdexcept>
#include <string>
#include <vector>

namespace rotfang {
namespace {

// Provides two empty scenes, so a test can load index 1 without bringing in other objects.
class MonoHelperTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        App().Scenes().SetBuildList({"Boot", "Menu"}, [](int, Scene&) {});
    }
};

// Counts before it yields, so the first step already adds one. The loop has no end, and the
// pointed-to counter has to outlive the routine.
Routine CountFrames(int* frames) {
    while (true) {
        ++*frames;
        co_yield NextFrame{};
    }
}

TEST_F(MonoHelperTest, TheHostIsMadeOnceAndOutlivesASingleSceneLoadWithItsRoutinesAndListeners) {
    QvMonoHelperConcrete& host = QvMonoHelper::HelperObject();
    EXPECT_EQ(&QvMonoHelper::HelperObject(), &host);
    EXPECT_EQ(host.GetSceneObject().Name(), "Quill Mono Helper");
    EXPECT_EQ(host.GetSceneObject().GetScene(), &App().Scenes().KeptScene());

    int frames = 0;
    int updates = 0;
    int levelsLoaded = 0;
    host.StartRoutine(CountFrames(&frames));
    host.OnUpdateFrame.Add([&updates] { ++updates; });
    host.LevelWasLoaded.Add([&levelsLoaded] { ++levelsLoaded; });

    // The host sits in the kept scene, so the load leaves it, its routine and its listeners in
    // place.
    App().Scenes().LoadScene(1);
    Frames(3);

    EXPECT_EQ(&QvMonoHelper::HelperObject(), &host);
    EXPECT_EQ(levelsLoaded, 1);
    EXPECT_EQ(updates, 3);
    // One more than the three updates: the routine counts once when it is started and once more in
    // each of the three frames.
    EXPECT_EQ(frames, 4);
    EXPECT_EQ(App().Scenes().KeptScene().FindAll<QvMonoHelperConcrete>().size(), 1u);
}

TEST_F(MonoHelperTest, PauseQuitAndTheBackKeyArePassedOn) {
    Input& input = App().AddSystem<Input>();
    QvMonoHelperConcrete& host = QvMonoHelper::HelperObject();
    std::vector<std::string> seen;
    host.ApplicationPause.Add([&seen](bool paused) { seen.push_back(paused ? "pause" : "resume"); });
    host.ApplicationQuit.Add([&seen] { seen.push_back("quit"); });
    host.OnUpdateFrame.Add([&seen] { seen.push_back("frame"); });
    host.AndroidBackButtonClicked.Add([&seen] { seen.push_back("back"); });

    // Both pause changes are recorded ahead of the first frame entry, because they are passed on
    // without waiting for a frame.
    App().SetPaused(true);
    App().SetPaused(false);
    input.PushKey(Key::Escape, true);
    Frames(1);
    // With the key released, the second frame adds "frame" and no further "back". In the frame of
    // the press, the frame event comes before the back event.
    input.PushKey(Key::Escape, false);
    Frames(1);
    App().Quit();

    EXPECT_EQ(seen, (std::vector<std::string>{"pause", "resume", "frame", "back", "frame", "quit"}));
}

TEST_F(MonoHelperTest, AFailingFrameListenerIsLoggedAndTheOthersRunEveryFrame) {
    QvMonoHelperConcrete& host = QvMonoHelper::HelperObject();
    int after = 0;
    host.OnUpdateFrame.Add([] { throw std::runtime_error("frame listener broke"); });
    host.OnUpdateFrame.Add([&after] { ++after; });

    Frames(2);

    // The throwing listener comes first, so a count of 2 shows that the next one ran in both
    // frames. The failing one stays subscribed and logs once per frame, hence two errors.
    EXPECT_EQ(after, 2);
    EXPECT_EQ(log.CountErrors("frame listener broke"), 2);
    log.ExpectError("frame listener broke");
    log.ExpectError("frame listener broke");
}

TEST_F(MonoHelperTest, ADestroyedHostIsMadeAfreshWithoutTheOldListeners) {
    QvMonoHelperConcrete& first = QvMonoHelper::HelperObject();
    // The Ref tests false once its target is destroyed, which lets the old host be checked without
    // touching it.
    const Ref<QvMonoHelperConcrete> firstRef(first);
    int updates = 0;
    first.OnUpdateFrame.Add([&updates] { ++updates; });
    Destroy(first.GetSceneObject());
    Frames(1);

    QvMonoHelperConcrete& second = QvMonoHelper::HelperObject();
    Frames(1);

    EXPECT_FALSE(firstRef);
    EXPECT_EQ(App().Scenes().KeptScene().FindAll<QvMonoHelperConcrete>().size(), 1u);
    EXPECT_TRUE(second.OnUpdateFrame.Empty());
    // The frame in which Destroy was requested still delivered one update; the frame after the new
    // host was made delivered none to the old listener.
    EXPECT_EQ(updates, 1);
}

TEST_F(MonoHelperTest, ThePreUpdateManagerRaisesUnguarded) {
    SceneObject& object = TestScene().CreateObject("Managers");
    PreUpdateManager& early = object.AddComponent<PreUpdateManager>();
    int first = 0;
    int last = 0;
    early.OnPreUpdate.Add([&first] { ++first; });
    // Placed between two counters to show where the round stops: the first listener has run and
    // the last is never reached.
    early.OnPreUpdate.Add([] { throw std::runtime_error("early listener broke"); });
    early.OnPreUpdate.Add([&last] { ++last; });

    Frames(1);

    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 0);
    log.ExpectError("early listener broke");
}

TEST_F(MonoHelperTest, TheUpdateManagerPassesTheEarlyEventOnGuardedAndTheLateOneComesEachFrame) {
    SceneObject& object = TestScene().CreateObject("Managers");
    object.AddComponent<PreUpdateManager>();
    PostUpdateManager& late = object.AddComponent<PostUpdateManager>();
    UpdateManager& manager = object.AddComponent<UpdateManager>();
    int early = 0;
    int lates = 0;
    // Throws ahead of the counting listener, which still reaches 2, in contrast to the unguarded
    // manager in the previous test.
    manager.OnPreUpdate.Add([] { throw std::runtime_error("pre-update listener broke"); });
    manager.OnPreUpdate.Add([&early] { ++early; });
    late.OnPostUpdate.Add([&lates] { ++lates; });

    Frames(2);

    EXPECT_EQ(early, 2);
    EXPECT_EQ(lates, 2);
    EXPECT_EQ(log.CountErrors("pre-update listener broke"), 2);
    log.TakeErrors();
    // After Cleanup the early event no longer reaches the manager's listeners, so early stays at
    // 2, while the separate late manager carries on to 3.
    manager.Cleanup();
    Frames(1);
    EXPECT_EQ(early, 2);
    EXPECT_EQ(lates, 3);
}

}  // namespace
}  // namespace rotfang
