#pragma once

#include "engine/content/asset_ref.hpp"
#include "engine/content/loaded_check.hpp"
#include "engine/render/material.hpp"
#include "engine/scene/template.hpp"
#include "missions/rooms/room_type.hpp"

#include <map>
#include <vector>

namespace rotfang {

/// The pieces a world's generated rooms are built of: floor, wall tiles, doorways and the decoration
/// of each tier. One per world, at "WorldAssetPacks/{world}".
class RoomAssetPack final : public Object, public LoadedCheck {
public:
    static constexpr const char* Folder = "WorldAssetPacks";

    static void Describe(Fields<RoomAssetPack>& fields);

    /// The pack of a world numbered from 1; null when the world has none.
    static RoomAssetPack* LoadWorldAssetPack(int world);

    Template& Wall() const { return *_wall; }
    const std::vector<AssetRef<Template>>& DoorWays() const { return _doorWays; }
    Template& ExitDoorway() const { return *_exitDoorway; }
    Template& StarDoorway() const { return *_starDoorway; }
    Template& Floor() const { return *_floor; }
    const std::vector<AssetRef<Template>>& AddOns() const { return _addOns; }
    /// The layouts of the world past a generated room's walls, one of which dresses each room.
    const std::vector<AssetRef<Template>>& Surroundings() const { return _surroundings; }
    bool GenerateDownWalls() const { return _generateDownWalls; }

    /// The direction's own wall tile when the pack has one, else the plain wall.
    Template& GetWallTemplateForDirection(DirectionType direction) const;
    /// The floor of a tier from 1 to 3; null outside them or when the pack has none for it.
    Material* GetFloorMaterialByDifficulty(int difficulty) const;
    /// The doorway for a map entry's door type: the star or exit doorway, or a random ordinary one.
    Template& DoorwayFor(RoomData::DoorType type) const;

    void CheckLoaded(const Node& document) const override;

private:
    AssetRef<Template> _wall;
    std::vector<AssetRef<Template>> _doorWays;
    AssetRef<Template> _exitDoorway;
    AssetRef<Template> _starDoorway;
    AssetRef<Template> _floor;
    std::map<DirectionType, AssetRef<Template>> _directionWallOverride;
    std::vector<AssetRef<Material>> _floorMaterialsByDifficulty;
    std::vector<AssetRef<Template>> _addOns;
    std::vector<AssetRef<Template>> _surroundings;
    bool _generateDownWalls = false;
};

}  // namespace rotfang
