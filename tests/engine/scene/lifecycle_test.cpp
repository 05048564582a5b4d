/*
 * Steps a scene frame by frame and checks when components get their hooks, and in what order.
 * Recorder components append to one shared journal, which the tests compare as a whole, so an
 * extra, missing or misplaced call fails them. A test clears the journal partway when it only
 * cares about what follows. The later tests cover references to destroyed objects, hooks that
 * throw and component lookup.
 */
#include "engine/scene/lifecycle.hpp"

#include "engine/scene/scene.hpp"
#include "tests/support/engine_fixture.hpp"

#include <gmock/gmock.h>

namespace rotfang {
namespace {

using ::testing::ElementsAre;

// Kept outside the components so that entries written by OnDestroy can still be read after their
// writer is gone.
std::vector<std::string> journal;

/// Writes every hook it gets into the journal, under its object's name.
class Recorder : public Component {
public:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    // Counted instead of noted: the number of steps depends on the frame time, and entries for
    // them would upset the exact journal comparisons.
    void FixedUpdate() override { fixedSteps++; }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    int fixedSteps = 0;

private:
    void Note(const char* hook) { journal.push_back(GetSceneObject().Name() + "." + hook); }
};

/// Defines no hook at all.
class Quiet : public Component {};

class LifecycleTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        journal.clear();
    }
};

TEST_F(LifecycleTest, HooksRunInOrderOnceEach) {
    SceneObject& object = TestScene().CreateObject("A");
    // The object is active, so Awake and OnEnable run inside this call; Start waits for the first
    // frame.
    object.AddComponent<Recorder>();
    EXPECT_THAT(journal, ElementsAre("A.Awake", "A.OnEnable"));

    Frames(2);
    EXPECT_THAT(journal, ElementsAre("A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.Update"));

    journal.clear();
    object.SetActive(false);
    object.SetActive(true);
    // Destroy only marks the object. It still gets the Update of the coming frame, and OnDisable
    // and OnDestroy follow after that. Start does not come again after the reactivation.
    Destroy(object);
    EXPECT_THAT(journal, ElementsAre("A.OnDisable", "A.OnEnable"));
    Frames(1);
    EXPECT_THAT(journal, ElementsAre("A.OnDisable", "A.OnEnable", "A.Update", "A.OnDisable", "A.OnDestroy"));
}

TEST_F(LifecycleTest, InactiveObjectsAwakenOnlyWhenFirstActivated) {
    SceneObject& parent = TestScene().CreateObject("Parent");
    // Only the parent is switched off; the child's own flag is never touched, so it is the
    // hierarchy that holds back its Awake.
    parent.SetActive(false);
    SceneObject& child = TestScene().CreateObject("Child");
    child.SetParent(&parent);
    child.AddComponent<Recorder>();
    Frames(1);
    EXPECT_TRUE(journal.empty());

    parent.SetActive(true);
    EXPECT_THAT(journal, ElementsAre("Child.Awake", "Child.OnEnable"));
}

TEST_F(LifecycleTest, ABuildAwakensEveryObjectBeforeEnablingAny) {
    // Between BeginBuild and EndBuild the hooks are held back, then run in two passes. A's
    // OnEnable can therefore rely on B having had its Awake, though B was created later.
    App().Components().BeginBuild();
    TestScene().CreateObject("A").AddComponent<Recorder>();
    TestScene().CreateObject("B").AddComponent<Recorder>();
    EXPECT_TRUE(journal.empty());
    App().Components().EndBuild();
    EXPECT_THAT(journal, ElementsAre("A.Awake", "B.Awake", "A.OnEnable", "B.OnEnable"));
}

TEST_F(LifecycleTest, DisablingAComponentStopsItsUpdatesButNotItsObject) {
    SceneObject& object = TestScene().CreateObject("A");
    Recorder& recorder = object.AddComponent<Recorder>();
    Frames(1);
    recorder.SetEnabled(false);
    // Cleared after disabling, so that hooks run by the first frame or by the disabling itself
    // don't count.
    journal.clear();
    Frames(3);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(object.ActiveInHierarchy());
}

TEST_F(LifecycleTest, FixedUpdateRunsOncePerStepOfGameTime) {
    Recorder& recorder = TestScene().CreateObject("A").AddComponent<Recorder>();
    // 25 steps in 0.5 seconds are 0.02 seconds each, so a frame of 0.05 holds two and a half. The
    // half must carry over to the next frame; dropping it would give 20.
    Frames(10, 0.05f);  // half a second: 25 steps
    EXPECT_EQ(recorder.fixedSteps, 25);

    App().GetTime().SetTimeScale(0);
    Frames(10, 0.05f);
    EXPECT_EQ(recorder.fixedSteps, 25);
}

TEST_F(LifecycleTest, RefsTurnFalseWhenDestroyedAndFollowingThemThrows) {
    SceneObject& object = TestScene().CreateObject("A");
    Ref<Recorder> recorder = &object.AddComponent<Recorder>();
    Ref<SceneObject> ref = &object;
    Destroy(object);
    EXPECT_TRUE(ref);  // destruction waits for the end of the frame
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(recorder);
    EXPECT_THROW(recorder->Awake(), MissingReference);
}

TEST_F(LifecycleTest, DestroyImmediateNotifiesAtOnce) {
    SceneObject& object = TestScene().CreateObject("A");
    object.AddComponent<Recorder>();
    // After DestroyImmediate returns, `object` refers to something gone, so only this Ref can
    // still be asked.
    Ref<SceneObject> ref = &object;
    journal.clear();
    DestroyImmediate(object);
    EXPECT_FALSE(ref);
    EXPECT_THAT(journal, ElementsAre("A.OnDisable", "A.OnDestroy"));
    EXPECT_TRUE(TestScene().Roots().empty());
}

TEST_F(LifecycleTest, AFailingHookIsLoggedAndTheFrameGoesOn) {
    struct Throws : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    TestScene().CreateObject("Bad").AddComponent<Throws>();
    TestScene().CreateObject("Good").AddComponent<Recorder>();
    Frames(1);
    log.ExpectError("Update of Bad (Throws) failed");
    // Contains, because the journal also holds Good's earlier hooks.
    EXPECT_THAT(journal, ::testing::Contains("Good.Update"));
}

TEST_F(LifecycleTest, TypesAreCalledOnlyForTheHooksTheyDefine) {
    EXPECT_EQ(HooksOf<Quiet>(), Hook::None);
    EXPECT_TRUE(Has(HooksOf<Recorder>(), Hook::Update));
    EXPECT_FALSE(Has(HooksOf<Recorder>(), Hook::LateUpdate));
}

TEST_F(LifecycleTest, GetComponentFindsInterfacesAndSearchesChildren) {
    struct Hittable {
        virtual ~Hittable() = default;
    };
    struct Target : Component, Hittable {};

    SceneObject& root = TestScene().CreateObject("Root");
    SceneObject& child = TestScene().CreateObject("Child");
    child.SetParent(&root);
    Target& target = child.AddComponent<Target>();

    EXPECT_EQ(root.GetComponent<Hittable>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Hittable>(), &target);
    EXPECT_EQ(child.GetComponentInParent<Target>(), &target);
    EXPECT_EQ(root.Find("Child"), &child);
    EXPECT_EQ(child.Find(".."), &root);
    // The Ref is made from a plain interface pointer that is no Component, yet it must still
    // notice the destruction.
    Ref<Hittable> ref = root.GetComponentInChildren<Hittable>();
    EXPECT_TRUE(ref);
    Destroy(child);
    Frames(1);
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace rotfang
