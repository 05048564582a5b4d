/*
 * Ticks behaviour trees by hand and checks the status of each tick and the order in which tasks
 * start and end. The fixture makes an object with a tree; a test gives the tree a root with
 * SetRoot, adds children, and calls Ticks, which goes through BehaviourManager. Probe tasks answer
 * from a script and write to one journal shared by the whole file, so the order across tasks can
 * be compared as a list. SetUp clears the journal, and a test that builds several trees in turn
 * clears it again itself.
 */
#include "engine/behaviour_tree/behaviour_tree.hpp"

#include "engine/behaviour_tree/actions.hpp"
#include "engine/behaviour_tree/composites.hpp"
#include "engine/behaviour_tree/decorators.hpp"
#include "engine/scene/lifecycle.hpp"
#include "tests/support/engine_fixture.hpp"

#include <gmock/gmock.h>

#include <stdexcept>

namespace rotfang {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr TaskStatus F = TaskStatus::Failure;
constexpr TaskStatus S = TaskStatus::Success;
constexpr TaskStatus R = TaskStatus::Running;
constexpr TaskStatus I = TaskStatus::Inactive;

// Shared by the tasks of a tree, which is what makes the order between them visible. It outlives a
// single test, so it has to be cleared before each one.
std::vector<std::string> journal;

/// Answers its updates from a script (the last answer repeats) and notes its starts and ends.
class Probe : public Action {
public:
    Probe(std::string name, std::vector<TaskStatus> script) : _name(std::move(name)), _script(std::move(script)) {}

    void OnStart() override { journal.push_back(_name + ".start"); }
    TaskStatus OnUpdate() override {
        // With the script {R, S} the first two updates give R and S, and from the third on the
        // index stays at 1. The script needs at least one answer: on an empty one, size() - 1
        // wraps and the index runs past the end.
        const size_t at = std::min(static_cast<size_t>(updates), _script.size() - 1);
        updates++;
        return _script[at];
    }
    void OnEnd() override { journal.push_back(_name + ".end"); }
    void OnBehaviourRestart() override { restarts++; }

    // Counts over the probe's whole life, not per run, so a task that is started again goes on in
    // its script where it stopped.
    int updates = 0;
    int restarts = 0;

private:
    std::string _name;
    std::vector<TaskStatus> _script;
};

/// A test whose answer the test sets.
class Flag : public Conditional {
public:
    // The bool stays with the test, which changes it between ticks. It must live until the last
    // tick that may ask for it.
    explicit Flag(bool* value) : _value(value) {}
    TaskStatus OnUpdate() override {
        updates++;
        return *_value ? S : F;
    }

    int updates = 0;

private:
    bool* _value;
};

class BehaviourTreeTest : public test::EngineTest {
protected:
    void SetUp() override {
        // TestScene comes from the base fixture, so the base is set up before the object is
        // created in it.
        EngineTest::SetUp();
        journal.clear();
        object = &TestScene().CreateObject("Zombie");
        tree = &object->AddComponent<BehaviourTree>();
    }

    // Runs the ticks back to back, with no frame in between, and keeps one status for each.
    std::vector<TaskStatus> Ticks(int count) {
        std::vector<TaskStatus> statuses;
        statuses.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            statuses.push_back(BehaviourManager::Tick(tree));
        }
        return statuses;
    }

    // Neither pointer owns anything. Once the object is destroyed both dangle, so a test that
    // destroys it has to hold a Ref instead.
    SceneObject* object = nullptr;
    BehaviourTree* tree = nullptr;
};

TEST_F(BehaviourTreeTest, SequenceWaitsOnARunningChildAndStopsAtAFailure) {
    auto& root = tree->SetRoot<Sequence>();
    root.AddChild<Probe>("a", std::vector{S});
    auto& b = root.AddChild<Probe>("b", std::vector{R, R, S});
    root.AddChild<Probe>("c", std::vector{F});
    root.AddChild<Probe>("d", std::vector{S});

    // One tick passes through as many children as finish at once: a ends and b starts in the
    // first, b ends and c fails in the third. The fourth answers F again without starting
    // anything, since the finished tree isn't restarted, and d never gets its turn.
    EXPECT_THAT(Ticks(4), ElementsAre(R, R, F, F));
    EXPECT_EQ(b.updates, 3);
    EXPECT_THAT(journal, ElementsAre("a.start", "a.end", "b.start", "b.end", "c.start", "c.end"));
}

