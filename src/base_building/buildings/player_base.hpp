#pragma once

#include "base_building/grid/grid.hpp"
#include "engine/core/ref.hpp"
#include "toolkit/core/mono_singleton.hpp"

#include <memory>
#include <span>
#include <vector>

namespace rotfang {

class BaseBuilding;

/// One placed building of the base.
struct BaseBuildingData {
    BaseBuildingData() = default;
    explicit BaseBuildingData(BaseBuilding& building) : Building(building) {}

    Ref<BaseBuilding> Building;
};

/// The player's base: a grid of cells and the buildings placed on it, in placing order. It loads the saved
/// base when it starts and saves after every placement.
class PlayerBase final : public MonoSingleton<PlayerBase> {
public:
    static constexpr float TileSize = 2;
    static constexpr float HalfTileSize = 1;

    static void Describe(Fields<PlayerBase>& fields);

    /// Snaps a building onto a cell, takes its footprint, makes it solid and saves. A footprint that would
    /// leave the grid changes nothing. Callers test that the footprint is free.
    void PlaceBuilding(BaseBuilding* building, Vec2i centerCoordinate);
    /// Lifts a building off the grid for a move: frees its cells and makes it a ghost. It stays listed.
    void RemoveBuilding(BaseBuilding* building);
    /// Takes a building out of the base for good: off the grid and out of the list, and saves.
    void ForgetBuilding(BaseBuilding& building);

    BuildingGrid& Grid() { return *_grid; }
    bool HasGrid() const { return _grid != nullptr; }
    std::span<const BaseBuildingData> Buildings() const { return _buildings; }
    Vec2i Size() const { return _size; }
    /// Whether the base is placing its saved buildings; nothing is saved until it is done.
    bool IsLoading() const { return _isLoading; }
    void SetLoading(bool loading) { _isLoading = loading; }

protected:
    void InternalInit() override;
    void InternalOnDestroy() override {}

private:
    void FreeFootprint(const BaseBuilding& building);

    Vec2i _size{10, 10};
    std::vector<BaseBuildingData> _buildings;
    std::unique_ptr<BuildingGrid> _grid;
    bool _isLoading = false;
};

}  // namespace rotfang
