#pragma once

#include "engine/core/math.hpp"

#include <span>
#include <string>
#include <vector>

namespace rotfang {

class ContentSystem;
class RoomAssetPack;
class RoomInstance;
class Scene;
class Template;

/// What keeps a built room from being played: the way on or an enemy cluster that can't be reached on
/// foot from where the player comes in, over the room's obstacles, and a boss room without a boss. Each
/// fault is one line of text.
std::vector<std::string> FindUnreachableParts(RoomInstance& room);

/// What keeps a sewer room from being won: no manhole to send up its waves, a manhole out of reach,
/// or a world without an enemy that may climb out of one. Nothing for rooms of other kinds.
std::vector<std::string> FindSewerFaults(RoomInstance& room, std::span<Template* const> worldEnemies);

/// What of a pack's scenery past the walls would get in the way of play around a room of `size` tiles: a
/// collider anywhere in it, or a part above the floor over the room. Each fault is one line of text.
std::vector<std::string> FindSurroundingsFaults(const RoomAssetPack& pack, Vec2i size, Scene& scene);

/// Builds a room template in the scene at the origin as a mission does: a content-only room is put into
/// a shell generated from the pack.
RoomInstance& BuildAuthoredRoom(Template& room, const RoomAssetPack& pack, Scene& scene);
/// The world whose folder holds a room template's path ("Rooms/World 2/Funnel" is world 2); 1 otherwise.
int WorldOfRoomPath(const std::string& path);

/// Builds every room template of every world in the scene, as a mission would, and gives the faults of
/// each, named by its path. The physics must be running.
std::vector<std::string> CheckWorldRooms(ContentSystem& content, Scene& scene);

}  // namespace rotfang
