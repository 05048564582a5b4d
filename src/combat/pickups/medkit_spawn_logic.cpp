/*
 * Decides when a medkit container appears in a mission. Start hooks the mission and enemy events
 * and loads a room countdown; cleared rooms lower it, and at zero or below an enemy's death may
 * win a drop, which reloads it. Newly generated rooms take a separate path that places a container
 * without touching the countdown. Both paths get their container from DropMedkit.
 */
#include "combat/pickups/medkit_spawn_logic.hpp"

#include "combat/health/damageable.hpp"
#include "enemies/units/enemy.hpp"
#include "engine/core/random.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/scene_object.hpp"
#include "missions/difficulty/game_difficulty_controller.hpp"
#include "missions/enemies/room_enemy_controller.hpp"
#include "missions/loot/loot_container.hpp"
#include "missions/mission_controller.hpp"
#include "missions/rooms/room_instance.hpp"
#include "missions/rooms/room_provider.hpp"
#include "toolkit/pools/object_pool.hpp"

namespace rotfang {

namespace {

/// How far inside a room's far edge a challenge room's medkit waits.
constexpr float FarEdgeInset = 1;

}  // namespace

void MedkitSpawnLogic::Describe(Fields<MedkitSpawnLogic>& fields) {
    fields.Inherit<MonoSingleton<MedkitSpawnLogic>>();
    fields.Required("lootContainer", &MedkitSpawnLogic::_lootContainer);
    fields.Required("medkit", &MedkitSpawnLogic::_medkit);
}

void MedkitSpawnLogic::Start() {
    if (MissionController* mission = MissionController::Instance()) {
        mission->RoomCleared().Add(this, &MedkitSpawnLogic::OnRoomCleared);
        mission->NewRoomGenerated().Add(this, &MedkitSpawnLogic::OnNewRoomGenerated);
    }
    if (RoomEnemyController* enemies = RoomEnemyController::Instance()) {
        enemies->EnemyRegistered.Add(this, &MedkitSpawnLogic::OnEnemyRegistered);
    }
    RecalculateRoomDelta();
}

// Without a difficulty controller the countdown is 0, yet deaths still drop nothing, since
// OnEnemyDied needs the controller for its chance.
void MedkitSpawnLogic::RecalculateRoomDelta() {
    const GameDifficultyController* difficulty = GameDifficultyController::Instance();
    _remainingRoomsDelta = difficulty != nullptr ? difficulty->GetRoomAmountForMedkitSpawn() : 0;
}

// The count may run below zero while rolls keep failing; OnEnemyDied treats 0 and -3 alike.
void MedkitSpawnLogic::OnRoomCleared() {
    _remainingRoomsDelta -= 1;
}

// Deaths are heard through the enemy's health, so an enemy without a Damageable never rolls.
void MedkitSpawnLogic::OnEnemyRegistered(Enemy& enemy) {
    if (Damageable* health = enemy.GetDamageable()) {
        health->Died.Add(this, &MedkitSpawnLogic::OnEnemyDied);
    }
}

void MedkitSpawnLogic::OnEnemyDied(Damageable& enemy) {
    if (_remainingRoomsDelta > 0) {
        return;
    }
    const GameDifficultyController* difficulty = GameDifficultyController::Instance();
    // A chance of 0.3 drops on a roll of 0.2 and not on one of 0.5.
    if (difficulty == nullptr || difficulty->GetMedkitSpawnChanceOnEnemyDeath() < SharedRandom().Value()) {
        return;
    }
    RoomInstance* room = RoomProvider::CurrentRoom();
    if (room == nullptr) {
        return;
    }
    // The countdown restarts only once a container was made, so a failed drop leaves the next
    // death free to roll.
    if (LootContainer* container = DropMedkit(*room)) {
        container->Animate(enemy.GetSceneObject());
        RecalculateRoomDelta();
    }
}

void MedkitSpawnLogic::OnNewRoomGenerated(RoomInstance& room) {
    if (room.Data().upDoorType != RoomData::DoorType::StarRoom) {
        return;
    }
    if (LootContainer* container = DropMedkit(room)) {
        const Bounds& bounds = room.GetBounds();
        // With extents.z of 10 the medkit sits 9 units along z from the bounds' centre, which is
        // added to the room's position.
        const Vec3 at = room.GetTransform().Position() + bounds.center + Vec3{0, 0, bounds.extents.z - FarEdgeInset};
        container->GetTransform().SetPosition(at);
    }
}

// Null means that a template is missing or the pool gave no container, so callers check before
// they move or animate it.
LootContainer* MedkitSpawnLogic::DropMedkit(RoomInstance& room) {
    Template* shell = _lootContainer.Get();
    Template* medkit = _medkit.Get();
    const auto pool = shell != nullptr ? ObjectPool<LootContainer>::GetOrCreatePool(*shell) : nullptr;
    LootContainer* container = pool != nullptr ? pool->Get() : nullptr;
    if (container == nullptr || medkit == nullptr) {
        return nullptr;
    }
    container->GetSceneObject().SetParent(&room.GetSceneObject());
    container->Bind(*medkit);
    return container;
}

}  // namespace rotfang
