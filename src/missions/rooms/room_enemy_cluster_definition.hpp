#pragma once

#include "engine/content/asset_ref.hpp"
#include "engine/content/fields.hpp"
#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/template.hpp"

namespace rotfang {

class RoomInstance;
class RoomEnemyClusterDefinition;

/// One cluster's enemies, made one at a time as they are asked for: the tutorial's hordes draw them out
/// over time, a room takes them all at once.
class ClusterSpawnSequence {
public:
    ClusterSpawnSequence(RoomEnemyClusterDefinition& cluster, RoomInstance& room);

    /// The next enemy, or null once the cluster is done or has run out of free ground.
    SceneObject* Next();
    int Amount() const { return _amount; }

private:
    Ref<RoomEnemyClusterDefinition> _cluster;
    Ref<RoomInstance> _room;
    int _amount = 0;
    int _index = 0;
    float _bodyRadius = 0;
    Vec3 _center{0};
};

/// A group of enemies authored in a room: a spot, an enemy template, a base count that the difficulty
/// scales between a least and a most, and the radius they are scattered over.
class RoomEnemyClusterDefinition : public Component {
public:
    /// Tries for a free spot for each enemy.
    static constexpr int MaxSpawnAttempts = 50;

    static void Describe(Fields<RoomEnemyClusterDefinition>& fields);

    void Setup(AssetRef<Template> enemyType, int minAmount, int baseAmount, int maxAmount, float generationRadius);
    ClusterSpawnSequence SpawnEnemies(RoomInstance& room) { return {*this, room}; }
    /// The number of enemies the cluster makes at the current difficulty.
    int ScaledAmount() const;

    const AssetRef<Template>& EnemyType() const { return _enemyType; }
    int MinAmount() const { return _minAmount; }
    int BaseAmount() const { return _baseAmount; }
    int MaxAmount() const { return _maxAmount; }
    float GenerationRadius() const { return _generationRadius; }

private:
    AssetRef<Template> _enemyType;
    int _minAmount = 1;
    int _baseAmount = 1;
    int _maxAmount = 20;
    float _generationRadius = 3;
};

/// The radius of the capsule that an enemy template stands in; 0 when it has none.
float EnemyBodyRadius(Template& enemy);

}  // namespace rotfang
