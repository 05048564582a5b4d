/*
 * Puts enemies into a room and sets how long each stays asleep. SpawnEnemy goes by whether a
 * RoomEnemyController exists: with one, the registry creates the enemy; without one, the template
 * is instantiated under the room and put to sleep here. SpawnEnemies leaves creation to the room's
 * clusters and sets the sleep of each enemy they hand back.
 */
#include "missions/rooms/room_enemy_spawning.hpp"

#include "combat/units/base_unit.hpp"
#include "enemies/units/enemy.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/content_system.hpp"
#include "missions/enemies/room_enemy_controller.hpp"
#include "missions/rooms/room_enemy_cluster_definition.hpp"
#include "missions/rooms/room_instance.hpp"
#include "toolkit/core/safe_invoke.hpp"

namespace rotfang {

namespace {

/// A new enemy's sleep where no registry runs (a room drawn on its own).
constexpr float DefaultTimeToWakeUp = 1;

// Sleep is the unit's busy time, so an object without a BaseUnit is left as it is.
void Sleep(SceneObject& enemy, float time) {
    if (auto* unit = enemy.GetComponent<BaseUnit>()) {
        unit->SetBusy(time);
    }
}

}  // namespace

float RoomEnemySpawning::GetSleepTime() {
    const RoomEnemyController* registry = RoomEnemyController::Instance();
    return registry != nullptr ? registry->GetSleepTime() : DefaultTimeToWakeUp;
}

SceneObject& RoomEnemySpawning::SpawnEnemy(Template& enemy, Vec3 position, Quat rotation, RoomInstance& room) {
    if (RoomEnemyController* registry = RoomEnemyController::Instance()) {
        return registry->SpawnEnemy(enemy, position, rotation, room.GetSceneObject()).GetSceneObject();
    }
    SceneObject& made =
        enemy.Instantiate(ContentSystem::Current().Assets(),
                          {.parent = &room.GetSceneObject(), .position = position, .rotation = rotation});
    Sleep(made, GetSleepTime());
    return made;
}

void RoomEnemySpawning::SpawnEnemies(RoomInstance& room) {
    const std::vector<RoomEnemyClusterDefinition*> clusters =
        room.GetSceneObject().GetComponentsInChildren<RoomEnemyClusterDefinition>();
    // With no clusters this call adds no enemy whose death could end the fight, so the event is
    // raised here instead.
    if (clusters.empty()) {
        Log::Error("Failed to create enemy clusters!");
        if (RoomEnemyController* registry = RoomEnemyController::Instance()) {
            SafeInvoke(registry->AllEnemiesKilled);
        }
        return;
    }
    for (RoomEnemyClusterDefinition* cluster : clusters) {
        ClusterSpawnSequence sequence = cluster->SpawnEnemies(room);
        // Next gives one enemy at a time and null at the end; each gets its sleep before the next
        // is asked for.
        while (SceneObject* enemy = sequence.Next()) {
            Sleep(*enemy, GetSleepTime());
        }
    }
}

}  // namespace rotfang
