/*
 * Checks the helpers that load scenes next to those already open, unload them and wait for them.
 * Scenes are named by their index in a build list set up by the fixture, and their contents are
 * empty, so only the loading state matters. Loads and unloads take effect over frames, and the
 * tests count those frames exactly, so a change in when the helpers poll will show up here.
 */
#include "toolkit/scenes/scene_util.hpp"
#include "engine/scene/scene_object.hpp"
#include "tests/support/engine_fixture.hpp"

#include <vector>

namespace rotfang {
namespace {

class Runner final : public Component {};

/// A build of five empty scenes; the test scene of the fixture has no build index.
class SceneUtilTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Indices follow the order of the list, from Boot at 0 to Chest at 4.
        App().Scenes().SetBuildList({"Boot", "Menu", "Mission", "Tutorial", "Chest"}, [](int, Scene&) {});
        runner = &TestScene().CreateObject("Runner").AddComponent<Runner>();
    }

    // The fixture's own scene is counted too, so the number is one more than the build scenes
    // loaded.
    int LoadedCount() { return static_cast<int>(App().Scenes().LoadedScenes().size()); }

    Runner* runner = nullptr;
};

TEST_F(SceneUtilTest, ALoadedSceneIsNotLoadedAgainAndALoadUnderWayIsNotStartedTwice) {
    App().Scenes().LoadSceneNow(1, LoadSceneMode::Additive);
    EXPECT_FALSE(SceneUtil::TryLoadSceneAdditive(1));

    EXPECT_TRUE(SceneUtil::TryLoadSceneAdditive(2));
    EXPECT_TRUE(SceneUtil::IsSceneLoading(2));
    // True means that a load is under way, whoever started it; false, as for scene 1, means there
    // was nothing to load. The count of 3 below, the test scene with 1 and 2, shows that no second
    // copy was made.
    EXPECT_TRUE(SceneUtil::TryLoadSceneAdditive(2));
    Frames(1);

    EXPECT_TRUE(SceneUtil::IsSceneLoaded(2));
    EXPECT_EQ(LoadedCount(), 3);
    // The scene is loaded one frame before its loading flag is cleared.
    Frames(1);
    EXPECT_FALSE(SceneUtil::IsSceneLoading(2));
}

TEST_F(SceneUtilTest, ALoadThatTimesOutClearsItsFlagSoThatItCanBeAskedForAgain) {
    EXPECT_TRUE(SceneUtil::TryLoadSceneAdditive(3));
    // A stall of six seconds before the frame in which the load would have taken effect.
    clock.Advance(6);
    Frames(1);

    EXPECT_FALSE(SceneUtil::IsSceneLoading(3));
    log.ExpectError("InternalWaitForCondition Timed out");

    // The time-out gave up the wait but not the load, so the scene has to be unloaded before it
    // can be asked for afresh.
    App().Scenes().UnloadSceneAsync(3);
    Frames(2);
    EXPECT_TRUE(SceneUtil::TryLoadSceneAdditive(3));
    Frames(1);
    EXPECT_TRUE(SceneUtil::IsSceneLoaded(3));
}

TEST_F(SceneUtilTest, EnsuringLoadedScenesResolvesAtOnceAndAMissingOneAtTheEndOfTheFrame) {
    App().Scenes().LoadSceneNow(1, LoadSceneMode::Additive);
    EXPECT_TRUE(SceneUtil::EnsureScenesLoadAdditive({1}).IsResolved());

    int actions = 0;
    SceneUtil::EnsureScenesLoadAdditiveBeforeAction([&actions] { ++actions; }, {1});
    // With nothing to load, the action runs inside the call.
    EXPECT_EQ(actions, 1);

    const Promise<> both = SceneUtil::EnsureScenesLoadAdditive({1, 4});
    // Scene 4 is already being loaded for the promise above, and one frame completes both
    // requests. The action must not have run before that.
    SceneUtil::EnsureScenesLoadAdditiveBeforeAction([&actions] { ++actions; }, {4});
    EXPECT_TRUE(both.IsPending());
    Frames(1);
    EXPECT_TRUE(both.IsResolved());
    EXPECT_EQ(actions, 2);
    EXPECT_TRUE(SceneUtil::IsSceneLoaded(4));
}

TEST_F(SceneUtilTest, UnloadingSkipsMissingScenesAndGoesOneAfterTheOther) {
    for (const int index : {1, 2, 3}) {
        App().Scenes().LoadSceneNow(index, LoadSceneMode::Additive);
    }
    const RoutineId unloading = runner->StartRoutine(SceneUtil::UnloadScenes({4, 2, 3}));
    // Scene 4 is not loaded and is passed over. After three frames scene 2 is gone while 3 is
    // still there, and two more frames finish 3 and the routine itself.
    Frames(3);
    EXPECT_FALSE(SceneUtil::IsSceneLoaded(2));
    EXPECT_TRUE(SceneUtil::IsSceneLoaded(3));
    Frames(2);
    EXPECT_FALSE(SceneUtil::IsSceneLoaded(3));
    EXPECT_FALSE(App().Routines().IsRunning(unloading));
    EXPECT_TRUE(SceneUtil::IsSceneLoaded(1));
}

TEST_F(SceneUtilTest, UnloadingAllKeepsTheListedScenes) {
    for (const int index : {0, 1, 2, 3}) {
        App().Scenes().LoadSceneNow(index, LoadSceneMode::Additive);
    }
    runner->StartRoutine(SceneUtil::UnloadAllScenes({0, 1}));
    // Scenes 2 and 3 go one after the other, and five frames are enough for both.
    Frames(5);

    std::vector<int> left;
    for (const Scene* scene : SceneUtil::GetActiveScenesInHierarchy()) {
        left.push_back(scene->BuildIndex());
    }
    EXPECT_EQ(left, (std::vector<int>{-1, 0, 1}));  // the test scene has no index to unload it by
}

TEST_F(SceneUtilTest, WaitingForTheActiveSceneAcceptsAnyOfSeveral) {
    const Promise<> active = SceneUtil::WaitForActiveScene(std::vector<int>{2, 3});
    App().Scenes().LoadScene(3, LoadSceneMode::Single);
    Frames(1);
    // The promise is still pending after the first frame and resolves in the second. Scene 3
    // satisfies it although 2 is never loaded.
    EXPECT_TRUE(active.IsPending());
    Frames(1);
    EXPECT_TRUE(active.IsResolved());
}

TEST_F(SceneUtilTest, TheLoaderComponentPullsInItsSceneOnlyWhenMissingAndComplainsWithoutOne) {
    App().Scenes().LoadSceneNow(1, LoadSceneMode::Additive);
    AddAuthored<LoadSceneAdditiveIfNotLoaded>(TestScene().CreateObject("Loader"), "{sceneToLoad: 1}");
    AddAuthored<LoadSceneAdditiveIfNotLoaded>(TestScene().CreateObject("Loader"), "{sceneToLoad: 2}");
    AddAuthored<LoadSceneAdditiveIfNotLoaded>(TestScene().CreateObject("Loader"), "{}");
    log.ExpectError("No scene selected");
    Scene* active = App().Scenes().ActiveScene();
    Frames(1);

    // The test scene and scene 1 were there already, so the three loaders added only scene 2.
    // Loading beside the others must not change the active scene.
    EXPECT_EQ(LoadedCount(), 3);
    EXPECT_EQ(App().Scenes().ActiveScene(), active);
}

}  // namespace
}  // namespace rotfang
