#pragma once

#include "data/catalogues/stat_type.hpp"
#include "enemies/core/enemy_task.hpp"

namespace rotfang {

class FlowFieldAgent;

class IsEnemyAliveCondition : public EnemyConditional {
public:
    static void Describe(Fields<IsEnemyAliveCondition>& fields) { fields.Inherit<EnemyConditional>(); }
    TaskStatus OnUpdate() override;
};

/// Whether the tree's view of the player puts it within attack distance.
class IsPlayerInAttackDistanceConditional : public EnemyConditional {
public:
    static void Describe(Fields<IsPlayerInAttackDistanceConditional>& fields) { fields.Inherit<EnemyConditional>(); }
    TaskStatus OnUpdate() override;
};

/// Whether the player is within a distance: by the tree's view when it has one, else measured now.
class IsPlayerWithin : public EnemyConditional {
public:
    static void Describe(Fields<IsPlayerWithin>& fields);
    TaskStatus OnUpdate() override;

    SharedFloat _distanceToCheck = 1;
};

/// Whether the tree's object is within a distance of a point.
class IsWithinDistance : public EnemyAction {
public:
    static void Describe(Fields<IsWithinDistance>& fields);
    TaskStatus OnUpdate() override;

    SharedVector3 _position;
    SharedFloat _distance = 1;
};

/// Whether a collision check was set to the kind compared with.
class TestAttackCollisionCheck : public EnemyConditional {
public:
    static void Describe(Fields<TestAttackCollisionCheck>& fields);
    TaskStatus OnUpdate() override;

    SharedVariable<CollisionCheckType> _setValue = CollisionCheckType::None;
    CollisionCheckType _toCompare = CollisionCheckType::None;
};

/// Runs while the owner is busy and succeeds once it is not.
class WaitForEnemyBusyEnd : public EnemyConditional {
public:
    static void Describe(Fields<WaitForEnemyBusyEnd>& fields) { fields.Inherit<EnemyConditional>(); }
    TaskStatus OnUpdate() override;
};

/// Succeeds once after each hit the owner took, however long ago.
class DidJustReceiveDamage : public EnemyConditional {
public:
    static void Describe(Fields<DidJustReceiveDamage>& fields) { fields.Inherit<EnemyConditional>(); }
    void OnAwake() override;
    TaskStatus OnUpdate() override;

private:
    bool _didReceiveDamage = false;
};

/// A chance scaled by a stat, that never fails more than a number of times in a row.
class EnemyRandomProbability : public EnemyConditional {
public:
    static void Describe(Fields<EnemyRandomProbability>& fields);
    TaskStatus OnUpdate() override;

    SharedFloat _successProbability = 0.5f;
    StatType _statChanceModifier = StatType::AttackPower;
    SharedInt _maxNegativeResults = 3;

private:
    int _negativeResultCount = 0;
};

/// Whether the owner's flow-field agent leads into a building, which the enemy is to attack. An owner
/// without an agent is an error, and the test is then passed over.
class ShouldFlowFieldAgentAttack : public EnemyConditional {
public:
    static void Describe(Fields<ShouldFlowFieldAgentAttack>& fields);
    void OnAwake() override;
    TaskStatus OnUpdate() override;

private:
    Ref<FlowFieldAgent> _agent;
};

/// Whether the way toward the player is free for the enemy's body or its shot, up to 80 % of the way.
class CheckForLineOfFire : public EnemyConditional {
public:
    static void Describe(Fields<CheckForLineOfFire>& fields);
    void OnAwake() override;
    TaskStatus OnUpdate() override;

    /// The share of the way to the player that is swept, so that the player's own body is not met.
    static constexpr float SweptShare = 0.8f;

    CollisionCheckType _checkCollision = CollisionCheckType::None;
    SharedLayerMask _collisionLayers = 0;
    AssetRef<ActionData> _attackData;

private:
    float _selfColliderRadius = 0;
    float _projectileColliderSize = 0;
    float _selfColliderHeight = 0;
};

}  // namespace rotfang
