/*
 * Drives an Animator with small YAML clips and controllers and checks the joints it poses, the
 * states it reports, the events it calls and the errors a bad controller gives. SetUp writes the
 * shared clips, and a test adds its controller and then calls Model, which builds the object and
 * loads the controller. Clips reach components by text, so the property and functions of Fader
 * have to be exposed under the names used there. Frame lengths are mostly binary fractions, so
 * times add up without rounding.
 */
#include "engine/animation/animator.hpp"

#include "tests/engine/animation/animation_fixture.hpp"

#include <gmock/gmock.h>

namespace rotfang {
namespace {

/// A faded thing with an alpha that clips may key, and a hit that clip events call.
class Fader : public Component {
public:
    float Alpha() const { return alpha; }
    void SetAlpha(float value) { alpha = value; }
    void OnMeleeHit() { hits++; }
    // Keeps the argument as well as the count, so a test can see the order of the steps and not
    // just their number.
    void OnStep(int foot) { steps.push_back(foot); }

    float alpha = 1;
    int hits = 0;
    std::vector<int> steps;
};

/// Writes down what the state machine tells it.
class Recorder : public StateMachineBehaviour {
public:
    // The list is static because the behaviours are created by the content library and a test has
    // no handle on them. It outlives a test, so SetUp clears it.
    static std::vector<std::string>& Calls() {
        static std::vector<std::string> calls;
        return calls;
    }
    void OnStateEnter(Animator&, const AnimatorStateInfo& info) override { Calls().push_back("enter " + info.name); }
    void OnStateExit(Animator&, const AnimatorStateInfo& info) override { Calls().push_back("exit " + info.name); }
};

class AnimatorTest : public test::AnimationTest {
protected:
    void SetUp() override {
        AnimationTest::SetUp();
        AnimatableProperties::Expose<Fader>("Fader", "alpha", &Fader::Alpha, &Fader::SetAlpha);
        ComponentFunctions::Expose<Fader>("OnMeleeHit", &Fader::OnMeleeHit);
        ComponentFunctions::Expose<Fader, int>("OnStep", &Fader::OnStep);
        Recorder::Calls().clear();
        // Height and roll rise over the whole second, while alpha falls to 0 in the middle and
        // returns to 1. Checking the middle is what proves alpha is keyed, since Fader starts at 1
        // anyway.
        Write("Clips/Raise", R"(
type: AnimationClip
length: 1
tracks:
  - {path: Body/Arm, property: position, y: [[0, 0], [1, 2]]}
  - {path: Body/Arm, property: rotation, z: [[0, 0], [1, 90]]}
  - {path: Body, property: Fader.alpha, value: [[0, 1], [0.5, 0], [1, 1]]}
)");
        Write("Clips/Idle", R"(
type: AnimationClip
loop: true
length: 1
tracks:
  - {path: Body/Arm, property: position, y: [[0, 0], [1, 0]]}
)");
        // The position stays constant at x 1 and y 4, so a value in between can only come from a
        // blend with another state.
        Write("Clips/Swing", R"(
type: AnimationClip
length: 0.5
tracks:
  - {path: Body/Arm, property: position, x: [[0, 1], [0.5, 1]], y: [[0, 4], [0.5, 4]]}
events:
  - {time: 0.25, function: OnMeleeHit}
)");
        // This clip has events and no tracks. The arguments 0 and 1 alternate, so a lost or
        // doubled event breaks the pattern.
        Write("Clips/Walk", R"(
type: AnimationClip
loop: true
length: 0.5
events:
  - {time: 0, function: OnStep, argument: 0}
  - {time: 0.25, function: OnStep, argument: 1}
)");
    }

    void RegisterTestTypes(TypeRegistry& types) override {
        types.Register<Recorder, StateMachineBehaviour>("Recorder");
    }

    /// A model: a root with the animator, a body and an arm.
    Animator& Model(const std::string& controller) {
        // The names below the root must match the clip paths, such as Body/Arm, which start at the
        // animator's object. The accessors return the parts of the model built last.
        SceneObject& root = Spawn("Zombie");
        SceneObject& body = Spawn("Body", &root);
        _fader = &body.AddComponent<Fader>();
        _arm = &Spawn("Arm", &body);
        // The root has a Fader besides the one on Body: clip events are called on the animator's
        // own object, while the keyed alpha belongs to Body. Two separate components let a test
        // tell which one was reached.
        root.AddComponent<Fader>();
        Animator& animator = root.AddComponent<Animator>();
        animator.SetController(&Load<AnimatorController>(controller));
        return animator;
    }

