#pragma once

#include "engine/core/guid.hpp"
#include "engine/core/promise.hpp"
#include "missions/map/mission_map_provider.hpp"
#include "missions/rooms/room_provider.hpp"
#include "toolkit/core/mono_singleton.hpp"

#include <memory>
#include <vector>

namespace rotfang {

class MissionObjectiveTracker;
class RoomInstance;

/// Drives one mission in the mission scene: keeps the world and boss chosen for it, owns the map, builds
/// each room in turn, places the player, waits for the room to be cleared and its loot taken, opens the
/// doors, moves on through them, and ends the mission at the boss room's exit, at the player's final
/// death or on an abort. It is the scene's room provider and owns the mission's events.
class MissionController : public MonoSingleton<MissionController>, public IRoomProvider {
public:
    /// Physics steps run on a new room before it counts as built, so that what was placed comes to rest.
    static constexpr int SettleSteps = 90;
    static constexpr const char* LeftWithEnemiesWarning =
        "Player tried leaving room when enemies are marked still alive";

    static void Describe(Fields<MissionController>& fields);

    MissionController();
    ~MissionController() override;

    /// The world and boss of the next mission, from 1 (0 or less leaves the choice to the record), and the
    /// survivors that come along.
    static void ChooseMission(int world, int boss, std::vector<Guid> survivorIds = {});
    /// Chooses the mission and loads the mission scene as the only scene; the energy is already spent.
    static void StartNewMission(int world, int boss, std::vector<Guid> survivorIds);

    void Start() override;

    /// Builds the room of a map entry in place of the current one: picks and fits it, places the player,
    /// spawns its enemies, lets physics settle and sets up how the room gets cleared. Raises
    /// `NewRoomGenerated` before any enemy exists and `NewRoomFullyGenerated` once it has settled.
    void GenerateRoom(const RoomData& room);
    /// Marks the current room cleared once: drops a star room's chest, opens the doors and shields the
    /// player until the next room.
    void ClearRoom();
    /// Ends the mission at once as lost by the player's choice, pays the loot and returns to the menus.
    void AbortMission();
    /// The developers' jump: kills what lives, clears the room and moves on, to the boss room if asked.
    void ForceClearAndMoveRoom(bool isBoss);

    int WorldNumber() const { return _worldNumber; }
    int BossNumber() const { return _bossNumber; }
    const Guid& MissionId() const { return _missionId; }
    MissionMapProvider& Map() const { return *_map; }
    bool IsRoomCleared() const { return _isRoomCleared; }
    bool IsMissionComplete() const { return _isMissionComplete; }
    bool HasMissionEnded() const { return _hasMissionEnded; }
    /// The mission is the player's next unbeaten boss fight.
    bool IsCurrentBoss() const;

    RoomInstance* CurrentRoomInstance() const override { return _currentRoom.Get(); }
    Event<RoomInstance&>& NewRoomGenerated() override { return _newRoomGenerated; }
    Event<RoomInstance&>& NewRoomFullyGenerated() override { return _newRoomFullyGenerated; }
    Event<>& RoomCleared() override { return _roomCleared; }
    Event<>& PlayerEnteredDoor() override { return _playerEnteredDoor; }
    Event<>& PlayerEnteredExitDoor() override { return _playerEnteredExitDoor; }

    Event<> MissionStarted;
    /// Won, aborted. Raised once per mission; every listener runs even when one fails.
    Event<bool, bool> MissionEnded;
    /// World, won, aborted; for those that outlive the mission scene.
    static Event<int, bool, bool>& StaticMissionEnded();

protected:
    void InternalInit() override;
    void InternalOnDestroy() override;

private:
    Routine WaitForLootCollectToOpenDoors();
    void OnPlayerEnteredDoor();
    void MovePlayerToNextRoom();
    void ResumeGame();
    /// The mission interface's loading cover; settled at once when there is none.
    static Promise<> FadeCover(bool isFadeIn, bool animate, bool ignoreTimeScale);
    void OnMissionComplete();
    void OnPlayerPermaDead();
    Routine EndMission(bool didWin);
    /// Raises the end once, then pays the ledger, so that its save holds what the listeners recorded.
    void FinishMission(bool didWin, bool didAbort);
    void PlacePlayer(RoomInstance& room);
    /// Clears the room when the gun store, survivor room or angel room built with it is finished.
    void ListenToSpecialRoom();
    /// Puts every survivor that follows someone next to the player.
    static void PlaceSurvivors();
    static void SetJoystickEnabled(bool enabled);

    float _roomStartLocalPositionZOffset = 3;
    int _worldNumber = 1;
    int _bossNumber = 1;
    Guid _missionId;
    std::unique_ptr<MissionMapProvider> _map;
    Ref<RoomInstance> _currentRoom;
    bool _isRoomCleared = false;
    bool _isMissionComplete = false;
    bool _hasMissionEnded = false;
    bool _isMovingRoom = false;

    Event<RoomInstance&> _newRoomGenerated;
    Event<RoomInstance&> _newRoomFullyGenerated;
    Event<> _roomCleared;
    Event<> _playerEnteredDoor;
    Event<> _playerEnteredExitDoor;

    // After the events, so that it lets go of them before they go.
    std::unique_ptr<MissionObjectiveTracker> _missionObjectiveTracker;
};

}  // namespace rotfang
