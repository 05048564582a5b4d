#include "base_building/flow_field/flow_field_agent.hpp"

#include "base_building/flow_field/flow_field_pathfinder.hpp"
#include "combat/units/base_unit.hpp"
#include "combat/units/layers.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"

#include <array>

namespace rotfang {

namespace {

/// How many bodies round an agent it looks at; a crowd deeper than this pushes.
constexpr size_t NeighbourLimit = 8;
/// How near, beyond touching, another body must be to be given way to.
constexpr float GiveWayMargin = 0.1f;
/// How fast, as a share of full speed, an agent that gives way steps aside from one beside it.
constexpr float GiveWay = 0.5f;

}  // namespace

void FlowFieldAgent::Describe(Fields<FlowFieldAgent>& fields) {
    fields.Add("reactionForce", &FlowFieldAgent::_reactionForce);
}

void FlowFieldAgent::Awake() {
    if (FlowFieldPathfinder* pathfinder = FlowFieldPathfinder::Instance()) {
        pathfinder->RegisterAgent(*this);
    }
    if (BaseUnit* unit = GetComponent<BaseUnit>()) {
        _ownerUnit = *unit;
    }
    if (const CapsuleCollider* body = GetComponent<CapsuleCollider>()) {
        _bodyRadius = body->Radius();
        _bodyCentreHeight = body->Center().y;
    }
}

Vec3 FlowFieldAgent::SteeringDirection() const {
    Vec3 direction = _currentDirection;
    if (_bodyRadius <= 0 || glm::dot(direction, direction) < TinyLength) {
        return direction;
    }
    const Vec3 position = GetTransform().Position();
    std::array<Collider*, NeighbourLimit> found{};
    const int count =
        Physics::OverlapSphereNonAlloc(position + axis::Up * _bodyCentreHeight, _bodyRadius * 2 + GiveWayMargin, found,
                                       Masks::AllEnemies, QueryTriggers::Ignore);
    for (int i = 0; i < count; ++i) {
        const FlowFieldAgent* other = found[static_cast<size_t>(i)]->GetSceneObject().GetComponent<FlowFieldAgent>();
        if (other == nullptr || other == this) {
            continue;
        }
        const Vec3 offset = Flat(other->GetTransform().Position() - position);
        const float distance = glm::length(offset);
        if (distance < TinyLength || distance > _bodyRadius + other->_bodyRadius + GiveWayMargin) {
            continue;
        }
        const Vec3 toward = offset / distance;
        if (glm::dot(direction, toward) <= 0) {
            continue;  // beside or behind: no one's way is barred
        }
        if (glm::dot(other->_currentDirection, -toward) > 0 && _arrival < other->_arrival) {
            continue;  // each bars the other's way, and this one came first
        }
        // Stop pushing into it, and step aside from one that is more beside than ahead, so that it has room
        // to go by. One straight ahead is only waited for: stepping back would turn the unit round.
        const float ahead = glm::dot(direction, toward);
        direction -= toward * (ahead + GiveWay * (1 - ahead / glm::length(direction)));
    }
    return direction;
}

void FlowFieldAgent::Update() {
    if (const BaseUnit* unit = _ownerUnit.Get(); unit != nullptr && unit->BusyTime() > 0) {
        return;
    }
    _currentDirection = MoveTowards(_currentDirection, _targetDirection, _reactionForce * GameTime().DeltaTime());
}

void FlowFieldAgent::OnDestroy() {
    if (FlowFieldPathfinder* pathfinder = FlowFieldPathfinder::UnsafeInstance()) {
        pathfinder->UnregisterAgent(*this);
    }
}

void FlowFieldAgent::SetTargetDirection(Vec3 direction) {
    _targetDirection = {direction.x, 0, direction.z};
    _shouldAttack = direction.y > 0;
}

}  // namespace rotfang
