#pragma once

#include "engine/core/math.hpp"
#include "missions/rooms/room_type.hpp"

#include <string_view>

namespace rotfang {

class RoomAssetPack;
class RoomInstance;

/// Builds a room's shell on 5-unit tiles from a world's pack: floor, four walls with a doorway in the
/// middle of the Up and Down ones, the colliders that close the room, the tier's decoration and the
/// scenery past the walls.
class RoomGenerator {
public:
    static constexpr float ComponentSize = 5;
    /// The name of the scenery past a generated room's walls, under the room.
    static constexpr std::string_view SurroundingsName = "Surroundings";

    /// A new "Generated Room" at the origin of the active scene.
    static RoomInstance& GenerateRoom(const RoomAssetPack& pack, const RoomData& roomData, Vec2i roomSize,
                                      int currentDifficulty);
    /// A room's box in its own frame: x from offset.x - 5 to offset.x + 5w - 5, z from offset.y to
    /// offset.y + 5d, 10 high about y = 0.
    static Bounds GetRoomBoundsBySize(Vec2i size, Vec2 boundsOffset);
};

}  // namespace rotfang
