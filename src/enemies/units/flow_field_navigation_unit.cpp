/*
 * Moves the unit in the direction that the flow-field agent on the same object currently gives,
 * asked anew at each movement step.
 */
#include "enemies/units/flow_field_navigation_unit.hpp"

#include "base_building/flow_field/flow_field_agent.hpp"
#include "combat/units/base_unit.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/scene_object.hpp"

namespace rotfang {

void FlowFieldNavigationUnit::Describe(Fields<FlowFieldNavigationUnit>& fields) {
    fields.Inherit<NavigationUnit>();
}

void FlowFieldNavigationUnit::AwakeInternal() {
    _agent = GetSceneObject().GetComponent<FlowFieldAgent>();
    // Only logged: HandleMovementInternal checks for the agent too, so without one the unit just
    // isn't moved.
    if (!_agent) {
        Log::Error("{} walks a flow field without a flow-field agent", GetSceneObject().Name());
    }
}

void FlowFieldNavigationUnit::HandleMovementInternal() {
    if (BaseUnit* unit = Unit(); unit != nullptr && _agent) {
        unit->Move(_agent->CurrentDirection());
    }
}

}  // namespace rotfang
