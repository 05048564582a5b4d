/*
 * Drives units by three kinds of walker: one follows the points of a path, one goes with a flow
 * field and one is merely marked as moving. A walker sits on the same scene object as its unit,
 * and the tests compare what the walker reports with what the unit does. Paths are handed over
 * directly where single steps matter, and searched on a grid with real colliders where walls
 * matter.
 */
#include "combat/units/navigation_unit.hpp"

#include "base_building/flow_field/flow_field_agent.hpp"
#include "combat/units/layers.hpp"
#include "combat/units/navigation_grid.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "tests/combat/support/combat_fixture.hpp"

namespace rotfang {
namespace {

class NavigationUnitTest : public test::CombatTest {
protected:
    /// A unit with a path-finding walker beside it.
    PathfinderNavigationUnit& SpawnWalker(Vec3 position, float updateDirectionTime = 0) {
        // The member is replaced on each call, so inside a loop it means the unit of the current
        // case.
        unit = &SpawnUnit({.position = position});
        // Doubled braces are how fmt writes a single one: 0.1 gives {updateDirectionTime: 0.1}.
        return AddAuthored<PathfinderNavigationUnit>(unit->GetSceneObject(),
                                                     fmt::format("{{updateDirectionTime: {}}}", updateDirectionTime));
    }

    static GridPath PathThrough(std::vector<Vec3> points) { return {.found = true, .points = std::move(points)}; }

