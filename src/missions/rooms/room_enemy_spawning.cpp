#include "missions/rooms/room_enemy_spawning.hpp"

#include "combat/units/base_unit.hpp"
#include "engine/core/log.hpp"
#include "engine/core/run_long.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/content_system.hpp"
#include "missions/difficulty/game_difficulty_controller.hpp"
#include "missions/rooms/room_enemy_cluster_definition.hpp"
#include "missions/rooms/room_instance.hpp"

namespace rotfang {

namespace {

constexpr float MinSleepFactor = 0.9f;
constexpr float MaxSleepFactor = 1.1f;

RoomEnemySpawning::Registry& Current() {
    return RunLong<RoomEnemySpawning::Registry>();
}

void Sleep(SceneObject& enemy, float time) {
    if (auto* unit = enemy.GetComponent<BaseUnit>()) {
        unit->SetBusy(time);
    }
}

}  // namespace

void RoomEnemySpawning::SetRegistry(Registry registry) {
    Current() = std::move(registry);
}

void RoomEnemySpawning::ClearRegistry() {
    Current() = {};
}

float RoomEnemySpawning::GetSleepTime() {
    const float base = Current().timeToWakeUp;
    const GameDifficultyController* difficulty = GameDifficultyController::Instance();
    if (difficulty == nullptr) {
        return base;
    }
    return difficulty->GetEnemySleepTime(base) * SharedRandom().Range(MinSleepFactor, MaxSleepFactor);
}

SceneObject& RoomEnemySpawning::SpawnEnemy(Template& enemy, Vec3 position, Quat rotation, RoomInstance& room) {
    SceneObject& made =
        enemy.Instantiate(ContentSystem::Current().Assets(),
                          {.parent = &room.GetSceneObject(), .position = position, .rotation = rotation});
    Sleep(made, GetSleepTime());
    if (Current().registerEnemy) {
        Current().registerEnemy(made);
    }
    return made;
}

void RoomEnemySpawning::SpawnEnemies(RoomInstance& room) {
    const std::vector<RoomEnemyClusterDefinition*> clusters =
        room.GetSceneObject().GetComponentsInChildren<RoomEnemyClusterDefinition>();
    if (clusters.empty()) {
        Log::Error("Failed to create enemy clusters!");
    }
    int spawned = 0;
    for (RoomEnemyClusterDefinition* cluster : clusters) {
        ClusterSpawnSequence sequence = cluster->SpawnEnemies(room);
        while (SceneObject* enemy = sequence.Next()) {
            Sleep(*enemy, GetSleepTime());
            ++spawned;
        }
    }
    // A room that made no enemy would wait for a last death that never comes.
    if (spawned == 0 && Current().roomEmptied) {
        Current().roomEmptied();
    }
}

}  // namespace rotfang
