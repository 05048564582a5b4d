#include "base_building/flow_field/flow_field_agent.hpp"

#include "base_building/flow_field/flow_field_pathfinder.hpp"
#include "combat/units/base_unit.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/scene_object.hpp"

namespace rotfang {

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
