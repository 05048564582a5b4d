#pragma once

#include "engine/content/fields.hpp"

namespace rotfang {

/// What a room of a mission is for; the map lists rooms by it, and templates say which they can serve as.
enum class RoomType {
    Start = 0,
    Regular = 1,
    Survivor = 2,
    Boss = 3,
    Infestation = 4,
    Sewer = 5,
    Base = 6,
    Weapon = 7,
    MegaZombies = 8,
    Angel = 9,
    Bonus = 10,
};

/// The four sides of a room. Door slot 0 is the Up door (the way on), slot 1 the Down door (the way in).
enum class DirectionType { Up = 0, Down = 1, Left = 2, Right = 3 };

/// The challenge rooms that close a tier: each cleared one drops a chest and offers a star-room ability.
bool IsStarRoom(RoomType type);

/// One entry of a mission's map: the kind of room and the doorway that leads out of it.
struct RoomData {
    enum class DoorType { Regular = 0, Exit = 1, StarRoom = 2 };

    static void Describe(Fields<RoomData>& fields);

    RoomType type = RoomType::Start;
    DoorType upDoorType = DoorType::Regular;

    bool operator==(const RoomData&) const = default;
};

}  // namespace rotfang
