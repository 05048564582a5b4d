/*
 * Yes-or-no tests for enemy behaviour trees, with one task that waits. Each OnUpdate reads the
 * owner enemy, the shared player data or the task's own fields and turns the result into a status,
 * mostly through Answer. Tasks that need a listener, collider sizes or an agent collect them in
 * OnAwake, so OnUpdate relies on that having run first. The hit and probability tests also carry
 * state from one update to the next, so asking them changes their later answers.
 */
#include "enemies/tasks/condition_tasks.hpp"

#include "base_building/flow_field/flow_field_agent.hpp"

#include "combat/health/damageable.hpp"
#include "enemies/actions/action_data.hpp"
#include "enemies/core/player_link.hpp"
#include "enemies/units/enemy.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/scene/application.hpp"

namespace rotfang {

namespace {
TaskStatus Answer(bool success) {
    return success ? TaskStatus::Success : TaskStatus::Failure;
}
}  // namespace

TaskStatus IsEnemyAliveCondition::OnUpdate() {
    Enemy* owner = OwnerEnemy();
    // A missing owner or one without health counts as not alive.
    return Answer(owner != nullptr && owner->GetDamageable() != nullptr && owner->GetDamageable()->IsAlive());
}

TaskStatus IsPlayerInAttackDistanceConditional::OnUpdate() {
    return Answer(Data().InAttackDistance);
}

void IsPlayerWithin::Describe(Fields<IsPlayerWithin>& fields) {
    fields.Inherit<EnemyConditional>();
    fields.Add("distanceToCheck", &IsPlayerWithin::_distanceToCheck);
}

TaskStatus IsPlayerWithin::OnUpdate() {
    float distance = Data().Distance;
    // The stored distance is used only when the player data is set. Otherwise the distance is
    // measured from the owner to the player, and the test fails if either is absent.
    if (!Data().IsSet) {
        const Enemy* owner = OwnerEnemy();
        if (owner == nullptr || !PlayerLink::Exists()) {
            return TaskStatus::Failure;
        }
        distance = glm::distance(owner->GetTransform().Position(), PlayerLink::Position());
    }
    // The limit itself counts as within: a distance of exactly 1 passes a check for 1.
    return Answer(distance <= _distanceToCheck.Value());
}

void IsWithinDistance::Describe(Fields<IsWithinDistance>& fields) {
    fields.Inherit<EnemyAction>();
    fields.Add("position", &IsWithinDistance::_position);
    fields.Add("distance", &IsWithinDistance::_distance);
}

TaskStatus IsWithinDistance::OnUpdate() {
    return Answer(glm::distance(GetTransform().Position(), _position.Value()) <= _distance.Value());
}

void TestAttackCollisionCheck::Describe(Fields<TestAttackCollisionCheck>& fields) {
    fields.Inherit<EnemyConditional>();
    fields.Add("setValue", &TestAttackCollisionCheck::_setValue);
    fields.Add("toCompare", &TestAttackCollisionCheck::_toCompare);
}

TaskStatus TestAttackCollisionCheck::OnUpdate() {
    return Answer(_setValue.Value() == _toCompare);
}

TaskStatus WaitForEnemyBusyEnd::OnUpdate() {
    const Enemy* owner = OwnerEnemy();
    // Without an owner there is nothing to wait for, so the task succeeds instead of holding the
    // tree in Running.
    return owner == nullptr || owner->BusyTime() <= 0 ? TaskStatus::Success : TaskStatus::Running;
}

void DidJustReceiveDamage::OnAwake() {
    EnemyConditional::OnAwake();
    if (Enemy* owner = OwnerEnemy()) {
        if (Damageable* health = owner->GetDamageable()) {
            // The listener only raises a flag, which stays up until OnUpdate reads it. Several
            // hits between two updates therefore give a single success.
            health->Damaged.Add(owner, [this](Damageable&, float) { _didReceiveDamage = true; });
        }
    }
}

TaskStatus DidJustReceiveDamage::OnUpdate() {
    const bool hit = _didReceiveDamage;
    // Reading uses up the flag, so the next update fails unless another hit has arrived.
    _didReceiveDamage = false;
    return Answer(hit);
}

void EnemyRandomProbability::Describe(Fields<EnemyRandomProbability>& fields) {
    fields.Inherit<EnemyConditional>();
    fields.Add("successProbability", &EnemyRandomProbability::_successProbability);
    fields.Add("statChanceModifier", &EnemyRandomProbability::_statChanceModifier);
    fields.Add("maxNegativeResults", &EnemyRandomProbability::_maxNegativeResults);
}

TaskStatus EnemyRandomProbability::OnUpdate() {
    const float probability = _successProbability.Value();
    // A chance of zero or less fails before the streak is looked at, so the guaranteed success
    // below can't turn a disabled chance into a hit, and the count stays as it was.
    if (probability <= 0) {
        return TaskStatus::Failure;
    }
    const int maxNegative = _maxNegativeResults.Value();
    // With a maximum of 3, three failed rolls in a row make the fourth update succeed without
    // rolling, and the count starts again. A maximum of 0 switches this guarantee off.
    if (maxNegative != 0 && _negativeResultCount >= maxNegative) {
        _negativeResultCount = 0;
        return TaskStatus::Success;
    }
    const Enemy* owner = OwnerEnemy();
    // The stat scales the base chance afresh on each roll, so stat changes during the fight take
    // effect. Without an owner the plain chance is used.
    const float scaled =
        owner != nullptr ? owner->StatController().GetModifiedValue(probability, _statChanceModifier) : probability;
    if (scaled > SharedRandom().Value()) {
        _negativeResultCount = 0;
        return TaskStatus::Success;
    }
    ++_negativeResultCount;
    return TaskStatus::Failure;
}

void CheckForLineOfFire::Describe(Fields<CheckForLineOfFire>& fields) {
    fields.Inherit<EnemyConditional>();
    fields.Add("checkCollision", &CheckForLineOfFire::_checkCollision);
    fields.Add("collisionLayers", &CheckForLineOfFire::_collisionLayers);
    fields.Add("attackData", &CheckForLineOfFire::_attackData);
}

void CheckForLineOfFire::OnAwake() {
    EnemyConditional::OnAwake();
    // Leaving here means an unchecked line of fire needs neither a collider nor attack data.
    if (_checkCollision == CollisionCheckType::None) {
        return;
    }
    if (Enemy* owner = OwnerEnemy()) {
        if (const CapsuleCollider* capsule = owner->GetCollider()) {
            _selfColliderRadius = capsule->Radius();
            _selfColliderHeight = capsule->Height();
        }
    }
    if (_checkCollision == CollisionCheckType::ProjectileCollider) {
        float largest = 0;
        bool anyFireStep = false;
        if (_attackData) {
            for (const auto& step : _attackData->Logic()) {
                if (const auto fire = step != nullptr ? step->AsFireStep() : std::nullopt) {
                    // The widest shot decides the sweep: fire steps with radii 0.2 and 0.5 give
                    // 0.5, so a path found free has room for each of them.
                    largest = std::max(largest, fire->projectileRadius);
                    anyFireStep = true;
                }
            }
        }
        // The flag is kept apart from the radius so that a fire step of radius 0 is accepted,
        // while an attack with no fire step at all throws.
        if (!anyFireStep) {
            throw std::invalid_argument("A projectile line-of-fire check needs an attack with a fire step");
        }
        _projectileColliderSize = largest;
    }
}

TaskStatus CheckForLineOfFire::OnUpdate() {
    // With no check chosen the answer is success even when the player is out of attack distance,
    // because this comes before the distance test.
    if (_checkCollision == CollisionCheckType::None) {
        return TaskStatus::Success;
    }
    const EnemyData& data = Data();
    if (!data.InAttackDistance) {
        return TaskStatus::Failure;
    }
    const Vec3 direction = Normalized(data.DeltaFromPlayer);
    // At a distance of 10 the sweep covers 8, so an obstacle in the last 2 goes unnoticed.
    const float length = SweptShare * data.Distance;
    const int layers = static_cast<int>(_collisionLayers.Value());
    RaycastHit hit;
    if (_checkCollision == CollisionCheckType::ProjectileCollider) {
        // A hit means something on the chosen layers is in the way, hence the negation; what was
        // hit doesn't matter.
        return Answer(!Physics::SphereCast(data.Position, _projectileColliderSize, direction, hit, length, layers));
    }
    const Vec3 up = axis::Up * _selfColliderHeight;
    return Answer(!Physics::CapsuleCast(data.Position + up, data.Position - up, _selfColliderRadius, direction, hit,
                                        length, layers));
}

void ShouldFlowFieldAgentAttack::Describe(Fields<ShouldFlowFieldAgentAttack>& fields) {
    fields.Inherit<EnemyConditional>();
}

void ShouldFlowFieldAgentAttack::OnAwake() {
    EnemyConditional::OnAwake();
    Enemy* owner = OwnerEnemy();
    FlowFieldAgent* agent = owner != nullptr ? owner->GetSceneObject().GetComponent<FlowFieldAgent>() : nullptr;
    if (agent == nullptr) {
        Log::Error("No flow field agent found on unit! ({})",
                   owner != nullptr ? owner->GetSceneObject().Name() : GetSceneObject().Name());
        SetDisabled(true);
        return;
    }
    _agent = *agent;
}

TaskStatus ShouldFlowFieldAgentAttack::OnUpdate() {
    // The reference is tested on each update, and an empty one gives failure.
    return _agent && _agent->ShouldAttack() ? TaskStatus::Success : TaskStatus::Failure;
}

}  // namespace rotfang
