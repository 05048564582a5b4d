/*
 * Lets paths be found over a small grid and checks them point by point. The boxes in the fixture
 * stand in for colliders: a scan asks about each cell in turn and stores the answer in the graph,
 * so a test that changes the boxes must rescan before it searches. Paths come either straight from
 * FindPath or through Request, which queues a search whose answer arrives when Process runs. The
 * helpers turn cell numbers into world positions, so expected results can be written as cells.
 */
#include "engine/navigation/grid_pathfinder.hpp"

#include "engine/core/log.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace rotfang {

namespace {

/// A room of 10 x 10 cells, one unit wide, centred on the origin, with box obstacles the scan tests
/// against as colliders would be.
class GridPathfinderTest : public ::testing::Test {
protected:
    // The grid gets its size before the first scan; with no obstacles yet every cell comes out
    // walkable.
    void SetUp() override {
        _pathfinder.Graph().SetDimensions(10, 10, 1);
        Rescan();
    }

    void Rescan() {
        _pathfinder.Graph().Scan([this](Vec3 centre, float size) {
            // The half size is cut by 0.01, giving 0.49 for a cell of size 1, so a box that merely
            // touches a cell's edge does not block it.
            const Bounds cell{centre, Vec3(size * 0.5f - 0.01f)};
            return std::ranges::any_of(_obstacles, [&](const Bounds& box) { return box.Intersects(cell); });
        });
    }

    /// Fails the test when a straight walk between two points enters an obstacle.
    void ExpectWalkable(const GridPath& path) const {
        // Written as i + 1 < size because size() - 1 would wrap round on an empty path; such a
        // path passes unchecked, so assert that it was found first.
        for (std::size_t i = 0; i + 1 < path.points.size(); ++i) {
            for (float t = 0; t <= 1; t += 0.01f) {
                const Vec3 point = LerpUnclamped(path.points[i], path.points[i + 1], t);
                for (const Bounds& box : _obstacles) {
                    // A failed ASSERT leaves this helper alone, and the calling test runs on.
                    ASSERT_FALSE(box.Contains(point)) << fmt::format("segment {} passes ({}, {})", i, point.x, point.z);
                }
            }
        }
    }

    static float Length(const GridPath& path) {
        float length = 0;
        for (std::size_t i = 0; i + 1 < path.points.size(); ++i) {
            length += glm::distance(path.points[i], path.points[i + 1]);
        }
        return length;
    }

    GridPathfinder _pathfinder;
    std::vector<Bounds> _obstacles;
};

/// A box over the cells from (x0, z0) to (x1, z1), a little inside their outer edges.
Bounds Cells(int x0, int z0, int x1, int z1) {
    constexpr float inset = 0.1f;
    // The room starts at -5, and the high corner takes one more because the last cell is included:
    // Cells(5, 0, 5, 7) spans x from 0.1 to 0.9 and z from -4.9 to 2.9.
    const Vec3 low(static_cast<float>(x0 - 5) + inset, -1, static_cast<float>(z0 - 5) + inset);
    const Vec3 high(static_cast<float>(x1 - 4) - inset, 1, static_cast<float>(z1 - 4) - inset);
    return Bounds::FromMinMax(low, high);
}

/// The centre of cell (x, z) on the ground.
Vec3 Centre(int x, int z) {
    return {static_cast<float>(x) - 4.5f, 0, static_cast<float>(z) - 4.5f};
}

/// A wall down column 5 from the near edge to row 7, leaving a gap of two rows at the far edge.
const Bounds Wall = Cells(5, 0, 5, 7);

// Lets a test mark a request's owner as destroyed while its memory is still valid on the stack.
struct Owner : Object {
    void Destroy() { MarkDestroyed(); }
};

}  // namespace

TEST_F(GridPathfinderTest, AStraightWalkKeepsOnlyItsEnds) {
    const Vec3 start(-4.5f, 0, 0.5f);
    const Vec3 end(4.5f, 0, 0.5f);

    _pathfinder.SetSmoothing(false);
    const GridPath raw = _pathfinder.FindPath(start, end);
    ASSERT_TRUE(raw.found);
    // Both ends are cell centres in row 5, so the raw path holds the ten centres from x = -4.5 to
    // 4.5.
    EXPECT_EQ(raw.points.size(), 10u);

    _pathfinder.SetSmoothing(true);
    const GridPath smooth = _pathfinder.FindPath(start, end);
    ASSERT_TRUE(smooth.found);
    EXPECT_EQ(smooth.points, (std::vector<Vec3>{start, end}));
}

TEST_F(GridPathfinderTest, APathGoesRoundAWallThroughItsGap) {
    _obstacles = {Wall};
    Rescan();
    const Vec3 start = Centre(2, 2);
    const Vec3 end = Centre(8, 2);
    float rawLength = 0;
    // The raw pass must come first, since the smoothed pass compares its length with the one left
    // in rawLength.
    for (bool smoothing : {false, true}) {
        SCOPED_TRACE(smoothing ? "smoothed" : "raw");
        _pathfinder.SetSmoothing(smoothing);
        const GridPath path = _pathfinder.FindPath(start, end);
        ASSERT_TRUE(path.found);
        ExpectWalkable(path);
        EXPECT_TRUE(std::ranges::any_of(path.points, [](Vec3 point) { return point.z > Centre(0, 7).z; }));
        EXPECT_EQ(path.points.front(), start);
        EXPECT_EQ(path.points.back(), end);
        // Straight across is 6, while the shortest way round the wall's far corners at z = 2.9 is
        // about 12.8.
        EXPECT_GT(Length(path), glm::distance(start, end) + 6);
        if (smoothing) {
            EXPECT_LT(Length(path), rawLength);
            // Two ends and one turn at each far corner of the wall make four.
            EXPECT_LE(path.points.size(), 4u);
        }
        rawLength = Length(path);
    }
}

