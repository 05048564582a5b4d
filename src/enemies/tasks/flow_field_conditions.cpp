/*
 * Asks the owner's flow-field agent whether to attack: OnAwake looks the agent up once and keeps a
 * reference, and OnUpdate turns its ShouldAttack answer into success or failure.
 */
#include "enemies/tasks/flow_field_conditions.hpp"

#include "base_building/flow_field/flow_field_agent.hpp"
#include "enemies/units/enemy.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/scene_object.hpp"

namespace rotfang {

void ShouldFlowFieldAgentAttack::OnAwake() {
    EnemyConditional::OnAwake();
    Enemy* owner = OwnerEnemy();
    _agent = owner != nullptr ? owner->GetComponent<FlowFieldAgent>() : nullptr;
    if (!_agent) {
        Log::Error("No flow field agent found on unit! ({})", GetSceneObject().Name());
        SetDisabled(true);
    }
}

TaskStatus ShouldFlowFieldAgentAttack::OnUpdate() {
    const FlowFieldAgent* agent = _agent.Get();
    // An empty reference gives failure, so the agent is never called through null.
    return agent != nullptr && agent->ShouldAttack() ? TaskStatus::Success : TaskStatus::Failure;
}

}  // namespace rotfang