TEST_F(BehaviourTreeTest, SelectorStopsAtTheFirstSuccess) {
    auto& root = tree->SetRoot<Selector>();
    root.AddChild<Probe>("a", std::vector{F});
    root.AddChild<Probe>("b", std::vector{R, S});
    root.AddChild<Probe>("c", std::vector{S});

    // The failure of a leads to b within the same tick. When b succeeds in the second tick the
    // selector is done, so c leaves no trace in the journal.
    EXPECT_THAT(Ticks(2), ElementsAre(R, S));
    EXPECT_THAT(journal, ElementsAre("a.start", "a.end", "b.start", "b.end"));
}

TEST_F(BehaviourTreeTest, ParallelRunsChildrenSideBySideAndAFailureStopsTheRest) {
    struct Case {
        bool selector;
        std::vector<TaskStatus> first, second, expected;
        std::vector<std::string> journal;
    };
    // In turn: the parallel waits for a after b has succeeded; the failure of b ends a while it is
    // still running; in the selector a success of b does the same; and the selector fails only
    // once both children have failed. Where a is cut short, its end comes after that of b.
    for (const Case& c : {Case{false, {R, R, S}, {S}, {R, R, S}, {"a.start", "b.start", "b.end", "a.end"}},
                          Case{false, {R}, {R, F}, {R, F}, {"a.start", "b.start", "b.end", "a.end"}},
                          Case{true, {R}, {R, S}, {R, S}, {"a.start", "b.start", "b.end", "a.end"}},
                          Case{true, {F}, {R, F}, {R, F}, {"a.start", "a.end", "b.start", "b.end"}}}) {
        SCOPED_TRACE(c.selector ? "parallel selector" : "parallel");
        journal.clear();
        // The two roots have different types, so both are cast to ParentTask for the conditional
        // to have one type.
        ParentTask& root = c.selector ? static_cast<ParentTask&>(tree->SetRoot<ParallelSelector>())
                                      : static_cast<ParentTask&>(tree->SetRoot<Parallel>());
        root.AddChild<Probe>("a", c.first);
        root.AddChild<Probe>("b", c.second);
        EXPECT_EQ(Ticks(static_cast<int>(c.expected.size())), c.expected);
        EXPECT_EQ(journal, c.journal);
    }
}

TEST_F(BehaviourTreeTest, DecoratorsShapeTheirChildsRunsAndResult) {
    struct Case {
        const char* name;
        // Builds the root when called, not when the table is filled, because each SetRoot gives
        // the one shared tree a new root.
        std::function<ParentTask&()> make;
        std::vector<TaskStatus> child, expected;
        int childRuns;
    };
    // The argument only carries the type T, as a lambda's template parameter is awkward to name in
    // a call. The pointer is null and is never followed.
    const auto make = [this]<typename T>(T* /*type*/) {
        return [this]() -> ParentTask& { return tree->SetRoot<T>(); };
    };
    const auto repeater = [this](int count, bool forever, bool endOnFailure) {
        // The settings are captured by value, since this inner lambda runs after the outer call
        // has returned.
        return [=, this]() -> ParentTask& {
            auto& root = tree->SetRoot<Repeater>();
            root._count = count;
            root._repeatForever = forever;
            root._endOnFailure = endOnFailure;
            return root;
        };
    };
    // childRuns counts starts, not updates. In "until success" the first run fails in tick 1 and
    // the second takes ticks 2 and 3, which makes two runs. Running passes through the inverter
    // unchanged. In "repeat for ever" the failures from the second run on don't end it, because
    // _endOnFailure is off.
    const std::vector<Case> cases = {
        {"inverter of success", make(static_cast<Inverter*>(nullptr)), {S}, {F}, 1},
        {"inverter of running failure", make(static_cast<Inverter*>(nullptr)), {R, F}, {R, S}, 1},
        {"return success", make(static_cast<ReturnSuccess*>(nullptr)), {F}, {S}, 1},
        {"return failure", make(static_cast<ReturnFailure*>(nullptr)), {S}, {F}, 1},
        // A child runs at most once per tick, so repeats spread over ticks.
        {"repeat three times", repeater(3, false, false), {S}, {R, R, S, S}, 3},
        {"repeat for ever", repeater(1, true, false), {S, F}, {R, R, R, R}, 4},
        {"repeat until a failure", repeater(1, true, true), {S, S, F}, {R, R, F}, 3},
        {"until success", make(static_cast<UntilSuccess*>(nullptr)), {F, R, S}, {R, R, S}, 2},
        {"until failure", make(static_cast<UntilFailure*>(nullptr)), {S, F}, {R, F}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        ParentTask& root = c.make();
        root.AddChild<Probe>("child", c.child);
        EXPECT_EQ(Ticks(static_cast<int>(c.expected.size())), c.expected);
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "child.start"), c.childRuns);
    }
}

