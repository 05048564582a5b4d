#include "enemies/enemy_types.hpp"

#include "enemies/actions/action_data.hpp"
#include "enemies/decorative/decorative_zombies.hpp"
#include "enemies/tasks/condition_tasks.hpp"
#include "enemies/tasks/flow_field_conditions.hpp"
#include "enemies/tasks/movement_tasks.hpp"
#include "enemies/tasks/navigation_tasks.hpp"
#include "enemies/tasks/timing_tasks.hpp"
#include "enemies/tasks/warning_tasks.hpp"
#include "enemies/units/enemy.hpp"
#include "engine/scene/component_types.hpp"
#include "missions/enemies/room_enemy_controller.hpp"

namespace rotfang {

void RegisterEnemyTypes(TypeRegistry& types) {
    RegisterComponent<Enemy>(types, "Enemy");
    RegisterComponent<AIMovementWaypoint>(types, "AIMovementWaypoint");
    RegisterComponent<ScriptedZombie>(types, "ScriptedZombie");
    RegisterComponent<ZombieIdleAnimation>(types, "ZombieIdleAnimation");
    RegisterComponent<EnemyAimIndicator>(types, "EnemyAimIndicator");
    // Every enemy enters the room through its registry, which lives with the missions.
    RegisterComponent<RoomEnemyController>(types, "RoomEnemyController");

    types.Register<FireData, Object>("FireData");

    types.Register<CalculatePlayerStateAction, Task>("CalculatePlayerStateAction");
    types.Register<AttackAction, Task>("AttackAction");
    types.Register<EnemyRandomAction, Task>("EnemyRandomAction");
    types.Register<RandomNodePicker, Task>("RandomNodePicker");

    types.Register<NavigateOnFlowField, Task>("NavigateOnFlowField");
    types.Register<NavigateTo, Task>("NavigateTo");
    types.Register<NavigateToPlayer, Task>("NavigateToPlayer");
    types.Register<NavigationUnitStopMoving, Task>("NavigationUnitStopMoving");
    types.Register<MoveToDirection, Task>("MoveToDirection");
    types.Register<SetRandomNormalizedVector, Task>("SetRandomNormalizedVector");
    types.Register<ReflectMovementByCollision, Task>("ReflectMovementByCollision");
    types.Register<RotateTowardsPlayer, Task>("RotateTowardsPlayer");
    types.Register<LookAtPlayerAction, Task>("LookAtPlayerAction");
    types.Register<LookAtRoom, Task>("LookAtRoom");
    types.Register<MoveToMovementWaypoint, Task>("MoveToMovementWaypoint");
    types.Register<WanderAction, Task>("WanderAction");
    types.Register<FlyUpAction, Task>("FlyUpAction");

    types.Register<DisplayAimLaser, Task>("DisplayAimLaser");
    types.Register<AnimateChargeTrajectoryAction, Task>("AnimateChargeTrajectoryAction");
    types.Register<TimeIndicationFlashRenderersAction, Task>("TimeIndicationFlashRenderersAction");
    types.Register<EnemyWait, Task>("EnemyWait");
    types.Register<TestCooldown, Task>("TestCooldown");
    types.Register<LowerDeltaTimeFromVariable, Task>("LowerDeltaTimeFromVariable");
    types.Register<SetEnemyBusyAction, Task>("SetEnemyBusyAction");
    types.Register<SetInvincibleState, Task>("SetInvincibleState");
    types.Register<SetEnemyAnimatorTrigger, Task>("SetEnemyAnimatorTrigger");
    types.Register<PlayEnemyAnimationAction, Task>("PlayEnemyAnimationAction");
    types.Register<ApplyTemporalStatModifier, Task>("ApplyTemporalStatModifier");
    types.Register<ChangeStats, Task>("ChangeStats");
    types.Register<DoForTime, Task>("DoForTime");
    types.Register<DoOncePerTreeExecution, Task>("DoOncePerTreeExecution");

    types.Register<IsEnemyAliveCondition, Task>("IsEnemyAliveCondition");
    types.Register<IsPlayerInAttackDistanceConditional, Task>("IsPlayerInAttackDistanceConditional");
    types.Register<IsPlayerWithin, Task>("IsPlayerWithin");
    types.Register<IsWithinDistance, Task>("IsWithinDistance");
    types.Register<TestAttackCollisionCheck, Task>("TestAttackCollisionCheck");
    types.Register<WaitForEnemyBusyEnd, Task>("WaitForEnemyBusyEnd");
    types.Register<DidJustReceiveDamage, Task>("DidJustReceiveDamage");
    types.Register<EnemyRandomProbability, Task>("EnemyRandomProbability");
    types.Register<CheckForLineOfFire, Task>("CheckForLineOfFire");
    types.Register<ShouldFlowFieldAgentAttack, Task>("ShouldFlowFieldAgentAttack");
}

}  // namespace rotfang