TEST_F(GridPathfinderTest, AGoalThatCannotBeReachedGivesAFailedPath) {
    struct Case {
        const char* name;
        std::vector<Bounds> obstacles;
        Vec3 start, goal;
    };
    // Cells that touch only at their corners close the way: a walk never cuts between them.
    std::vector<Bounds> diagonal;
    diagonal.reserve(10);
    for (int k = 0; k < 10; ++k) {
        diagonal.push_back(Cells(k, k, k, k));
    }
    // In both cases the goal cell itself is free, so it is the search that has to fail; the first
    // goal is ringed by eight blocked cells.
    const std::vector<Case> cases{
        {"walled in",
         {Cells(6, 6, 8, 6), Cells(6, 8, 8, 8), Cells(6, 7, 6, 7), Cells(8, 7, 8, 7)},
         Centre(0, 0),
         Centre(7, 7)},
        {"diagonal wall", diagonal, Centre(9, 0), Centre(0, 9)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        _obstacles = c.obstacles;
        Rescan();
        // Starts as a found path with a point in it, so a callback that is not run fails the test
        // too.
        GridPath answer{.found = true, .points = {Vec3(1)}};
        _pathfinder.Request(c.start, c.goal, [&](const GridPath& path) { answer = path; });
        _pathfinder.Process();
        EXPECT_FALSE(answer.found);
        EXPECT_TRUE(answer.points.empty());
    }
}

TEST_F(GridPathfinderTest, AStartInsideAnObstacleOrEndOffTheGridMovesToTheNearestWalkableCell) {
    _obstacles = {Cells(1, 3, 3, 5)};
    Rescan();
    // (-2.8, 0.3) lies in cell (2, 5); the free cell with the nearest centre is (2, 6).
    const GridPath path = _pathfinder.FindPath(Vec3(-2.8f, 0, 0.3f), Vec3(7, 0, -20));
    ASSERT_TRUE(path.found);
    EXPECT_EQ(path.points.front(), Centre(2, 6));
    EXPECT_EQ(path.points.back(), Centre(9, 0));
    ExpectWalkable(path);

    const GridGraph& graph = _pathfinder.Graph();
    // The point lies in blocked cell (3, 4); the centre of (4, 4) is about 1.26 away, that of (4,
    // 3) about 1.34.
    EXPECT_EQ(graph.NearestWalkable(Vec3(-1.7f, 0, -0.9f)), Vec2i(4, 4));
    EXPECT_EQ(graph.NearestWalkable(Vec3(-20, 0, 0.6f)), Vec2i(0, 5));
    EXPECT_EQ(graph.NearestWalkable(Centre(7, 1)), Vec2i(7, 1));
}

TEST_F(GridPathfinderTest, ARescanFollowsAnObstacleThatMoved) {
    const Vec3 start = Centre(1, 3);
    const Vec3 end = Centre(8, 3);
    _obstacles = {Wall};
    Rescan();
    EXPECT_GT(_pathfinder.FindPath(start, end).points.size(), 2u);

    // The wall now covers rows 5 to 9, which leaves row 3 open from end to end.
    _obstacles = {Cells(5, 5, 5, 9)};
    Rescan();
    EXPECT_EQ(_pathfinder.FindPath(start, end).points, (std::vector<Vec3>{start, end}));

    _obstacles = {Cells(5, 0, 5, 9)};
    Rescan();
    EXPECT_FALSE(_pathfinder.FindPath(start, end).found);
}

TEST_F(GridPathfinderTest, RequestsAreAnsweredInOrderByProcess) {
    std::vector<std::string> answers;
    Owner gone;
    Owner alive;
    // The counts are shared through Log, so they are cleared here and again at the end.
    Log::ResetCounts();
    _pathfinder.Request(Vec3(-4, 0, 0), Vec3(4, 0, 0), [&](const GridPath&) { answers.push_back("first"); }, &alive);
    _pathfinder.Request(Vec3(-4, 0, 0), Vec3(4, 0, 0), [&](const GridPath&) { answers.push_back("dropped"); }, &gone);
    _pathfinder.Request(Vec3(-4, 0, 0), Vec3(4, 0, 0), [&](const GridPath&) {
        answers.push_back("throws");
        throw std::runtime_error("broken follower");
    });
    // A request made from inside an answer waits for the next Process, so a follower that asks
    // again cannot keep one call running for ever.
    _pathfinder.Request(Vec3(-4, 0, 0), Vec3(4, 0, 0), [&](const GridPath& path) {
        answers.push_back(path.found ? "last" : "failed");
        _pathfinder.Request(Vec3(0), Vec3(1, 0, 1), [&](const GridPath&) { answers.push_back("next frame"); });
    });
    // The owner goes after its request was queued, so the check has to happen when the answer is
    // due.
    gone.Destroy();
    EXPECT_TRUE(answers.empty());

    _pathfinder.Process();
    EXPECT_EQ(answers, (std::vector<std::string>{"first", "throws", "last"}));
    // Only the throwing callback counts as an error; the dropped request is passed over silently.
    EXPECT_EQ(Log::ErrorCount(), 1);
    EXPECT_EQ(_pathfinder.PendingRequests(), 1);

    _pathfinder.Process();
    EXPECT_EQ(answers.back(), "next frame");
    Log::ResetCounts();
}

}  // namespace rotfang
