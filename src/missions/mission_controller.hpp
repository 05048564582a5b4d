#pragma once

#include "missions/map/mission_map_provider.hpp"
#include "missions/rooms/room_provider.hpp"
#include "toolkit/core/mono_singleton.hpp"

#include <memory>

namespace rotfang {

class RoomInstance;

/// Drives one mission in the mission scene: keeps the world and boss chosen for it, owns the map, builds
/// each room in turn and is the scene's room provider. The room loop around the building (clearing,
/// doors, pickers, the end of the mission) grows here with the in-mission interface.
class MissionController : public MonoSingleton<MissionController>, public IRoomProvider {
public:
    /// Physics steps run on a new room before it counts as built, so that what was placed comes to rest.
    static constexpr int SettleSteps = 90;

    static void Describe(Fields<MissionController>& fields);

    /// The world and boss of the next mission, from 1; 0 or less leaves the choice to the record.
    static void ChooseMission(int world, int boss);

    void Start() override;

    /// Builds the room of a map entry in place of the current one: picks and fits it, spawns its enemies
    /// and lets physics settle. Raises `NewRoomGenerated` before any enemy exists and
    /// `NewRoomFullyGenerated` once it has settled.
    void GenerateRoom(const RoomData& room);

    int WorldNumber() const { return _worldNumber; }
    int BossNumber() const { return _bossNumber; }
    MissionMapProvider& Map() const { return *_map; }
    bool IsRoomCleared() const { return _isRoomCleared; }

    RoomInstance* CurrentRoomInstance() const override { return _currentRoom.Get(); }
    Event<RoomInstance&>& NewRoomGenerated() override { return _newRoomGenerated; }
    Event<RoomInstance&>& NewRoomFullyGenerated() override { return _newRoomFullyGenerated; }
    Event<>& RoomCleared() override { return _roomCleared; }
    Event<>& PlayerEnteredDoor() override { return _playerEnteredDoor; }
    Event<>& PlayerEnteredExitDoor() override { return _playerEnteredExitDoor; }

protected:
    void InternalInit() override;
    void InternalOnDestroy() override {}

private:
    float _roomStartLocalPositionZOffset = 3;
    int _worldNumber = 1;
    int _bossNumber = 1;
    std::unique_ptr<MissionMapProvider> _map;
    Ref<RoomInstance> _currentRoom;
    bool _isRoomCleared = false;

    Event<RoomInstance&> _newRoomGenerated;
    Event<RoomInstance&> _newRoomFullyGenerated;
    Event<> _roomCleared;
    Event<> _playerEnteredDoor;
    Event<> _playerEnteredExitDoor;
};

}  // namespace rotfang
