#include "missions/mission_controller.hpp"

#include "engine/core/run_long.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/physics.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/lifecycle.hpp"
#include "missions/enemies/room_enemy_controller.hpp"
#include "missions/rooms/preset_room_controller.hpp"
#include "missions/rooms/room_asset_pack.hpp"
#include "missions/rooms/room_enemy_spawning.hpp"
#include "missions/rooms/room_instance.hpp"
#include "toolkit/core/safe_invoke.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace rotfang {

namespace {

struct ChosenMission {
    int world = -1;
    int boss = -1;
};

/// The room types whose enemies stand ready when the room is built; the others bring their own.
bool SpawnsEnemiesOnBuild(RoomType type) {
    return type == RoomType::Regular || type == RoomType::Boss || type == RoomType::Infestation ||
           type == RoomType::MegaZombies;
}

}  // namespace

void MissionController::Describe(Fields<MissionController>& fields) {
    fields.Inherit<MonoSingleton<MissionController>>();
    fields.Add("roomStartLocalPositionZOffset", &MissionController::_roomStartLocalPositionZOffset);
}

void MissionController::ChooseMission(int world, int boss) {
    RunLong<ChosenMission>() = {world, boss};
}

void MissionController::InternalInit() {
    const ChosenMission& chosen = RunLong<ChosenMission>();
    _worldNumber = chosen.world > 0 ? chosen.world : 1;
    _bossNumber = chosen.boss > 0 ? chosen.boss : 1;
    _map = std::make_unique<MissionMapProvider>(_bossNumber, SharedRandom());
}

void MissionController::Start() {
    GenerateRoom(_map->GetCurrentRoom());
}

void MissionController::GenerateRoom(const RoomData& room) {
    if (_currentRoom) {
        DestroyImmediate(_currentRoom->GetSceneObject());
    }
    _isRoomCleared = false;

    const RoomAssetPack* pack = RoomAssetPack::LoadWorldAssetPack(_worldNumber);
    PresetRoomController* rooms = PresetRoomController::Instance();
    if (pack == nullptr || rooms == nullptr) {
        throw std::runtime_error(fmt::format("World {} can't build rooms: it needs an asset pack and a {}",
                                             _worldNumber, "PresetRoomController"));
    }
    RoomInstance& made = rooms->SpawnRoom(room.type, *pack);
    made.GetTransform().SetPosition(Vec3{0});
    made.Bind(room, *pack, false);
    _currentRoom = made;
    SafeInvoke(_newRoomGenerated, made);

    if (SpawnsEnemiesOnBuild(room.type)) {
        RoomEnemySpawning::SpawnEnemies(made);
    }

    if (Physics::Exists()) {
        Physics::SetAutoSimulation(false);
        for (int step = 0; step < SettleSteps; ++step) {
            Physics::Simulate(Time::FixedDeltaTime);
        }
        Physics::SetAutoSimulation(true);
    }
    SafeInvoke(_newRoomFullyGenerated, made);

    // Objectives wait for the last death from here on; a room that stands empty now (its clusters found
    // no ground, or it has none) would wait for ever.
    RoomEnemyController* enemies = RoomEnemyController::Instance();
    if (SpawnsEnemiesOnBuild(room.type) && enemies != nullptr && enemies->LiveEnemies().empty()) {
        SafeInvoke(enemies->AllEnemiesKilled);
    }
}

}  // namespace rotfang
