/*
 * Loads and unloads scenes from a build list made in code and checks when each change takes effect
 * and what survives it. The scenes contain a Busy component, whose routine, listener and
 * continuation are still waiting when the scene goes, so the tests also show that such work ends
 * with its owner. Ordinary loads need frames to pass, while LoadSceneNow finishes before it
 * returns. The last test covers hooks that wait for the first load.
 */
#include "engine/scene/scene.hpp"

#include "tests/support/engine_fixture.hpp"

#include <gmock/gmock.h>

namespace rotfang {
namespace {

using ::testing::ElementsAre;

/// Keeps a routine, an event listener and a promise continuation in flight for as long as it lives.
class Busy : public Component {
public:
    void Start() override {
        StartRoutine(Loop(this));
        Pinged().Add(this, &Busy::OnPing);
        // The lambda holds a bare `this`, so the component is also passed as owner, which ties the
        // continuation to its life.
        Later().Then(this, [this] { pings++; });
    }

    void OnPing() { pings++; }

    // One event for the whole program, outliving scenes and tests, so SetUp has to empty it.
    static Event<>& Pinged() {
        static Event<> event;
        return event;
    }
    static Promise<>& Later() {
        static Promise<> promise;
        return promise;
    }

    int pings = 0;

private:
    // Static, with the component as a parameter that the coroutine keeps in its own frame. The
    // loop never ends by itself, so the routine count falls only when the owner goes.
    static Routine Loop(Busy* self) {
        while (true) {
            self->pings++;
            co_yield NextFrame{};
        }
    }
};

class SceneManagerTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Busy::Pinged().Clear();
        // A promise settles only once, so one resolved by an earlier test must be replaced.
        Busy::Later() = Promise<>();
        // The position in the list is the build index, and the builder gets it: scene 1 is Menu
        // and holds Root1 with one child.
        App().Scenes().SetBuildList({"Boot", "Menu", "Mission"}, [](int index, Scene& scene) {
            SceneObject& root = scene.CreateObject(fmt::format("Root{}", index));
            root.AddComponent<Busy>();
            scene.CreateObject("Child").SetParent(&root);
        });
    }

    std::vector<std::string> LoadedNames() {
        std::vector<std::string> names;
        for (Scene* scene : App().Scenes().LoadedScenes()) {
            names.push_back(scene->Name());
        }
        return names;
    }
};

TEST_F(SceneManagerTest, AnOrdinaryLoadTakesEffectAtTheEndOfTheFrame) {
    SceneManager& scenes = App().Scenes();
    std::vector<std::string> activeChanges;
    scenes.ActiveSceneChanged.Add([&](Scene&, Scene& next) { activeChanges.push_back(next.Name()); });

    scenes.LoadScene(1);
    EXPECT_FALSE(scenes.IsLoaded(1));
    Frames(1);
    EXPECT_THAT(LoadedNames(), ElementsAre("Menu"));
    EXPECT_EQ(scenes.ActiveScene()->BuildIndex(), 1);
    EXPECT_THAT(activeChanges, ElementsAre("Menu"));

    // This load spans two frames: the promise is still pending after the first and resolved after
    // the second.
    Promise<> mission = scenes.LoadSceneAsync(2, LoadSceneMode::Additive);
    Frames(1);
    EXPECT_TRUE(mission.IsPending());
    Frames(1);
    EXPECT_TRUE(mission.IsResolved());
    EXPECT_THAT(LoadedNames(), ElementsAre("Menu", "Mission"));
    EXPECT_EQ(scenes.ActiveScene()->BuildIndex(), 1);  // additive loads leave the active scene alone
}

TEST_F(SceneManagerTest, ObjectsKeptAcrossLoadsSurviveASingleLoad) {
    SceneManager& scenes = App().Scenes();
    Scene& menu = scenes.LoadSceneNow(1);
    SceneObject& kept = menu.CreateObject("Kept");
    Busy& busy = kept.AddComponent<Busy>();
    scenes.DontDestroyOnLoad(kept);
    // Root1 stays behind in the menu, as the counterpart that must die with it.
    Ref<SceneObject> root = menu.Find("Root1");

    scenes.LoadScene(2);
    Frames(2);
    EXPECT_FALSE(root);
    EXPECT_TRUE(IsAlive(&kept));
    // At least one ping a frame over two frames shows that the routine kept running through the
    // load.
    EXPECT_GE(busy.pings, 2);
    EXPECT_EQ(kept.GetScene(), &scenes.KeptScene());
}

TEST_F(SceneManagerTest, UnloadingWithRoutinesListenersAndContinuationsInFlightIsClean) {
    SceneManager& scenes = App().Scenes();
    scenes.LoadSceneNow(1);
    scenes.LoadSceneNow(2, LoadSceneMode::Additive);
    Frames(2);
    // One endless routine for the Busy in each of the two loaded scenes.
    EXPECT_EQ(App().Routines().Count(), 2u);

    Promise<> unloaded = scenes.UnloadSceneAsync(2);
    Frames(2);
    EXPECT_TRUE(unloaded.IsResolved());
    EXPECT_EQ(App().Routines().Count(), 1u);

    Busy::Pinged().Raise();  // the unloaded listener is skipped
    // Menu's component is still alive here, while Mission's is gone and its continuation must not
    // touch it.
    Busy::Later().Resolve();
    scenes.LoadScene(0);
    Frames(2);
    EXPECT_THAT(LoadedNames(), ElementsAre("Boot"));
}

TEST_F(SceneManagerTest, AFailingLoadRejectsItsPromiseAndLogsOnce) {
    App().Scenes().SetBuildList({"Broken"}, [](int, Scene&) { throw std::runtime_error("bad scene file"); });
    Promise<> load = App().Scenes().LoadSceneAsync(0);
    bool rejected = false;
    // Attached after the call has returned, so the failure has to arrive later, through the
    // promise, and not as an exception from LoadSceneAsync.
    load.Catch([&](const std::exception_ptr&) { rejected = true; });
    Frames(2);
    EXPECT_TRUE(rejected);
    log.ExpectError("bad scene file");
}

}  // namespace
}  // namespace rotfang

#include "engine/scene/load_hooks.hpp"

namespace rotfang {
namespace {

TEST_F(SceneManagerTest, LoadHooksRunOnceAfterTheFirstSceneHasLoaded) {
    std::vector<std::string> ran;
    // Records the active scene's name, which shows both that a scene was there and which one. Had
    // the hooks run again on the second load, "Mission" and another "last" would follow.
    LoadHooks::Add("first", [&] { ran.push_back(App().Scenes().ActiveScene()->Name()); });
    LoadHooks::Add("broken", [] { throw std::runtime_error("hook broke"); });
    LoadHooks::Add("last", [&] { ran.push_back("last"); });
    EXPECT_TRUE(ran.empty());

    App().Scenes().LoadSceneNow(1);
    App().Scenes().LoadSceneNow(2);
    EXPECT_THAT(ran, ElementsAre("Menu", "last"));
    log.ExpectError("Load hook broken failed");
}

}  // namespace
}  // namespace rotfang
