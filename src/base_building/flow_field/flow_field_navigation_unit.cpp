/*
 * Passes the agent's eased direction to the unit on each movement step, without the giving way of
 * SteeringDirection; lacking an agent or a unit, it does nothing.
 */
#include "base_building/flow_field/flow_field_navigation_unit.hpp"

#include "base_building/flow_field/flow_field_agent.hpp"
#include "combat/units/base_unit.hpp"
#include "engine/scene/scene_object.hpp"

namespace rotfang {

void FlowFieldNavigationUnit::AwakeInternal() {
    _flowFieldAgent = GetComponent<FlowFieldAgent>();
}

void FlowFieldNavigationUnit::HandleMovementInternal() {
    const FlowFieldAgent* agent = _flowFieldAgent.Get();
    if (agent != nullptr && Unit() != nullptr) {
        Unit()->Move(agent->CurrentDirection());
    }
}

}  // namespace rotfang