    Transform& Arm() { return _arm->GetTransform(); }
    Fader& BodyFader() { return *_fader; }

private:
    SceneObject* _arm = nullptr;
    Fader* _fader = nullptr;
};

TEST_F(AnimatorTest, AClipKeysItsJointsAtTheRightTimes) {
    Write("Controllers/Raise", "type: AnimatorController\nstates: [{name: Raise, clip: Clips/Raise}]\n");
    Model("Controllers/Raise");

    struct Case {
        float seconds, height, roll, alpha;
    };
    // Linear keys written as pairs have flat tangents, so the halfway values come from the Hermite shape.
    Frames(1, 0.25f);
    // At a quarter of the way the Hermite shape gives 3 * 0.0625 - 2 * 0.015625 = 0.15625, so the
    // height is about 0.31. Straight interpolation would give 0.5, which the upper bound shuts
    // out.
    const float quarterHeight = Arm().LocalPosition().y;
    EXPECT_GT(quarterHeight, 0.0f);
    EXPECT_LT(quarterHeight, 0.5f);
    // The last case lies beyond the one-second clip, which does not loop, so the joints must hold
    // their final keys.
    for (const Case& c : {Case{0.5f, 1, 45, 0}, Case{1, 2, 90, 1}, Case{2, 2, 90, 1}}) {
        SCOPED_TRACE(c.seconds);
        // Game time goes on from case to case, so the loop adds just the missing frames. The small
        // margin keeps rounding from causing one frame too many.
        while (App().GetTime().GameTime() < c.seconds - 1e-4) {
            Frames(1, 0.25f);
        }
        EXPECT_NEAR(Arm().LocalPosition().y, c.height, 1e-4f);
        EXPECT_NEAR(Arm().LocalEulerAngles().z, c.roll, 1e-2f);
        EXPECT_NEAR(BodyFader().alpha, c.alpha, 1e-4f);
    }
}

TEST_F(AnimatorTest, ATriggerCrossFadesIntoAStateThatLeavesAtItsExitTime) {
    // The exit time is measured in clip lengths: 1 means the end of the half-second swing. The way
    // into Swing fades over 0.25 s, and the way back has no duration and switches at once.
    Write("Controllers/Fighter", R"(
type: AnimatorController
parameters: [{name: Attack, type: Trigger}]
defaultState: Idle
states:
  - name: Idle
    clip: Clips/Idle
    transitions: [{to: Swing, when: [Attack], duration: 0.25}]
  - name: Swing
    clip: Clips/Swing
    transitions: [{to: Idle, hasExitTime: true, exitTime: 1, duration: 0}]
)");
    Animator& animator = Model("Controllers/Fighter");
    Frames(2, 0.125f);
    EXPECT_EQ(animator.CurrentStateInfo().name, "Idle");

    animator.SetTrigger("Attack");
    // The frame that takes the trigger starts the fade without moving it on. The next frame of
    // 0.125 s brings it to half of 0.25 s, and the one after that completes it.
    Frames(1, 0.125f);
    ASSERT_TRUE(animator.IsInTransition());
    EXPECT_EQ(animator.NextStateInfo()->name, "Swing");
    EXPECT_FALSE(animator.GetBool("Attack")) << "a transition uses up its trigger";

    Frames(1, 0.125f);  // halfway through the fade: between idle's 0 and the swing's 4
    EXPECT_NEAR(Arm().LocalPosition().y, 2, 1e-3f);
    EXPECT_NEAR(Arm().LocalPosition().x, 0.5f, 1e-3f) << "idle leaves x at rest, so the swing's x fades in";

    Frames(1, 0.125f);
    EXPECT_FALSE(animator.IsInTransition());
    EXPECT_EQ(animator.CurrentStateInfo().name, "Swing");
    EXPECT_NEAR(animator.CurrentStateInfo().length, 0.5f, 1e-6f);
    EXPECT_NEAR(Arm().LocalPosition().y, 4, 1e-3f);

    // The swing began with the fade, 0.25 s ago, so it reaches its exit time after one more 0.25 s.
    Frames(1, 0.125f);
    EXPECT_EQ(animator.CurrentStateInfo().name, "Swing");
    Frames(1, 0.125f);
    EXPECT_EQ(animator.CurrentStateInfo().name, "Idle");
    EXPECT_EQ(BodyFader().hits, 0) << "events are called on the animator's own object";
    // The swing passes its event at 0.25 s one time, and the fade into the state neither swallows
    // that call nor doubles it.
    EXPECT_EQ(animator.GetSceneObject().GetComponent<Fader>()->hits, 1);
}

TEST_F(AnimatorTest, ClipEventsFireOncePerLoopWhateverTheFrameLength) {
    Write("Controllers/Walker", "type: AnimatorController\nstates: [{name: Walk, clip: Clips/Walk}]\n");
    // Frames that land exactly on the events, between them, and that pass a whole loop at once.
    for (const float frame : {1.0f / 64, 0.25f, 0.125f, 0.3125f}) {
        SCOPED_TRACE(frame);
        Animator& animator = Model("Controllers/Walker");
        Fader& root = *animator.GetSceneObject().GetComponent<Fader>();
        // The four lengths divide 2.5 s into 160, 10, 20 and 8 frames without remainder, so the
        // cast to int cuts nothing off. A frame of 0.3125 s is longer than the gap between events
        // and may have to call two of them, in order.
        Frames(static_cast<int>(2.5f / frame), frame);
        // Two and a half seconds of a half-second loop with a step at 0 and 0.25: ten steps.
        EXPECT_NEAR(animator.CurrentStateInfo().normalizedTime, 5, 1e-4f);
        // A step due exactly at the end of a frame is left to the next one: the eleventh falls at
        // 2.5 s and must not have been called yet.
        ASSERT_EQ(root.steps.size(), 10u);
        for (size_t i = 0; i < root.steps.size(); ++i) {
            EXPECT_EQ(root.steps[i], static_cast<int>(i % 2)) << i;
        }
        Destroy(animator.GetSceneObject());
        Frames(1);
    }
}

TEST_F(AnimatorTest, ParametersAnyStateBehavioursAndSpeedDriveTheMachine) {
    // The conditions in a list must all hold. A bare name asks for a trigger or a true Bool, a
    // leading exclamation mark for a false one, and numbers need a comparison. Idle and Walk both
    // exclude a Movement of exactly 0.1, so at that value either state stays.
    Write("Controllers/Unit", R"(
type: AnimatorController
parameters:
  - {name: Movement, type: Float}
  - {name: DeathType, type: Int}
  - {name: IsAlive, type: Bool, initial: 1}
  - {name: Died, type: Trigger}
  - {name: WalkSpeed, type: Float, initial: 2}
defaultState: Idle
anyState:
  - {to: DeathA, when: [Died, "!IsAlive", "DeathType == 0"], duration: 0}
  - {to: DeathB, when: [Died, "!IsAlive", "DeathType >= 1"], duration: 0}
states:
  - name: Idle
    clip: Clips/Idle
    behaviours: [Recorder]
    transitions: [{to: Walk, when: ["Movement > 0.1"], duration: 0}]
  - name: Walk
    clip: Clips/Walk
    speedParameter: WalkSpeed
    behaviours: [Recorder]
    transitions: [{to: Idle, when: ["Movement < 0.1"], duration: 0}]
  - {name: DeathA, behaviours: [Recorder]}
  - {name: DeathB, behaviours: [Recorder]}
)");
    Animator& animator = Model("Controllers/Unit");
    animator.SetFloat("Movement", 1);
    // Idle is entered and left within this one frame, which is why the recorded calls below begin
    // with entering and leaving Idle.
    Frames(1, 0.125f);
    EXPECT_EQ(animator.CurrentStateInfo().name, "Walk");

    Frames(1, 0.125f);  // 0.125 s at twice the speed of a half-second clip
    // Half a loop: 0.125 s * 2 = 0.25 s of a clip that lasts 0.5 s.
    EXPECT_NEAR(animator.CurrentStateInfo().normalizedTime, 0.5f, 1e-5f);

    animator.SetTrigger("Died");  // still alive: nothing happens, and the trigger waits
    Frames(1, 0.125f);
    EXPECT_EQ(animator.CurrentStateInfo().name, "Walk");
    animator.SetBool("IsAlive", false);
    // A value of 3 fails the equality with 0 and meets the second condition, so DeathB is chosen.
    // The trigger set earlier is still waiting and completes the move.
    animator.SetInteger("DeathType", 3);
    Frames(1, 0.125f);
    EXPECT_EQ(animator.CurrentStateInfo().name, "DeathB");
    Frames(3, 0.125f);
    EXPECT_EQ(animator.CurrentStateInfo().name, "DeathB") << "an any-state move does not restart its own state";
    // This comes before the call of Play below, which changes the state once more.
    EXPECT_THAT(Recorder::Calls(),
                ::testing::ElementsAre("enter Idle", "exit Idle", "enter Walk", "exit Walk", "enter DeathB"));

    // Below 0.1 the way from Idle to Walk stays closed, so Idle keeps running while its time is
    // measured.
    animator.SetFloat("Movement", 0);
    animator.Play("Idle");
    EXPECT_EQ(animator.CurrentStateInfo().name, "Idle");
    animator.SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
    // A scale of 0 stops game time, so progress can come from unscaled time alone: two frames of
    // 0.125 s are a quarter of the one-second Idle clip.
    App().GetTime().SetTimeScale(0);
    const float before = animator.CurrentStateInfo().normalizedTime;
    Frames(2, 0.125f);
    EXPECT_NEAR(animator.CurrentStateInfo().normalizedTime - before, 0.25f, 1e-5f) << "unscaled time runs on";
}

TEST_F(AnimatorTest, AControllerThatNamesWhatItLacksFailsToLoadAtItsPlace) {
    struct Case {
        std::string name, body, message;
    };
    const std::string head =
        "type: AnimatorController\nparameters: [{name: Speed, type: Float}, {name: Hit, type: Trigger}]\n";
    const std::vector<Case> cases{
        Case{"NoState", "states:\n  - {name: Run}\n  - {name: Idle, transitions: [{to: Rnu, when: [Hit]}]}\n",
             "Controllers/NoState.yaml:5:37: a transition from Idle leads to no state 'Rnu'; did you mean 'Run'?"},
        Case{"BareFloat", "states:\n  - {name: Idle, transitions: [{to: Idle, when: [Speed]}]}\n",
             "BareFloat.yaml:4:50: condition 'Speed' from Idle does not suit a Float parameter"},
        Case{"NoParameter", "anyState: [{to: Idle, when: [\"Sped > 1\"]}]\nstates: [{name: Idle}]\n",
             "NoParameter.yaml:3:31: condition 'Sped > 1' from any state names no parameter 'Sped'; did you mean "
             "'Speed'?"},
        Case{"NoDefault", "defaultState: Idel\nstates: [{name: Idle}]\n",
             "NoDefault.yaml:3:15: layer Base has no state 'Idel'; did you mean 'Idle'?"},
    };
    for (const Case& c : cases) {
        // All files are written in a loop of their own. Loading the first one makes the library
        // list the folder, and a file written later would not be on that list.
        Write("Controllers/" + c.name, head + c.body);  // all first: the library lists the folder once
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            Load<AnimatorController>("Controllers/" + c.name);
            // Reached when the broken controller loads without an error. An exception of another
            // type is not caught here and fails the test too.
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& error) {
            EXPECT_THAT(error.what(), ::testing::HasSubstr(c.message));
        }
    }
}

TEST_F(AnimatorTest, TheClipListKeepsTheControllersOrder) {
    Write("Controllers/Gun", R"(
type: AnimatorController
parameters: [{name: Aim, type: Float}]
states:
  - {name: Idle, clip: Clips/Idle, blendClip: Clips/Walk, blendParameter: Aim}
  - {name: Fire, clip: Clips/Swing}
  - {name: FireAgain, clip: Clips/Swing}
)");
    Animator& animator = Model("Controllers/Gun");
    std::vector<std::string> names;
    for (const AnimationClip* clip : animator.AnimationClips()) {
        names.push_back(fmt::format("{} {}", clip->ClipName(), clip->Length()));
    }
    // Clips are listed in the order the states name them, a blend clip right after the main clip
    // of its state. Swing serves two states and appears once.
    EXPECT_THAT(names, ::testing::ElementsAre("Idle 1", "Walk 0.5", "Swing 0.5"));
}

}  // namespace
}  // namespace rotfang
