#pragma once

#include "engine/core/math.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace rotfang {

/// A grid of square cells laid flat over a room's floor, on the ground plane (XZ), each cell walkable or
/// blocked. Cell (x, z) counts from the grid's corner at the lowest X and Z; x runs along +X, z along +Z.
/// The grid knows nothing of colliders: a rescan asks the caller, cell by cell, whether something blocks
/// it. Cells are blocked until the first scan, and again after the size changes.
class GridGraph {
public:
    /// Whether something blocks the cell centred at `cellCentre`, a square `cellSize` wide.
    using ObstacleTest = std::function<bool(Vec3 cellCentre, float cellSize)>;

    /// Sets the number of cells across (X) and deep (Z) and the cell width in world units.
    void SetDimensions(int width, int depth, float cellSize);
    /// Moves the grid; its cells keep their marks until the next scan.
    void SetCenter(Vec3 center) { _center = center; }

    int Width() const { return _width; }
    int Depth() const { return _depth; }
    float CellSize() const { return _cellSize; }
    Vec3 Center() const { return _center; }

    /// Marks every cell walkable unless `isBlocked` says otherwise. Runs on the calling thread.
    void Scan(const ObstacleTest& isBlocked);

    bool Contains(Vec2i cell) const { return cell.x >= 0 && cell.y >= 0 && cell.x < _width && cell.y < _depth; }
    /// False outside the grid.
    bool IsWalkable(Vec2i cell) const { return Contains(cell) && _walkable[Index(cell)] != 0; }
    /// Whether the position lies over the grid, on a walkable cell.
    bool IsWalkableAt(Vec3 position) const;
    /// The centre of a cell, at the grid's height.
    Vec3 CellCenter(Vec2i cell) const;
    /// The cell under a position; positions off the grid give the nearest border cell.
    Vec2i CellAt(Vec3 position) const;
    /// The walkable cell whose centre lies nearest to the position on the ground plane, or none when no
    /// cell is walkable.
    std::optional<Vec2i> NearestWalkable(Vec3 position) const;
    /// Whether a straight walk from one point to another on the ground plane crosses only walkable cells.
    /// Passing exactly through a corner counts as touching the cells on both sides of it.
    bool IsClearLine(Vec3 from, Vec3 to) const;

    int CellCount() const { return _width * _depth; }
    int Index(Vec2i cell) const { return cell.x + cell.y * _width; }
    Vec2i CellOf(int index) const { return {index % _width, index / _width}; }

private:
    /// Grid coordinates of a world point: cell (x, z) spans [x, x + 1) x [z, z + 1).
    Vec2 ToGrid(Vec3 position) const;

    int _width = 0;
    int _depth = 0;
    float _cellSize = 1;
    Vec3 _center{0};
    std::vector<std::uint8_t> _walkable;
};

}  // namespace rotfang
