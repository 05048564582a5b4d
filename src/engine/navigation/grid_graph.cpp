/*
 * Maps world positions to cells of a flat grid and answers questions about which cells can be
 * walked. ToGrid turns a world point into fractional cell coordinates, and the position queries
 * build on it, either clamping to the border or treating the outside as blocked. SetDimensions
 * must come before Scan, since it sizes the array of marks that Scan fills and the queries read.
 */
#include "engine/navigation/grid_graph.hpp"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace rotfang {

namespace {

/// Steps of the line walk closer than this (in fractions of the line) count as one corner crossing.
constexpr float CornerTolerance = 1e-5f;

}  // namespace

void GridGraph::SetDimensions(int width, int depth, float cellSize) {
    // The negated comparison also refuses a NaN cell width. Throwing here leaves the grid as it
    // was.
    if (width <= 0 || depth <= 0 || !(cellSize > 0)) {
        throw std::invalid_argument(
            fmt::format("A grid needs a positive size and cell width (got {} x {}, cell {})", width, depth, cellSize));
    }
    const bool resized = width != _width || depth != _depth;
    _width = width;
    _depth = depth;
    _cellSize = cellSize;
    // A change of cell width alone keeps the old marks, which then describe different ground until
    // the next scan.
    if (resized) {
        _walkable.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(depth), 0);
    }
}

void GridGraph::Scan(const ObstacleTest& isBlocked) {
    for (int index = 0; index < CellCount(); ++index) {
        _walkable[index] = isBlocked(CellCenter(CellOf(index)), _cellSize) ? 0 : 1;
    }
}

Vec3 GridGraph::CellCenter(Vec2i cell) const {
    // The grid is centred on `_center`: with 4 cells of width 1, cell 0 has its centre at -1.5 and
    // cell 3 at +1.5.
    const float x = (static_cast<float>(cell.x) + 0.5f - static_cast<float>(_width) * 0.5f) * _cellSize;
    const float z = (static_cast<float>(cell.y) + 0.5f - static_cast<float>(_depth) * 0.5f) * _cellSize;
    return _center + Vec3(x, 0, z);
}

Vec2 GridGraph::ToGrid(Vec3 position) const {
    const Vec3 local = position - _center;
    return {local.x / _cellSize + static_cast<float>(_width) * 0.5f,
            local.z / _cellSize + static_cast<float>(_depth) * 0.5f};
}

Vec2i GridGraph::CellAt(Vec3 position) const {
    const Vec2 grid = ToGrid(position);
    const auto clampTo = [](float value, int count) {
        // Written as a negation so that NaN also gives cell 0. Past the far side the last cell is
        // used: 7.2 in a row of 5 gives 4.
        if (!(value >= 0)) {
            return 0;
        }
        return std::min(count - 1, static_cast<int>(value));
    };
    return {clampTo(grid.x, _width), clampTo(grid.y, _depth)};
}

bool GridGraph::IsWalkableAt(Vec3 position) const {
    const Vec2 grid = ToGrid(position);
    // Floor rather than a plain cast, because -0.3 would truncate to 0 and count as inside the
    // grid.
    return IsWalkable({static_cast<int>(std::floor(grid.x)), static_cast<int>(std::floor(grid.y))});
}

std::optional<Vec2i> GridGraph::NearestWalkable(Vec3 position) const {
    if (CellCount() == 0) {
        return std::nullopt;
    }
    const Vec2 grid = ToGrid(position);
    const Vec2i home = CellAt(position);
    // Each cell holds exactly the points nearer to its centre than to any other.
    if (IsWalkableAt(position)) {
        return home;
    }

    std::optional<Vec2i> best;
    float bestDistance = std::numeric_limits<float>::infinity();
    const auto consider = [&](Vec2i cell) {
        if (!IsWalkable(cell)) {
            return;
        }
        // Measured in cells from the true position, even when that lies off the grid and `home`
        // was clamped to the border.
        const Vec2 offset = Vec2(cell) + Vec2(0.5f) - grid;
        const float distance = glm::dot(offset, offset);
        // On a tie the cell considered first stays.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = cell;
        }
    };

    // Two cells of the grid differ by less than this on either axis, so the rings reach the whole
    // grid from any home cell.
    const int maxRing = std::max(_width, _depth);
    for (int ring = 0; ring <= maxRing; ++ring) {
        // A cell on this ring has its centre at least ring - 1/2 cells from the point.
        const float nearestOnRing = std::max(0.0f, static_cast<float>(ring) - 0.5f);
        // A nearer centre may still lie on the next ring, so finding one cell is not enough to
        // stop. With a best squared distance of 0.8, ring 1 (bound 0.25) is searched, but ring 2
        // (bound 2.25) is not.
        if (best && nearestOnRing * nearestOnRing > bestDistance) {
            break;
        }
        if (ring == 0) {
            consider(home);
            continue;
        }
        for (int d = -ring; d <= ring; ++d) {
            consider(home + Vec2i(d, -ring));
            consider(home + Vec2i(d, ring));
            // The two rows above already cover the corners; ring 1 thus considers 3 + 3 + 2 = 8
            // cells.
            if (d != -ring && d != ring) {
                consider(home + Vec2i(-ring, d));
                consider(home + Vec2i(ring, d));
            }
        }
    }
    return best;
}

bool GridGraph::IsClearLine(Vec3 from, Vec3 to) const {
    const Vec2 a = ToGrid(from);
    const Vec2 b = ToGrid(to);
    Vec2i cell(static_cast<int>(std::floor(a.x)), static_cast<int>(std::floor(a.y)));
    if (!IsWalkable(cell)) {
        return false;
    }

    const Vec2 delta = b - a;
    const Vec2i step(delta.x > 0 ? 1 : -1, delta.y > 0 ? 1 : -1);
    constexpr float never = std::numeric_limits<float>::infinity();
    // Fractions of the line at which it next crosses a column or row boundary, and between crossings.
    const auto firstCrossing = [](float start, float length, int cellStart) {
        // From 2.25 in cell 2 with length 3, the boundary at 3 is met at 0.75 / 3 = 0.25 of the
        // line, and later ones follow every third.
        if (length > 0) {
            return (static_cast<float>(cellStart + 1) - start) / length;
        }
        if (length < 0) {
            return (start - static_cast<float>(cellStart)) / -length;
        }
        return never;
    };
    float nextX = firstCrossing(a.x, delta.x, cell.x);
    float nextZ = firstCrossing(a.y, delta.y, cell.y);
    const float everyX = delta.x != 0 ? 1 / std::abs(delta.x) : never;
    const float everyZ = delta.y != 0 ? 1 / std::abs(delta.y) : never;

    // Fraction 1 is the end point. An axis without movement has its crossing at infinity and is
    // never stepped; if neither moves, the loop is skipped.
    while (std::min(nextX, nextZ) <= 1) {
        if (std::abs(nextX - nextZ) <= CornerTolerance) {
            // Through a corner both side cells must be walkable, the same rule the path search
            // applies to diagonal steps.
            if (!IsWalkable(cell + Vec2i(step.x, 0)) || !IsWalkable(cell + Vec2i(0, step.y))) {
                return false;
            }
            cell += step;
            nextX += everyX;
            nextZ += everyZ;
        } else if (nextX < nextZ) {
            cell.x += step.x;
            nextX += everyX;
        } else {
            cell.y += step.y;
            nextZ += everyZ;
        }
        // Tests the cell just entered; the starting cell was tested before the loop.
        if (!IsWalkable(cell)) {
            return false;
        }
    }
    return true;
}

}  // namespace rotfang