TEST_F(BehaviourTreeTest, ADecoratorTakesOneChild) {
    auto& root = tree->SetRoot<Inverter>();
    root.AddChild<Idle>();
    // The limit is enforced while the tree is being built, before any tick.
    EXPECT_THROW(root.AddChild<Idle>(), std::logic_error);
}

TEST_F(BehaviourTreeTest, SelfAbortStopsTheRunningBranchWhenItsConditionTurns) {
    bool enemyVisible = true;
    auto& root = tree->SetRoot<Sequence>();
    // Self has the sequence ask its own condition again on each tick while a later child of that
    // sequence is running.
    root.SetAbort(AbortType::Self);
    auto& visible = root.AddChild<Flag>(&enemyVisible);
    root.AddChild<Probe>("chase", std::vector{R});

    EXPECT_THAT(Ticks(2), ElementsAre(R, R));
    EXPECT_EQ(visible.updates, 2);  // run once, then re-evaluated on the second tick

    enemyVisible = false;
    // The flag is asked before chase gets its update, so the same tick ends chase and fails the
    // sequence.
    EXPECT_THAT(Ticks(1), ElementsAre(F));
    EXPECT_THAT(journal, ElementsAre("chase.start", "chase.end"));
    // The re-evaluated answer is the answer of the aborting run: the test is not asked twice.
    EXPECT_EQ(visible.updates, 3);
}

TEST_F(BehaviourTreeTest, LowerPriorityAbortInterruptsALaterBranch) {
    bool hit = false;
    auto& root = tree->SetRoot<Selector>();
    auto& react = root.AddChild<Sequence>();
    react.SetAbort(AbortType::LowerPriority);
    // Watched through a decorator as well.
    react.AddChild<Inverter>().AddChild<Inverter>().AddChild<Flag>(&hit);
    react.AddChild<Probe>("flinch", std::vector{R, S});
    auto& idle = root.AddChild<Sequence>();
    idle.AddChild<Probe>("wander", std::vector{R});

    EXPECT_THAT(Ticks(2), ElementsAre(R, R));
    EXPECT_THAT(journal, ElementsAre("wander.start"));

    hit = true;
    // The first tick finds the flag turned, ends wander and starts flinch, which answers R; the
    // second lets flinch finish. Wander's branch comes later in the selector, which is what gives
    // it the lower priority.
    EXPECT_THAT(Ticks(2), ElementsAre(R, S));
    EXPECT_THAT(journal, ElementsAre("wander.start", "wander.end", "flinch.start", "flinch.end"));
}

TEST_F(BehaviourTreeTest, WithoutAnAbortAConditionIsNotAskedAgain) {
    bool hit = false;
    auto& root = tree->SetRoot<Selector>();
    auto& react = root.AddChild<Sequence>();
    auto& flag = react.AddChild<Flag>(&hit);
    react.AddChild<Probe>("flinch", std::vector{S});
    root.AddChild<Probe>("wander", std::vector{R});

    Ticks(1);
    hit = true;
    // The first tick failed the react branch and went on to wander. With no abort type set, that
    // choice stands while wander runs, although the flag is now true.
    EXPECT_THAT(Ticks(3), ElementsAre(R, R, R));
    EXPECT_EQ(flag.updates, 1);
}

TEST_F(BehaviourTreeTest, ACompletedTreeRestartsOnlyWhenToldTo) {
    for (const bool restart : {true, false}) {
        SCOPED_TRACE(restart ? "restarts" : "stays done");
        journal.clear();
        auto& root = tree->SetRoot<Sequence>();
        auto& probe = root.AddChild<Probe>("a", std::vector{R, S, R, S});
        tree->SetRestartWhenComplete(restart);

        EXPECT_THAT(Ticks(4), restart ? ElementsAre(R, S, R, S) : ElementsAre(R, S, S, S));
        // With restarts on, the four ticks hold two complete runs and two restart calls. With them
        // off there is none, so a first start doesn't count as a restart.
        EXPECT_EQ(probe.restarts, restart ? 2 : 0);
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.start"), restart ? 2 : 1);
    }

    // A restart on request starts the finished tree again.
    tree->Restart();
    // The loop's last tree is the one that stays done. Its probe has used two answers, so the new
    // run begins with the third, R.
    EXPECT_THAT(Ticks(1), ElementsAre(R));
}

