/*
 * Reads a world's set of room pieces from content and answers which wall, floor material or
 * doorway a generated room should use. Lookups with an optional entry fall back to the plain wall
 * or to null, while CheckLoaded rejects a pack whose doorway list is empty, which the random
 * doorway choice relies on.
 */
#include "missions/rooms/room_asset_pack.hpp"

#include "engine/content/content_error.hpp"
#include "engine/core/random.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/content_system.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace rotfang {

void RoomAssetPack::Describe(Fields<RoomAssetPack>& fields) {
    fields.Required("wall", &RoomAssetPack::_wall);
    fields.Required("doorWays", &RoomAssetPack::_doorWays);
    fields.Required("exitDoorway", &RoomAssetPack::_exitDoorway);
    fields.Required("starDoorway", &RoomAssetPack::_starDoorway);
    fields.Required("floor", &RoomAssetPack::_floor);
    fields.Add("directionWallOverride", &RoomAssetPack::_directionWallOverride);
    fields.Add("floorMaterialsByDifficulty", &RoomAssetPack::_floorMaterialsByDifficulty);
    fields.Add("addOns", &RoomAssetPack::_addOns);
    fields.Add("surroundings", &RoomAssetPack::_surroundings);
    fields.Add("generateDownWalls", &RoomAssetPack::_generateDownWalls);
}

RoomAssetPack* RoomAssetPack::LoadWorldAssetPack(int world) {
    AssetLibrary& assets = ContentSystem::Current().Assets();
    const std::string path = fmt::format("{}/{}", Folder, world);
    return assets.Exists(path) ? &assets.Load<RoomAssetPack>(path) : nullptr;
}

Template& RoomAssetPack::GetWallTemplateForDirection(DirectionType direction) const {
    const auto found = _directionWallOverride.find(direction);
    // An override that is listed but holds no template counts as missing, so the plain wall is
    // used for it too.
    return found != _directionWallOverride.end() && found->second ? *found->second : *_wall;
}

Material* RoomAssetPack::GetFloorMaterialByDifficulty(int difficulty) const {
    // Tiers count from 1 and the list from 0: tier 2 reads entry 1, and with only two materials
    // tier 3 gives null. The size test keeps the index below in range.
    if (difficulty < 1 || difficulty > 3 || static_cast<int>(_floorMaterialsByDifficulty.size()) < difficulty) {
        return nullptr;
    }
    return _floorMaterialsByDifficulty[difficulty - 1].Get();
}

Template& RoomAssetPack::DoorwayFor(RoomData::DoorType type) const {
    switch (type) {
        case RoomData::DoorType::StarRoom:
            return *_starDoorway;
        case RoomData::DoorType::Exit:
            return *_exitDoorway;
        case RoomData::DoorType::Regular:
            // Each call draws anew, so two regular doors of one room may get different doorways.
            return *_doorWays[SharedRandom().Range(0, static_cast<int>(_doorWays.size()))];
    }
    // Reached only by a number that matches none of the enum cases above.
    throw std::out_of_range(fmt::format("No doorway for door type {}", static_cast<int>(type)));
}

void RoomAssetPack::CheckLoaded(const Node& document) const {
    if (_doorWays.empty()) {
        throw FieldError(document, "doorWays", "a room asset pack needs at least one ordinary doorway");
    }
}

}  // namespace rotfang
