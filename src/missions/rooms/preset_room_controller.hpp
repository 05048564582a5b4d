#pragma once

#include "missions/rooms/room_type.hpp"
#include "toolkit/core/mono_singleton.hpp"

#include <vector>

namespace rotfang {

class RoomAssetPack;
class RoomInstance;
class Template;

/// Picks the authored room of each map entry among the world's templates and builds it: regular rooms
/// come from a shuffled queue of the tier's templates, challenge and Start rooms at random among those that
/// list the type, the boss room by its boss. Content-only templates are put into a generated shell or a
/// copy of the tier's archetype.
class PresetRoomController : public MonoSingleton<PresetRoomController> {
public:
    /// Worlds past this one reuse its rooms.
    static constexpr int LastWorldWithRooms = 4;

    static void Describe(Fields<PresetRoomController>& fields) {
        fields.Inherit<MonoSingleton<PresetRoomController>>();
    }

    /// A new room in the scene for a map entry of the given type.
    RoomInstance& SpawnRoom(RoomType type, const RoomAssetPack& pack);
    /// Every enemy template that a cluster of the world's rooms spawns, each once.
    std::vector<Template*> GetWorldEnemies();

    /// The folder of a world's room templates.
    static std::string WorldRoomsFolder(int world);
    /// The world's room templates: those under its folder whose root is a room.
    static std::vector<Template*> LoadWorldRooms(int world);

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}

private:
    void TryInit();
    void RecalculateDifficultyRooms();
    RoomInstance& NextRegularRoom(const RoomAssetPack& pack);
    RoomInstance& SpecialRoom(RoomType type, const RoomAssetPack& pack);
    RoomInstance& BossRoom(const RoomAssetPack& pack);
    RoomInstance& FinalizeRoom(RoomInstance& copy, const RoomAssetPack& pack);
    RoomInstance& Copy(Template& room);
    int Tier() const;

    int _currentIndex = 0;
    std::vector<Template*> _rooms;
    std::vector<Template*> _currentDifficultyRegularRooms;
    Template* _currentDifficultyArchtype = nullptr;
    bool _isInit = false;
};

/// The room component at the root of a room template's prototype, or null.
const RoomInstance* RoomOf(Template& room);

}  // namespace rotfang