/// Writes a value into a shared variable.
class Store : public Action {
public:
    TaskStatus OnUpdate() override {
        // Both calls go through to the tree's table when the variable has a name, and otherwise
        // work on the value held in the variable itself.
        _target.SetValue(_value.Value());
        return S;
    }
    SharedFloat _value = 0;
    SharedFloat _target;
};

TEST_F(BehaviourTreeTest, SharedVariablesOfOneNameAreOneValue) {
    tree->Variables().Set<float>("range", 2);
    auto& root = tree->SetRoot<Sequence>();
    // The order of the three stores matters: the first puts 7.5 into range, the second reads range
    // into its own target, and the third moves its default 0 into a target with no name.
    auto& write = root.AddChild<Store>();
    write._value = 7.5f;
    write._target = SharedFloat(VariableName{"range"});
    auto& copy = root.AddChild<Store>();
    copy._value = SharedFloat(VariableName{"range"});
    auto& own = root.AddChild<Store>();  // its own value: writes nowhere else

    Ticks(1);
    EXPECT_FLOAT_EQ(*tree->Variables().Find<float>("range"), 7.5f);
    EXPECT_FLOAT_EQ(copy._target.Value(), 7.5f);
    EXPECT_FLOAT_EQ(own._target.Value(), 0.0f);

    // The table's value is what the linked variables read.
    tree->Variables().Set<float>("range", 1);
    EXPECT_FLOAT_EQ(copy._value.Value(), 1.0f);
    // A lookup under the right name but the wrong type finds nothing; the float isn't converted.
    EXPECT_EQ(tree->Variables().Find<int>("range"), nullptr);
}

TEST_F(BehaviourTreeTest, AVariableTheTreeLacksIsAnErrorOnce) {
    auto& root = tree->SetRoot<Store>();
    root._value = 3;
    root._target = SharedFloat(VariableName{"missing"});
    // Restarting makes each of the three ticks a new run, so the faulty target is written to three
    // times.
    tree->SetRestartWhenComplete(true);

    Ticks(3);
    log.ExpectError("no variable 'missing' of type float");
    // ExpectError has used up the one matching entry, so a count of 0 after it means the later
    // runs logged nothing more.
    EXPECT_EQ(log.CountErrors("missing"), 0);
    // Without an entry in the table the variable falls back on its own value, which still takes
    // the write.
    EXPECT_FLOAT_EQ(root._target.Value(), 3.0f);
}

TEST_F(BehaviourTreeTest, DisabledTasksArePassedOver) {
    auto& root = tree->SetRoot<Sequence>();
    root.AddChild<Probe>("a", std::vector{S});
    root.AddChild<Probe>("b", std::vector{F}).SetDisabled(true);
    root.AddChild<Probe>("c", std::vector{S});
    auto& never = root.AddChild<Selector>();
    never.AddChild<Probe>("d", std::vector{S}).SetDisabled(true);

    // The disabled b would have failed the sequence before c. As it is passed over, the failure
    // comes from the selector, whose one child is disabled.
    EXPECT_THAT(Ticks(1), ElementsAre(F));  // a selector of nothing fails
    EXPECT_THAT(journal, ElementsAre("a.start", "a.end", "c.start", "c.end"));

    // A repeater over a disabled child neither spins nor runs it.
    journal.clear();
    auto& repeat = tree->SetRoot<Repeater>();
    repeat._repeatForever = true;
    repeat.AddChild<Probe>("e", std::vector{S}).SetDisabled(true);
    // Each tick returns R instead of looping inside the tick for a child that can't run.
    EXPECT_THAT(Ticks(2), ElementsAre(R, R));
    EXPECT_THAT(journal, IsEmpty());
}

/// Fails by throwing, as a task does that follows a reference to something destroyed.
class Thrower : public Action {
public:
    TaskStatus OnUpdate() override { throw MissingReference("Ref to a destroyed Player"); }
};

TEST_F(BehaviourTreeTest, ATaskThatThrowsFailsAndIsLogged) {
    auto& root = tree->SetRoot<Selector>();
    root.AddChild<Thrower>();
    root.AddChild<Probe>("fallback", std::vector{S});

    // The exception counts as a failure of that one task, so the selector goes on to the fallback
    // in the same tick.
    EXPECT_THAT(Ticks(1), ElementsAre(S));
    log.ExpectError("OnUpdate of Thrower in the behaviour tree of Zombie failed");
}