    test::TestUnit* unit = nullptr;
};

TEST_F(NavigationUnitTest, ABusyUnitTakesNoStepWhileItsWalkerMoves) {
    PathfinderNavigationUnit& walker = SpawnWalker({0, 0, 0});
    Steps(1);
    // A path handed over directly goes around MoveTo, so the walker is marked as moving by hand.
    walker.SetMoving(true);
    walker.OnNewPathReady(PathThrough({{10, 0, 0}}));
    // 0.2 s are 10 steps. The first 5 fall inside the busy time; the 10 after them run 5 steps
    // past its end, and the path, which was kept, is taken up.
    unit->SetBusy(0.2f);
    Steps(5);
    EXPECT_FALSE(unit->IsMoving());
    EXPECT_NEAR(unit->GetTransform().Position().x, 0, 1e-4f);
    Steps(10);
    EXPECT_TRUE(unit->IsMoving());
    EXPECT_GT(unit->GetTransform().Position().x, 0);
}

TEST_F(NavigationUnitTest, PointsWithinHalfAUnitAreTakenOneAStepAndTheLastStops) {
    PathfinderNavigationUnit& walker = SpawnWalker({0, 0, 0});
    Steps(1);
    walker.SetMoving(true);
    // The points lie 0.1, 0.36 and 0.51 from the start. The first two are in reach at once, yet
    // each step takes only one: the index goes to 1, then 2, and the third step ends the walk.
    walker.OnNewPathReady(PathThrough({{0.1f, 0, 0}, {0.2f, 0, 0.3f}, {0.1f, 0, 0.5f}}));
    for (int expected : {1, 2}) {
        Steps(1);
        EXPECT_EQ(walker.PathIndex(), expected);
    }
    Steps(1);
    EXPECT_FALSE(walker.IsMoving());
    // At the last point the path is dropped altogether, so no index past its end is left behind.
    EXPECT_FALSE(walker.Path().has_value());
    EXPECT_FALSE(unit->IsMoving());
}

TEST_F(NavigationUnitTest, WithoutAnIntervalTheDirectionIsOnlyRecomputedAtPoints) {
    struct Case {
        float interval;
        bool reaims;
    };
    // An interval of 0 means no re-aiming by time. With 0.1 s, the 10 steps below (0.2 s) hold at
    // least one.
    for (const Case c : {Case{0, false}, Case{0.1f, true}}) {
        SCOPED_TRACE(c.interval);
        PathfinderNavigationUnit& walker = SpawnWalker({0, 0, 0}, c.interval);
        Steps(1);
        walker.SetMoving(true);
        walker.OnNewPathReady(PathThrough({{0, 0, 10}}));
        const Vec3 before = walker.CurrentDirection();
        // Shoved sideways, the unit now stands off the line it aimed along.
        unit->GetRigidbody()->SetPosition({3, 0, 0});
        Steps(10);
        // Seen from x = 3, the point at z = 10 lies about 17 degrees off the old direction. For
        // directions of length 1 that is a change of about 0.29, well above the 0.05 that counts
        // as re-aimed.
        EXPECT_EQ(glm::length(walker.CurrentDirection() - before) > 0.05f, c.reaims);
        Destroy(unit->GetSceneObject());
        Frames(1);
    }
}

TEST_F(NavigationUnitTest, ARequestedPathLeadsAroundAWall) {
    SceneObject& gridObject = TestScene().CreateObject("Grid");
    AddAuthored<NavigationGrid>(gridObject, "{width: 24, depth: 24, cellSize: 0.5}");
    SceneObject& wall = TestScene().CreateObject("Wall");
    wall.SetLayer(Layers::Obstacles);
    wall.GetTransform().SetPosition({0, 1, 0});
    // The wall covers x from -3 to 3 and lies across the straight line from z = -4 to z = 4, so
    // arriving at the goal takes a detour.
    wall.AddComponent<BoxCollider>().SetSize({6, 2, 1});

    // Re-aimed often, and held to a walking pace by its drag, as units are authored.
    PathfinderNavigationUnit& walker = SpawnWalker({0, 0, -4}, 0.1f);
    unit->GetRigidbody()->SetDrag(20);
    Steps(2);
    walker.MoveTo({0, 0, 4});
    Seconds(8, Time::FixedDeltaTime);
    EXPECT_FALSE(walker.IsMoving());
    // A little more than the half unit at which a point counts as reached.
    EXPECT_NEAR(unit->GetTransform().Position().z, 4, 0.6f);
    EXPECT_NEAR(unit->GetTransform().Position().x, 0, 0.6f);
}

TEST_F(NavigationUnitTest, AGoalInAWallsSkinIsWalkedAtAndOneInsideTheWallEndsTheWalkAtThePathsEnd) {
    SceneObject& gridObject = TestScene().CreateObject("Grid");
    AddAuthored<NavigationGrid>(gridObject, "{width: 24, depth: 24, cellSize: 0.5}");
    SceneObject& wall = TestScene().CreateObject("Wall");
    wall.SetLayer(Layers::Obstacles);
    wall.GetTransform().SetPosition({4, 1, 0});
    wall.AddComponent<BoxCollider>().SetSize({2, 2, 6});  // its face at x = 3; no cell reaches it
    struct Case {
        Vec3 goal;
        bool reached;
    };
    // One pressed against the face, where a body of a player stands; one in the middle of the wall.
    for (const Case c : {Case{{2.6f, 0, 0}, true}, Case{{4, 0, 0}, false}}) {
        SCOPED_TRACE(c.goal.x);
        PathfinderNavigationUnit& walker = SpawnWalker({0, 0, -4}, 0.1f);
        unit->GetRigidbody()->SetDrag(20);
        Steps(2);
        walker.MoveTo(c.goal);
        Seconds(6, Time::FixedDeltaTime);
        // Flattened, so that a difference in height does not count as distance from the goal.
        const float off = glm::length(Flat(c.goal - unit->GetTransform().Position()));
        EXPECT_FALSE(walker.IsMoving());
        const Vec3 at = unit->GetTransform().Position();
        // The wall covers x from 3 to 5 and z from -3 to 3; the test widens that by 0.45 on each
        // side for the unit's body. Only the place where the walk ended is looked at, not the way
        // there.
        EXPECT_FALSE(at.x > 2.55f && at.x < 5.45f && std::abs(at.z) < 3.45f) << "never into the wall";
        // For the goal at the wall's centre the nearest allowed place is 1.45 away, so the walk
        // has to end short of it, and it must end instead of pushing on for ever.
        EXPECT_EQ(off < 0.55f, c.reached) << off;
        Destroy(unit->GetSceneObject());
        Frames(1);
    }
}

TEST_F(NavigationUnitTest, AFlowFieldWalkerGoesWithTheFieldUntilStopped) {
    unit = &SpawnUnit();
    FlowFieldAgent& agent = unit->GetSceneObject().AddComponent<FlowFieldAgent>();
    FlowFieldNavigationUnit& walker = AddAuthored<FlowFieldNavigationUnit>(unit->GetSceneObject(), "{}");
    Steps(1);
    agent.SetTargetDirection({1, 0, 0});
    // The goal is the origin, yet the unit is expected to leave along +X: the direction comes from
    // the agent and not from the goal.
    walker.MoveTo({0, 0, 0});
    Seconds(1, Time::FixedDeltaTime);
    EXPECT_TRUE(unit->IsMoving());
    EXPECT_GT(unit->GetTransform().Position().x, 0);

    walker.Stop();
    const Vec3 direction = agent.CurrentDirection();
    Steps(5);
    EXPECT_FALSE(unit->IsMoving());
    EXPECT_GT(glm::length(direction), 0);
    // Stopping halts the unit but leaves the agent's direction alone.
    EXPECT_EQ(agent.TargetDirection(), (Vec3{1, 0, 0}));
}

TEST_F(NavigationUnitTest, AWanderingUnitIsMarkedMovingButItsWalkerLeavesTheStepsToOthers) {
    unit = &SpawnUnit();
    WanderNavigationUnit& walker = AddAuthored<WanderNavigationUnit>(unit->GetSceneObject(), "{}");
    Steps(1);
    walker.MoveTo({10, 0, 0});
    Steps(20);
    EXPECT_TRUE(walker.IsMoving());
    EXPECT_FALSE(unit->IsMoving());
    EXPECT_NEAR(unit->GetTransform().Position().x, 0, 1e-4f);

    // The step comes from outside the walker, yet Stop on the walker ends it too.
    unit->Move({1, 0, 0});
    EXPECT_TRUE(unit->IsMoving());
    walker.Stop();
    EXPECT_FALSE(walker.IsMoving());
    EXPECT_FALSE(unit->IsMoving());
}

}  // namespace
}  // namespace rotfang
