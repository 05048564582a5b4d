#pragma once

#include "engine/core/math.hpp"

#include <algorithm>
#include <span>
#include <type_traits>
#include <vector>

namespace rotfang {

class BaseBuilding;

/// What every tile of a grid knows: the cell it belongs to.
struct TileData {
    TileData() = default;
    TileData(int x, int y) : Coordinate(x, y) {}

    Vec2i Coordinate{0, 0};
};

/// A tile of the base: the building standing on it, if any.
struct BuildingTileData : TileData {
    using TileData::TileData;

    BaseBuilding* Building = nullptr;
    bool IsFree = true;
};

/// A flat grid of square cells in the world's horizontal plane, with cell (0, 0) at its corner. One cell is
/// half a tile size wide: every conversion steps by `HalfTileSize`.
template <typename T>
class Grid {
public:
    Grid(Vec3 worldPosition, Vec2i gridSize, float tileSize)
        : TileSize(tileSize),
          HalfTileSize(tileSize * 0.5f),
          WorldPosition(worldPosition),
          GridSize(gridSize),
          _gridWidth(gridSize.x) {
        _tiles.resize(static_cast<size_t>(std::max(0, gridSize.x)) * static_cast<size_t>(std::max(0, gridSize.y)));
        for (int x = 0; x < gridSize.x; ++x) {
            for (int y = 0; y < gridSize.y; ++y) {
                T tile;
                tile.Coordinate = {x, y};
                _tiles[Index(x, y)] = tile;
            }
        }
    }

    /// The tile of a cell, or null outside the grid.
    T* GetTileData(int x, int y) {
        if (x < 0 || y < 0 || x >= GridSize.x || y >= GridSize.y) {
            return nullptr;
        }
        return &_tiles[Index(x, y)];
    }

    /// The cell under a world point, its height ignored; not clamped to the grid.
    Vec2i WorldSpaceToTile(Vec3 position) const {
        const Vec3 d = position - WorldPosition;
        return {static_cast<int>(d.x / HalfTileSize), static_cast<int>(d.z / HalfTileSize)};
    }

    /// The centre of a cell, raised by half a cell.
    Vec3 TileToWorldSpace(int x, int y) const {
        return WorldPosition + axis::Up * HalfTileSize + axis::Right * ((static_cast<float>(x) + 0.5f) * HalfTileSize) +
               axis::Forward * ((static_cast<float>(y) + 0.5f) * HalfTileSize);
    }
    Vec3 TileToWorldSpace(Vec2i cell) const { return TileToWorldSpace(cell.x, cell.y); }

    bool IsBottomLeftCoordValid(Vec2i size, Vec2i bottomLeft) const {
        return bottomLeft.x >= 0 && bottomLeft.y >= 0 && bottomLeft.x + size.x <= GridSize.x &&
               bottomLeft.y + size.y <= GridSize.y;
    }

    /// The lowest cell of a footprint centred on a cell: an even width reaches one cell further left.
    static Vec2i GetBottomLeftCoord(Vec2i center, Vec2i size) { return {center.x - size.x / 2, center.y - size.y / 2}; }

    /// Calls `visit` with each tile of a footprint, column by column, until it returns false (when it
    /// returns a bool). No bounds check: test the footprint first.
    template <typename Visit>
    void IterateOnTiles(Vec2i bottomLeft, Vec2i size, Visit&& visit) {
        for (int x = bottomLeft.x; x < bottomLeft.x + size.x; ++x) {
            for (int y = bottomLeft.y; y < bottomLeft.y + size.y; ++y) {
                if constexpr (std::is_same_v<decltype(visit(_tiles[0])), bool>) {
                    if (!visit(_tiles[Index(x, y)])) {
                        return;
                    }
                } else {
                    visit(_tiles[Index(x, y)]);
                }
            }
        }
    }

    std::span<const T> Tiles() const { return _tiles; }

    const float TileSize;
    const float HalfTileSize;
    const Vec3 WorldPosition;
    const Vec2i GridSize;

protected:
    size_t Index(int x, int y) const {
        return static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(_gridWidth);
    }

    std::vector<T> _tiles;
    int _gridWidth;
};

/// The base's grid: which building stands on each cell.
class BuildingGrid : public Grid<BuildingTileData> {
public:
    using Grid::Grid;

    /// Whether a footprint centred on a cell lies inside the grid on free tiles only.
    bool IsSpaceFree(Vec2i centerTileCoord, Vec2i size) {
        const Vec2i bottomLeft = GetBottomLeftCoord(centerTileCoord, size);
        if (!IsBottomLeftCoordValid(size, bottomLeft)) {
            return false;
        }
        bool free = true;
        IterateOnTiles(bottomLeft, size, [&free](const BuildingTileData& tile) {
            free = tile.IsFree;
            return free;
        });
        return free;
    }
};

}  // namespace rotfang
