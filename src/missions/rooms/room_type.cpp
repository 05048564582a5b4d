/*
 * Tests a room's type against the mission map's list of challenge types and binds the data fields
 * of a room's map entry.
 */
#include "missions/rooms/room_type.hpp"

#include "missions/map/mission_map_provider.hpp"

#include <algorithm>

namespace rotfang {

bool IsStarRoom(RoomType type) {
    return std::ranges::find(MissionMapProvider::ChallengeRoomTypes, type) !=
           std::end(MissionMapProvider::ChallengeRoomTypes);
}

void RoomData::Describe(Fields<RoomData>& fields) {
    fields.Add("type", &RoomData::type);
    fields.Add("upDoorType", &RoomData::upDoorType);
}

}  // namespace rotfang
