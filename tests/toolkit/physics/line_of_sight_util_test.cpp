/*
 * Checks shadow casting on an integer grid by counting how often each cell is reported for a given
 * set of walls. Seen wires up the two callbacks the algorithm takes, one that answers whether a
 * cell blocks sight and one that is told of a visible cell, and the tests compare the resulting
 * map. The last test tries the coordinate mappings on their own, without casting.
 */
#include "toolkit/physics/line_of_sight_util.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

namespace rotfang {
namespace {

using Cell = std::pair<int, int>;

/// The cells seen from (x, y), with how often each was reported.
std::map<Cell, int> Seen(int x, int y, int radius, const std::set<Cell>& walls) {
    std::map<Cell, int> seen;
    LineOfSightUtil::ComputeFieldOfViewWithShadowCasting(
        x, y, radius, [&](int a, int b) { return walls.contains({a, b}); }, [&](int a, int b) { seen[{a, b}]++; });
    return seen;
}

bool Contains(const std::map<Cell, int>& seen, Cell cell) {
    return seen.contains(cell);
}

TEST(LineOfSightUtilTest, TheRadiusBoundsWhatIsSeenOnAnOpenGrid) {
    // Radius 0 reports nothing, not even the viewer's own cell.
    EXPECT_TRUE(Seen(0, 0, 0, {}).empty());

    const std::map<Cell, int> one = Seen(0, 0, 1, {});
    std::set<Cell> cells;
    for (const auto& [cell, count] : one) {
        cells.insert(cell);
    }
    // The corners count as within radius 1 although they lie about 1.41 away.
    EXPECT_EQ(cells, (std::set<Cell>{{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 0}, {0, 1}, {1, -1}, {1, 0}, {1, 1}}));
    EXPECT_EQ(one.at({0, 0}), 8);  // once per octant
}

TEST(LineOfSightUtilTest, AnOpaqueViewerSeesOnlyItsOwnCell) {
    const std::map<Cell, int> seen = Seen(4, -2, 6, {{4, -2}});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen.at({4, -2}), 8);
}

TEST(LineOfSightUtilTest, AWallCastsAShadowBehindItOffsetByTheViewer) {
    // The second viewer shows that walls are asked for and cells reported in grid coordinates, not
    // relative to the viewer.
    for (const auto& [ox, oy] : {Cell{0, 0}, Cell{10, -7}}) {
        SCOPED_TRACE(testing::Message() << "viewer at " << ox << ", " << oy);
        const std::map<Cell, int> seen = Seen(ox, oy, 5, {{ox + 2, oy}});
        EXPECT_TRUE(Contains(seen, {ox + 2, oy}));
        for (int x = 3; x <= 5; ++x) {
            EXPECT_FALSE(Contains(seen, {ox + x, oy})) << x;
        }
        EXPECT_TRUE(Contains(seen, {ox + 3, oy + 1}));
        EXPECT_TRUE(Contains(seen, {ox - 5, oy}));
        EXPECT_TRUE(Contains(seen, {ox, oy + 5}));
        EXPECT_FALSE(Contains(seen, {ox + 6, oy}));
    }
}

TEST(LineOfSightUtilTest, OctantsMapOctantZeroOntoEachOtherOctant) {
    const Cell expected[8] = {{2, 1}, {1, 2}, {-1, 2}, {-2, 1}, {-2, -1}, {-1, -2}, {1, -2}, {2, -1}};
    for (int octant = 0; octant < 8; ++octant) {
        const auto mapped = LineOfSightUtil::TranslateOctant([](int a, int b) { return Cell{a, b}; }, octant);
        EXPECT_EQ(mapped(2, 1), expected[octant]) << octant;
    }
    // The origin is added before the inner function runs: (1 + 3, 1 + 4) is (4, 5), and 4 * 100 +
    // 5 is 405.
    const auto moved = LineOfSightUtil::TranslateOrigin([](int a, int b) { return a * 100 + b; }, 3, 4);
    EXPECT_EQ(moved(1, 1), 405);
}

}  // namespace
}  // namespace rotfang
