/*
 * Decides how many enemies an authored cluster makes and places them one by one on free ground
 * within its radius. A ClusterSpawnSequence fixes the amount, body radius and centre when it is
 * created; each call of Next then finds a spot and spawns one enemy into the room, until the
 * amount is used up or no spot is found.
 */
#include "missions/rooms/room_enemy_cluster_definition.hpp"

#include "combat/units/layers.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/content_system.hpp"
#include "missions/difficulty/game_difficulty_controller.hpp"
#include "missions/rooms/room_enemy_spawning.hpp"
#include "missions/rooms/room_instance.hpp"
#include "toolkit/physics/collision_util.hpp"

#include <algorithm>

namespace rotfang {

void RoomEnemyClusterDefinition::Describe(Fields<RoomEnemyClusterDefinition>& fields) {
    fields.Required("enemyType", &RoomEnemyClusterDefinition::_enemyType);
    fields.Add("minAmount", &RoomEnemyClusterDefinition::_minAmount);
    fields.Add("baseAmount", &RoomEnemyClusterDefinition::_baseAmount);
    fields.Add("maxAmount", &RoomEnemyClusterDefinition::_maxAmount);
    fields.Add("generationRadius", &RoomEnemyClusterDefinition::_generationRadius);
}

void RoomEnemyClusterDefinition::Setup(AssetRef<Template> enemyType, int minAmount, int baseAmount, int maxAmount,
                                       float generationRadius) {
    _enemyType = std::move(enemyType);
    _minAmount = minAmount;
    _baseAmount = baseAmount;
    _maxAmount = maxAmount;
    _generationRadius = generationRadius;
}

int RoomEnemyClusterDefinition::ScaledAmount() const {
    const GameDifficultyController* difficulty = GameDifficultyController::Instance();
    if (difficulty == nullptr) {
        // Without a difficulty controller the base amount is used as authored, with no clamping.
        return _baseAmount;
    }
    // With the default limits of 1 and 20, a scaled amount of 25 becomes 20 and one of 0 becomes
    // 1. std::clamp requires the least amount to be no greater than the most.
    return std::clamp(difficulty->GetEnemySpawnAmount(_baseAmount), _minAmount, _maxAmount);
}

float EnemyBodyRadius(Template& enemy) {
    const SceneObject& prototype = enemy.Prototype(ContentSystem::Current().Assets());
    const auto* capsule = prototype.GetComponentInChildren<CapsuleCollider>(true);
    return capsule != nullptr ? capsule->Radius() : 0.0f;
}

ClusterSpawnSequence::ClusterSpawnSequence(RoomEnemyClusterDefinition& cluster, RoomInstance& room)
    : _cluster(cluster), _room(room) {
    // Read once here, so a later change of difficulty doesn't alter a sequence that is already
    // running.
    _amount = cluster.ScaledAmount();
    _bodyRadius = cluster.EnemyType() ? EnemyBodyRadius(*cluster.EnemyType()) : 0.0f;
    _center = cluster.GetTransform().Position();
    // Spots are searched round a centre at floor height, whatever height the cluster was authored
    // at.
    _center.y = 0;
}

SceneObject* ClusterSpawnSequence::Next() {
    // Both references are tested on every call, as the cluster or room may be destroyed between
    // two calls when enemies are drawn out over time.
    if (!_cluster || !_room || !_cluster->EnemyType() || _index >= _amount) {
        return nullptr;
    }
    const int index = _index++;
    const std::optional<Vec3> spot = CollisionUtil::FindCollisionFreeRandomPosition(
        _center, _cluster->GenerationRadius(), _bodyRadius, Masks::AllObstacles,
        RoomEnemyClusterDefinition::MaxSpawnAttempts);
    Template& enemy = *_cluster->EnemyType();
    if (!spot) {
        Log::Error("{} ({}): Failed to spawn {} #{} (out of {})!", _cluster->GetSceneObject().Name(),
                   _room->GetSceneObject().Name(), enemy.Name(), index + 1, _amount);
        // Ends the sequence, so further calls return null at once rather than repeat a search of
        // up to 50 tries on crowded ground.
        _index = _amount;
        return nullptr;
    }
    // The enemy keeps the rotation authored at its template's root.
    const Quat rotation = enemy.Prototype(ContentSystem::Current().Assets()).GetTransform().LocalRotation();
    return &RoomEnemySpawning::SpawnEnemy(enemy, *spot, rotation, *_room);
}

}  // namespace rotfang
