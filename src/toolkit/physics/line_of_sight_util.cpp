/*
 * Sweeps the cells around a viewer one octant at a time in octant 0 coordinates, while wrapped
 * callbacks turn and then shift each cell to its real place. A queue holds the slices of view
 * still open in coming columns. Scanning a column from top to bottom splits its slice at opaque
 * cells and queues the open parts for the next column.
 */
#include "toolkit/physics/line_of_sight_util.hpp"

#include <deque>
#include <optional>

namespace rotfang {

void LineOfSightUtil::ComputeFieldOfViewWithShadowCasting(int x, int y, int radius, const OpacityTest& isOpaque,
                                                          const CellCallback& setFoV) {
    const OpacityTest opaque = TranslateOrigin(isOpaque, x, y);
    const CellCallback seen = TranslateOrigin(setFoV, x, y);
    for (int octant = 0; octant < 8; ++octant) {
        ComputeFieldOfViewInOctantZero(TranslateOctant(opaque, octant), TranslateOctant(seen, octant), radius);
    }
}

// Measures to the cell corner nearest the viewer, doubled to stay in integers: for length 3, cell
// (3, 2) gives 25 + 9 = 34 ≤ 36 and is inside, (3, 3) gives 50 and is not.
bool LineOfSightUtil::IsInRadius(int x, int y, int length) {
    const long long dx = 2LL * x - 1;
    const long long dy = 2LL * y - 1;
    return dx * dx + dy * dy <= 4LL * length * length;
}

void LineOfSightUtil::ComputeFieldOfViewInOctantZero(const OpacityTest& isOpaque, const CellCallback& setFoV,
                                                     int radius) {
    std::deque<ColumnPortion> queue;
    queue.push_back({0, {1, 0}, {1, 1}});
    while (!queue.empty()) {
        const ColumnPortion current = queue.front();
        queue.pop_front();
        if (current.X > radius) {
            continue;
        }
        const int x = current.X;
        DirectionVector top = current.TopVector;
        const DirectionVector bottom = current.BottomVector;

        int topY = 0;
        if (x != 0) {
            const int quotient = (2 * x + 1) * top.Y / (2 * top.X);
            const int remainder = (2 * x + 1) * top.Y % (2 * top.X);
            // An exact half rounds down here but up for the bottom, so a cell touched only at its
            // corner is left out: x = 1 with top (1, 1) gives 1, remainder 1, so topY is 1.
            topY = remainder > top.X ? quotient + 1 : quotient;
        }
        int bottomY = 0;
        if (x != 0) {
            const int quotient = (2 * x - 1) * bottom.Y / (2 * bottom.X);
            const int remainder = (2 * x - 1) * bottom.Y % (2 * bottom.X);
            bottomY = remainder >= bottom.X ? quotient + 1 : quotient;
        }
        if (topY < bottomY) {
            continue;
        }

        std::optional<bool> wasLastCellOpaque;
        for (int y = topY; y >= bottomY; --y) {
            // A cell beyond the radius is not seen and blocks like a wall.
            bool opaque = true;
            if (IsInRadius(x, y, radius)) {
                setFoV(x, y);
                opaque = isOpaque(x, y);
            }
            if (wasLastCellOpaque) {
                if (opaque && !*wasLastCellOpaque) {
                    // The open part above this opaque cell continues, bounded below by the cell's
                    // upper left corner.
                    queue.push_back({x + 1, {2 * x - 1, 2 * y + 1}, top});
                } else if (!opaque && *wasLastCellOpaque) {
                    // Cells from here down are seen under the opaque cell just passed, so the
                    // slice's top drops to its lower right corner.
                    top = {2 * x + 1, 2 * y + 1};
                }
            }
            wasLastCellOpaque = opaque;
        }
        // Open down to the last cell, so the rest of the slice goes on with its old bottom; a
        // column ending opaque queues nothing here.
        if (wasLastCellOpaque && !*wasLastCellOpaque) {
            queue.push_back({x + 1, bottom, top});
        }
    }
}

}  // namespace rotfang
