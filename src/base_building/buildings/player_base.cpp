/*
 * Keeps the list of buildings, the cells of the grid and the saved record in step. Placing writes
 * the cells and the list and then saves; lifting frees the cells but keeps the list entry;
 * forgetting clears both. A move is therefore RemoveBuilding followed by PlaceBuilding.
 */
#include "base_building/buildings/player_base.hpp"

#include "base_building/buildings/base_building.hpp"
#include "base_building/record/base_save_manager.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"

#include <algorithm>

namespace rotfang {

void PlayerBase::Describe(Fields<PlayerBase>& fields) {
    fields.Inherit<MonoSingleton<PlayerBase>>();
    fields.Add("size", &PlayerBase::_size);
}

// The grid has to exist before loading, since PlaceBuilding does nothing without one.
void PlayerBase::InternalInit() {
    _grid = std::make_unique<BuildingGrid>(GetTransform().Position(), _size, TileSize);
    BaseSaveManager::Load();
}

// Cells held from an earlier spot are not freed here, so a building being moved must be lifted
// with RemoveBuilding first.
void PlayerBase::PlaceBuilding(BaseBuilding* building, Vec2i centerCoordinate) {
    if (building == nullptr || _grid == nullptr) {
        return;
    }
    const Vec2i bottomLeft = BuildingGrid::GetBottomLeftCoord(centerCoordinate, building->Size());
    if (!_grid->IsBottomLeftCoordValid(building->Size(), bottomLeft)) {
        return;
    }
    building->GetTransform().SetPosition(_grid->TileToWorldSpace(centerCoordinate) + building->CenterOffset());
    building->SetCoordinate(centerCoordinate);
    building->SetSolid(true);
    building->PlayPlopAnimation();
    // A moved building is still listed from before and must not be entered twice.
    if (std::ranges::none_of(_buildings,
                             [building](const BaseBuildingData& entry) { return entry.Building.Get() == building; })) {
        _buildings.emplace_back(*building);
    }
    _grid->IterateOnTiles(bottomLeft, building->Size(), [building](BuildingTileData& tile) {
        tile.IsFree = false;
        tile.Building = building;
    });
    // Saving comes last, once the coordinate and the list are up to date.
    BaseSaveManager::Save();
}

// The building keeps its old coordinate until it is placed again, and nothing is saved here.
void PlayerBase::RemoveBuilding(BaseBuilding* building) {
    if (building == nullptr) {
        return;
    }
    const auto entry = std::ranges::find_if(
        _buildings, [building](const BaseBuildingData& data) { return data.Building.Get() == building; });
    if (entry == _buildings.end()) {
        Log::Warning("Tried to remove building that isn't in build list");
        return;
    }
    FreeFootprint(*building);
    building->SetSolid(false);
}

void PlayerBase::ForgetBuilding(BaseBuilding& building) {
    // Entries whose building no longer exists are swept out in the same pass.
    const auto removed = std::erase_if(_buildings, [&building](const BaseBuildingData& data) {
        return data.Building.Get() == &building || !data.Building;
    });
    if (removed == 0) {
        return;
    }
    FreeFootprint(building);
    // An object already destroyed leaves the list without a save, so the record is not rewritten
    // by the destruction itself.
    if (!building.GetSceneObject().IsDestroyed()) {
        BaseSaveManager::Save();
    }
}

// If A is lifted and B is placed on A's old cells, A still has the old coordinate; the owner test
// leaves those cells with B when A is forgotten.
void PlayerBase::FreeFootprint(const BaseBuilding& building) {
    if (_grid == nullptr || !_grid->IsBottomLeftCoordValid(building.Size(), building.BottomLeftCoordinate())) {
        return;
    }
    // Only the cells the building holds: after a move its old cells may belong to another.
    _grid->IterateOnTiles(building.BottomLeftCoordinate(), building.Size(), [&building](BuildingTileData& tile) {
        if (tile.Building == &building || tile.Building == nullptr) {
            tile.IsFree = true;
            tile.Building = nullptr;
        }
    });
}

}  // namespace rotfang
