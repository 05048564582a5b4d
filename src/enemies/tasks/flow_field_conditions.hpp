#pragma once

#include "enemies/core/enemy_task.hpp"
#include "engine/core/ref.hpp"

namespace rotfang {

class FlowFieldAgent;

/// Whether the owner's way across the base leads through a building, which it should then attack.
/// Without a flow-field agent on the owner the test logs an error and is passed over.
class ShouldFlowFieldAgentAttack : public EnemyConditional {
public:
    static void Describe(Fields<ShouldFlowFieldAgentAttack>& fields) { fields.Inherit<EnemyConditional>(); }

    void OnAwake() override;
    TaskStatus OnUpdate() override;

private:
    Ref<FlowFieldAgent> _agent;
};

}  // namespace rotfang
