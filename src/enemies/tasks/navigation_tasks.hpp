#pragma once

#include "enemies/core/enemy_task.hpp"

namespace rotfang {

/// Walks the owner along its flow field; the flow-field navigation takes its way from its agent.
class NavigateOnFlowField : public EnemyAction {
public:
    static void Describe(Fields<NavigateOnFlowField>& fields) { fields.Inherit<EnemyAction>(); }
    TaskStatus OnUpdate() override;
};

/// Sends the owner's navigation toward a point.
class NavigateTo : public EnemyAction {
public:
    static void Describe(Fields<NavigateTo>& fields);
    TaskStatus OnUpdate() override;

    SharedVector3 _target;
};

/// Sends the owner's navigation toward the player, asking for a new path at most that often.
class NavigateToPlayer : public EnemyAction {
public:
    static void Describe(Fields<NavigateToPlayer>& fields);
    TaskStatus OnUpdate() override;

    float _minTimeToRecalculatePath = 0.15f;

private:
    double _nextPathRecalculationTime = 0;
};

class NavigationUnitStopMoving : public EnemyAction {
public:
    static void Describe(Fields<NavigationUnitStopMoving>& fields) { fields.Inherit<EnemyAction>(); }
    TaskStatus OnUpdate() override;
};

}  // namespace rotfang
