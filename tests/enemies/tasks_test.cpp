/*
 * Runs behaviour-tree tasks and the scripted zombie in a live scene and judges them by what they
 * leave behind: positions, busy time, stat modifiers, task status and the aim line. The enemy
 * tests write a template, place a player, spawn the enemy and then advance physics steps. Their
 * step counts fit a fixed step of 0.02 s, so they must be worked out again if that step changes.
 * Counters are often kept in the MovementSpeed modifier, which starts at 1 and grows by 1 per run
 * of ChangeStats.
 */
#include "combat/health/damageable.hpp"
#include "enemies/decorative/decorative_zombies.hpp"
#include "enemies/tasks/condition_tasks.hpp"
#include "enemies/tasks/movement_tasks.hpp"
#include "enemies/tasks/timing_tasks.hpp"
#include "enemies/tasks/warning_tasks.hpp"
#include "engine/behaviour_tree/behaviour_tree.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/scene/lifecycle.hpp"
#include "tests/enemies/support/enemy_fixture.hpp"

#include <gmock/gmock.h>

#include <algorithm>

namespace rotfang {
namespace {

using ::testing::ElementsAre;

class EnemyTasksTest : public test::EnemyTest {
protected:
    // A fresh enemy is busy for a while, as if asleep. Clearing that time lets the tree act from
    // the first step, so the tests can count steps from zero.
    Enemy& Awake(const std::string& name) {
        Enemy& enemy = Spawn(name, {0, 0, 0});
        enemy.SetBusy(0);
        return enemy;
    }
};

TEST_F(EnemyTasksTest, AFlightCutShortLeavesTheEnemyWholeAndTouchable) {
    WriteEnemy("Flier", "    FlyUpAction: {flightDuration: 2, animationTime: 0.5, animationAmount: 10}");
    SpawnPlayer({0, 0, 8});
    Enemy& enemy = Awake("Flier");
    // Forty steps are 0.8 s, past the 0.5 s animation time and well short of the 2 s flight, so
    // the stop below comes in mid-air.
    Steps(40);  // up and hovering
    EXPECT_FALSE(enemy.GetCollider()->Enabled());
    EXPECT_TRUE(enemy.GetRigidbody()->IsKinematic());

    // Stopping the tree must undo what the flight changed: the disabled collider, the kinematic
    // body and the raised animator. Otherwise an interrupted flier would stay out of reach.
    enemy.Tree()->StopTree();
    EXPECT_TRUE(enemy.GetCollider()->Enabled());
    EXPECT_FALSE(enemy.GetRigidbody()->IsKinematic());
    EXPECT_NEAR(enemy.UnitAnimator().GetTransform().Position().y, 0, 1e-4f);
}

TEST_F(EnemyTasksTest, WaitsAreShortenedByAttackSpeed) {
    WriteEnemy("Waiter", "    Sequence: [EnemyWait, {SetEnemyAnimatorTrigger: {trigger: Done}}, Idle]");
    SpawnPlayer({0, 0, 8});
    struct Case {
        float attackSpeed;
        int stepsBefore;  // physics steps that still wait
    };
    // Both cases fit a one-second wait cut by the added speed: 1 - 0.25 = 0.75 s and 1 - 1 = 0.
    // Thirty-seven steps are 0.74 s, just before the end; two more make 0.78 s, just after it.
    for (const Case c : {Case{0.25f, 37}, Case{1, 0}}) {  // 1.25: 0.75 s; 2: at once
        SCOPED_TRACE(c.attackSpeed);
        Enemy& enemy = Awake("Waiter");
        enemy.StatController().ModifyStat(StatType::AttackSpeed, c.attackSpeed);
        Steps(c.stepsBefore);
        const BehaviourTree& tree = *enemy.Tree();
        // The wait is the first child of the root Sequence. The cast to a reference throws if the
        // root is not a parent task, so a changed tree fails here and not in a later check.
        const Task& wait = dynamic_cast<const ParentTask&>(*tree.Root()).Child(0);
        // With no steps before, the tree has not had its turn yet, so there is no running wait to
        // look for.
        EXPECT_TRUE(c.stepsBefore == 0 || wait.IsRunning());
        Steps(2);
        EXPECT_EQ(wait.Status(), TaskStatus::Success);
        // The enemy goes before the next case spawns its own, so the two cases do not share the
        // scene.
        Destroy(enemy.GetSceneObject());
        Frames(1);
    }
}

TEST_F(EnemyTasksTest, TheRandomChanceNeverFailsMoreThanItsLimitInARow) {
    // Each miss speeds the gambler up a little, so its speed counts the misses.
    WriteEnemy("Gambler", R"(    Selector:
      - EnemyRandomProbability: {successProbability: 0.000001}
      - ChangeStats: {statModifiers: [{type: MovementSpeed, amount: 1}]})");
    SpawnPlayer({0, 0, 8});
    // The chance of success is so small that a hit in practice comes from the limit alone. Eight
    // ticks make two rounds of three misses and one forced hit, so the Selector falls through to
    // ChangeStats 3 + 3 = 6 times.
    Enemy& enemy = Awake("Gambler");
    Steps(8);
    EXPECT_FLOAT_EQ(enemy.StatController().GetStatModifier(StatType::MovementSpeed), 1 + 6);  // 3 misses, a pity hit
}

TEST_F(EnemyTasksTest, DecoratorsRunTheirChildOncePerTreeRunOrWhileATimerLasts) {
    WriteEnemy("Once", R"(    Repeater:
      count: 3
      children:
        DoOncePerTreeExecution:
          ChangeStats: {statModifiers: [{type: MovementSpeed, amount: 1}]})");
    WriteEnemy("Timed", R"(    variables: {left: {Float: 0.1}}
    root:
      DoForTime:
        remainingTime: {var: left}
        children:
          ChangeStats: {statModifiers: [{type: MovementSpeed, amount: 1}]})");
    SpawnPlayer({0, 0, 8});
    struct Case {
        const char* name;
        float runs;
    };
    // In Once, a tree run takes three ticks, one per repeat, so nine ticks hold three runs and the
    // child acts 3 times; without the decorator it would be 9. In Timed, 0.1 s lasts five ticks of
    // 0.02 s, and the remaining four ticks add nothing.
    for (const Case c : {Case{"Once", 3}, Case{"Timed", 5}}) {  // 9 ticks: three tree runs; 0.1 s of ticks
        SCOPED_TRACE(c.name);
        Enemy& enemy = Awake(c.name);
        Steps(9);
        EXPECT_FLOAT_EQ(enemy.StatController().GetStatModifier(StatType::MovementSpeed), 1 + c.runs);
        Destroy(enemy.GetSceneObject());
        Frames(1);
    }
}

TEST_F(EnemyTasksTest, AHitIsReportedOnceHoweverLateItIsAsked) {
    WriteEnemy("Flincher", R"(    Sequence:
      - WaitForEnemyBusyEnd
      - DidJustReceiveDamage
      - SetEnemyBusyAction: {busyTime: 0.5})");
    SpawnPlayer({0, 0, 8});
    // Spawn is used without Awake on purpose: the enemy must still be asleep when the hit lands,
    // so that the tree asks about it long afterwards.
    Enemy& enemy = Spawn("Flincher", {0, 0, 0});
    Steps(1);
    enemy.GetDamageable()->Damage(1);  // while asleep
    Steps(55);
    EXPECT_GT(enemy.BusyTime(), 0.3f);  // the flinch, once the sleep ended
    // Thirty steps are 0.6 s, longer than the 0.5 s flinch. Had the hit been reported again, a
    // second flinch would have started when the first ended and would still be running here.
    Steps(30);
    EXPECT_LE(enemy.BusyTime(), 0);  // no second flinch without a second hit
}

TEST_F(EnemyTasksTest, AWandererBouncesOffAWallAndKeepsGoing) {
    WriteEnemy("Wanderer", "    WanderAction: {minWanderTime: 5, maxWanderTime: 5}");
    SpawnPlayer({0, 0, -30});
    SceneObject& wall = TestScene().CreateObject("Wall");
    wall.GetTransform().SetPosition({0, 1, 0});
    // The wall covers x from -0.5 to 0.5. With a capsule radius of 0.5 the enemy touches it when
    // its own x is 1, so the 0.9 below leaves 0.1 for the bodies sinking into each other.
    wall.AddComponent<BoxCollider>().SetSize({1, 2, 30});
    wall.SetLayer(12);
    Enemy& enemy = Spawn("Wanderer", {2, 0, 0});
    enemy.SetBusy(0);
    float nearest = 10;
    // The steps add up to 4.8 s, less than the fixed wander time of 5 s, so the whole loop watches
    // a single wander. Looking after each step also catches a brief pass through the wall that the
    // final position would hide.
    for (int i = 0; i < 240; ++i) {
        Steps(1);
        nearest = std::min(nearest, enemy.GetTransform().Position().x);
    }
    EXPECT_GT(nearest, 0.9f);  // never through the wall
    EXPECT_GT(glm::distance(enemy.GetTransform().Position(), Vec3{2, 0, 0}), 1.0f);
}

TEST_F(EnemyTasksTest, WaypointWalksVisitEveryMarkerBeforeAnyAgain) {
    // The markers lie 3 units from the start, so the first visit needs a real walk, and no
    // straight line between two of them passes a third, so being near one means having gone there.
    const std::vector<Vec3> markers{{3, 0, 0}, {-3, 0, 0}, {0, 0, 3}, {0, 0, -3}};
    for (const Vec3 position : markers) {
        SceneObject& marker = TestScene().CreateObject("Marker");
        marker.GetTransform().SetPosition(position);
        marker.AddComponent<AIMovementWaypoint>();
    }
    WriteEnemy("Patrol", "    MoveToMovementWaypoint", "{movementSpeed: 4}");
    SpawnPlayer({0, 0, 30});
    Enemy& enemy = Awake("Patrol");
    std::vector<int> visits;
    // Eight visits would be two full rounds; the step limit ends the loop if the enemy gets stuck.
    for (int step = 0; step < 50 * 40 && visits.size() < 8; ++step) {
        Steps(1);
        for (int i = 0; i < 4; ++i) {
            const bool at = glm::distance(enemy.GetTransform().Position(), markers[static_cast<size_t>(i)]) <= 0.15f;
            // The enemy stays within reach of a marker for several steps, so a visit counts only
            // when the marker differs from the last one noted.
            if (at && (visits.empty() || visits.back() != i)) {
                visits.push_back(i);
            }
        }
    }
    // A new round may begin where the last one ended, which shows as no move at all: only the first
    // round is sure to show four arrivals.
    ASSERT_GE(visits.size(), 7u) << testing::PrintToString(visits);
    // The order within a round is free, so the first four visits are sorted before the comparison.
    // A marker visited twice would show as a repeated number.
    std::vector<int> first(visits.begin(), visits.begin() + 4);
    std::sort(first.begin(), first.end());
    EXPECT_THAT(first, ElementsAre(0, 1, 2, 3)) << testing::PrintToString(visits);
}

TEST_F(EnemyTasksTest, ScriptedZombieWalksItsPathAndBackForEver) {
    SceneObject& object = TestScene().CreateObject("Shambler");
    object.GetTransform().SetPosition({10, 0, 0});
    ScriptedZombie& zombie = AddAuthored<ScriptedZombie>(
        object,
        "{path: [[0, 0, 2], [2, 0, 2]], minIdleTime: 0.1, maxIdleTime: 0.1, minWanderSpeed: 4, maxWanderSpeed: 4}");
    std::vector<Vec3> stops;
    bool wasWandering = false;
    for (int frame = 0; frame < 60 * 12 && stops.size() < 4; ++frame) {
        Frames(1);
        // A stop is the frame in which wandering turns from true to false. The previous value has
        // to be kept for that, since the idle time between walks may span several frames.
        if (wasWandering && !zombie.IsWandering()) {
            stops.push_back(object.GetTransform().Position());
        }
        wasWandering = zombie.IsWandering();
    }
    ASSERT_EQ(stops.size(), 4u);
    // Path points are offsets from where the zombie began: 10 + 0 and 0 + 2 give {10, 0, 2}, and
    // 10 + 2 gives {12, 0, 2}. After the last point it returns to its start and then takes the
    // first point again.
    const std::vector<Vec3> expected{{10, 0, 2}, {12, 0, 2}, {10, 0, 0}, {10, 0, 2}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(glm::distance(stops[i], expected[i]), 0, 1e-3f) << i;
    }
}

TEST_F(EnemyTasksTest, AGoalWhereTheZombieStandsIsReachedWithoutTurning) {
    SceneObject& object = TestScene().CreateObject("Stander");
    ScriptedZombie& zombie =
        AddAuthored<ScriptedZombie>(object, "{path: [[0, 0, 0]], minIdleTime: 0.1, maxIdleTime: 0.1}");
    int walks = 0;
    double scheduled = zombie.NextWanderTime();
    for (int frame = 0; frame < 600; ++frame) {
        Frames(1);
        // The goal is the zombie's own place, so its position shows nothing. A changed schedule is
        // the sign that one walk has ended and another is planned; a zombie stuck in its turn
        // would stop changing it.
        walks += zombie.NextWanderTime() != scheduled ? 1 : 0;
        scheduled = zombie.NextWanderTime();
    }
    EXPECT_GE(walks, 5);  // it never hangs in the turn
}

}  // namespace
}  // namespace rotfang