/// Destroys the tree's own object from inside its update.
class SelfDestruct : public Action {
public:
    TaskStatus OnUpdate() override {
        // The object and its tree go while this task's update is still on the call stack. The S
        // returned afterwards has no effect: the tick reports I.
        DestroyImmediate(GetSceneObject());
        return S;
    }
    void OnEnd() override { journal.push_back("destruct.end"); }
};

TEST_F(BehaviourTreeTest, DestroyingTheTreesObjectDuringATickEndsEverythingCleanly) {
    auto& root = tree->SetRoot<Sequence>();
    auto& both = root.AddChild<Parallel>();
    both.AddChild<Probe>("watch", std::vector{R});
    both.AddChild<SelfDestruct>();
    root.AddChild<Probe>("after", std::vector{S});
    // Taken before the tick, because the plain pointer dangles once the object is gone, while the
    // Ref turns empty and can still be passed to Tick.
    const Ref<BehaviourTree> ref(tree);

    EXPECT_EQ(BehaviourManager::Tick(ref), I);
    // Both running children are ended once each, in the order they were added, and the task after
    // the parallel never starts.
    EXPECT_THAT(journal, ElementsAre("watch.start", "watch.end", "destruct.end"));
    EXPECT_FALSE(ref);
    EXPECT_EQ(BehaviourManager::Tick(ref), I);
    Frames(2);
    EXPECT_EQ(BehaviourManager::Tick(ref), I);
}

TEST_F(BehaviourTreeTest, DeactivatingTheObjectEndsRunningTasksAndTheTreeStartsOverLater) {
    auto& root = tree->SetRoot<Sequence>();
    root.AddChild<Probe>("a", std::vector{S});
    root.AddChild<Probe>("b", std::vector{R});

    Ticks(1);
    object->SetActive(false);
    // Deactivating has already ended b. The tick finds nothing to run and answers I, and after
    // reactivation the run begins again at a, not at b where it was cut off.
    EXPECT_THAT(Ticks(1), ElementsAre(I));
    object->SetActive(true);
    EXPECT_THAT(Ticks(1), ElementsAre(R));
    EXPECT_THAT(journal, ElementsAre("a.start", "a.end", "b.start", "b.end", "a.start", "a.end", "b.start"));
}

/// Ticks the tree once per physics step, as an enemy does, and counts the steps it kept running.
class StepTicker : public Component {
public:
    void FixedUpdate() override {
        // The step in which the tree finishes isn't counted, only those that leave it running.
        if (BehaviourManager::Tick(GetComponent<BehaviourTree>()) == R) {
            runningSteps++;
        }
    }
    int runningSteps = 0;
};

TEST_F(BehaviourTreeTest, WaitLastsItsSecondsOfGameTime) {
    auto& wait = tree->SetRoot<Wait>();
    wait._waitTime = 0.1f;
    auto& ticker = object->AddComponent<StepTicker>();

    Seconds(0.5f);
    // About 5 steps in 0.1 s means a physics step near 0.02 s; the margin of 1 allows for rounding
    // at either end. The 0.5 s leave time to spare, and the finished tree stays at S.
    EXPECT_NEAR(ticker.runningSteps, 5, 1);
    EXPECT_EQ(tree->Status(), S);
}

}  // namespace
}  // namespace rotfang

namespace rotfang {
namespace {

/// Runs its child while a shared timer lasts, and is asked again each tick.
class WhileTimer : public Decorator {
public:
    bool CanExecute() const override { return _remaining.Value() > 0; }
    // Without this the timer would be read only when the child is about to start, and a running
    // child would go on after it ran out.
    bool CanReevaluate() const override { return true; }
    // Replaces the child's status, so stopping the child early still counts as a success.
    TaskStatus OverrideStatus(TaskStatus /*status*/) override { return S; }

    SharedFloat _remaining = SharedFloat(VariableName{"remaining"});
};

TEST_F(BehaviourTreeTest, AReevaluatedParentStopsItsRunningChildWhenItMayNoLongerRun) {
    tree->Variables().Set<float>("remaining", 1);
    tree->SetRoot<WhileTimer>().AddChild<Probe>("attack", std::vector{R});

    EXPECT_THAT(Ticks(2), ElementsAre(R, R));
    tree->Variables().Set<float>("remaining", 0);
    // CanExecute now answers false, so the running attack is ended in this tick and OverrideStatus
    // supplies the S.
    EXPECT_THAT(Ticks(1), ElementsAre(S));
    EXPECT_THAT(journal, ElementsAre("attack.start", "attack.end"));
}

}  // namespace
}  // namespace rotfang