namespace rotfang {
namespace {

// Holds what both aim cases share: a template for the line with its two children, and two enemies,
// Quick and Slow, whose attacks differ just in their start delay.
class AimLaserTest : public test::EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        Write("Fx/AimLine", R"(
components:
  EnemyAimIndicator: {lineRenderer: Line, dot: Dot}
children:
  Line: {components: {LineRenderer: {}}}
  Dot: {}
)");
        for (const auto& [name, delay] : {std::pair{"Quick", 0.0f}, std::pair{"Slow", 0.5f}}) {
            Write(fmt::format("Attacks/{}", name),
                  fmt::format("type: FireData\nlogic: [{{AimedStep: {{startDelay: {}, bounces: 2}}}}]\n", delay));
            // The DisplayAimLaser task reads the delay and the bounces from the attack named here,
            // so the enemy and its attack share one name.
            WriteEnemy(name, fmt::format(R"(    Sequence:
      - DisplayAimLaser: {{attackData: Attacks/{}, aimIndicatorTemplate: Fx/AimLine}}
      - Idle)",
                                         name));
        }
        SpawnPlayer({0, 0, 8});
    }
};

TEST_F(AimLaserTest, TheLineShowsForTheStartDelayAndGoesOffWhenTheTaskEnds) {
    struct Case {
        const char* name;
        int shownSteps;
    };
    // The delay of 0.5 s is 25 steps. Slow is looked at after 1 step, and again 20 steps later,
    // when the line must still show; six more steps pass the end. Quick has no delay, so its line
    // must be off after its 1 + 6 steps.
    for (const Case c : {Case{"Slow", 20}, Case{"Quick", 0}}) {
        SCOPED_TRACE(c.name);
        Enemy& enemy = Spawn(c.name, {0, 0, 0});
        enemy.SetBusy(0);
        Steps(1);
        const std::vector<EnemyAimIndicator*> found =
            enemy.GetSceneObject().GetComponentsInChildren<EnemyAimIndicator>(true);
        // The indicator is expected even when there is no delay to show it for. An assert stops
        // the test here, because taking the front of an empty list is undefined.
        ASSERT_EQ(found.size(), 1u);
        EnemyAimIndicator& indicator = *found.front();
        if (c.shownSteps > 0) {
            EXPECT_TRUE(indicator.IsShown());
            Frames(1);  // the line is laid out in the frame
            const LineRenderer& line = *indicator.GetSceneObject().Find("Line")->GetComponent<LineRenderer>();
            // Two bounces make four points: the start, the two turns and the end.
            EXPECT_EQ(line.PositionCount(), 4);  // two bounces
            Steps(c.shownSteps);
            EXPECT_TRUE(indicator.IsShown());
        }
        Steps(6);
        EXPECT_FALSE(indicator.IsShown());
        Destroy(enemy.GetSceneObject());
        Frames(1);
    }
}

}  // namespace
}  // namespace rotfang
