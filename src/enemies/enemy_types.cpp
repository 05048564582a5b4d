/*
 * Fills a type registry with the enemy components, action data, target position pickers and
 * behaviour tree tasks, each under a string that matches its class name. One function does all of
 * it: it keeps no state and only writes to the registry it is handed. Components go in through
 * RegisterComponent; the other types go through Register, which also names the base they are filed
 * under. The string is separate from the type argument, so renaming a class leaves the authored
 * name as it was, and changing a string changes the name that content has to use.
 */
#include "enemies/enemy_types.hpp"

#include "enemies/actions/action_data.hpp"
#include "enemies/actions/attack_steps.hpp"
#include "enemies/actions/fire_steps.hpp"
#include "enemies/actions/movement_steps.hpp"
#include "enemies/decorative/decorative_zombies.hpp"
#include "enemies/special/cover.hpp"
#include "enemies/special/loot_zombie.hpp"
#include "enemies/special/special_enemies.hpp"
#include "enemies/special/trail_drop_unit.hpp"
#include "enemies/tasks/condition_tasks.hpp"
#include "enemies/tasks/movement_tasks.hpp"
#include "enemies/tasks/navigation_tasks.hpp"
#include "enemies/tasks/timing_tasks.hpp"
#include "enemies/tasks/warning_tasks.hpp"
#include "enemies/units/enemy.hpp"
#include "engine/scene/component_types.hpp"
#include "missions/enemies/room_enemy_controller.hpp"

namespace rotfang {

void RegisterEnemyTypes(TypeRegistry& types) {
    // ExplodingEnemy takes over the fields of Enemy in its Describe, yet it has a name of its own
    // here. An authored ExplodingEnemy can therefore set the base fields together with its
    // explosion fields, without a separate Enemy entry beside it.
    RegisterComponent<Enemy>(types, "Enemy");
    RegisterComponent<ExplodingEnemy>(types, "ExplodingEnemy");
    RegisterComponent<ChargingEnemy>(types, "ChargingEnemy");
    RegisterComponent<SummonerZombie>(types, "SummonerZombie");
    RegisterComponent<RangedEnemy>(types, "RangedEnemy");
    RegisterComponent<JumperZombie>(types, "JumperZombie");
    RegisterComponent<TeleportingEnemy>(types, "TeleportingEnemy");
    // Both split components are companions of an Enemy and not kinds of it: they look up the Enemy
    // on their own object and listen for its death. LootZombie in turn looks for the recursive one
    // on the same object.
    RegisterComponent<EnemySplitOnDeath>(types, "EnemySplitOnDeath");
    RegisterComponent<RecursiveEnemySplitOnDeath>(types, "RecursiveEnemySplitOnDeath");
    RegisterComponent<ShieldingZombie>(types, "ShieldingZombie");
    RegisterComponent<LootZombie>(types, "LootZombie");
    // ShieldingZombie creates this one from a template and then searches the new object for it.
    // The name lets that template carry the component; when the search finds none, the shield
    // still works but no line is drawn.
    RegisterComponent<ZombieShieldEffect>(types, "ZombieShieldEffect");
    RegisterComponent<TrailDropUnit>(types, "TrailDropUnit");
    RegisterComponent<TankCommanderTurret>(types, "TankCommanderTurret");
    // CoverWaypointBaker adds this component from code, one for each waypoint it lays. The entry
    // here gives the same type a name for authored objects.
    RegisterComponent<WaypointObjectData>(types, "WaypointObjectData");
    // A bare marker with no fields: its presence on a collider's object is what the cover
    // measuring tests.
    RegisterComponent<WaypointBakeIgnoreColliderObject>(types, "WaypointBakeIgnoreColliderObject");
    RegisterComponent<CoverWaypointBaker>(types, "CoverWaypointBaker");
    RegisterComponent<AIMovementWaypoint>(types, "AIMovementWaypoint");
    // Only the two concrete wanderers get a name. Their common base, DecorativeZombie, declares no
    // Describe and is left out.
    RegisterComponent<ScriptedZombie>(types, "ScriptedZombie");
    RegisterComponent<ZombieIdleAnimation>(types, "ZombieIdleAnimation");
    RegisterComponent<EnemyAimIndicator>(types, "EnemyAimIndicator");
    // Every enemy enters the room through its registry, which lives with the missions.
    RegisterComponent<RoomEnemyController>(types, "RoomEnemyController");

    // Filed directly under Object, unlike the action data that follows, which shares
    // BaseActionData.
    types.Register<FireData, Object>("FireData");

    types.Register<FireProjectileForwardData, BaseActionData>("FireProjectileForwardData");
    types.Register<FireProjectileAnglesFromForwardData, BaseActionData>("FireProjectileAnglesFromForwardData");
    types.Register<FireProjectileAroundData, BaseActionData>("FireProjectileAroundData");
    types.Register<FireProjectileAtPlayerData, BaseActionData>("FireProjectileAtPlayerData");
    types.Register<ChargeActionData, BaseActionData>("ChargeActionData");
    types.Register<JumpData, BaseActionData>("JumpData");
    types.Register<TeleportActionData, BaseActionData>("TeleportActionData");
    types.Register<PhysicalAttackData, BaseActionData>("PhysicalAttackData");
    types.Register<SummonActionData, BaseActionData>("SummonActionData");
    types.Register<SpawnItemActionData, BaseActionData>("SpawnItemActionData");
    // The pickers have a base of their own, so they are a separate family from the actions above
    // although they are listed right after them.
    types.Register<PlayerTargetPositionPicker, BaseTargetPositionPicker>("PlayerTargetPositionPicker");
    types.Register<RandomTargetPositionPicker, BaseTargetPositionPicker>("RandomTargetPositionPicker");
    types.Register<CoverPositionPicker, BaseTargetPositionPicker>("CoverPositionPicker");
    // A tree task, although it stands among the pickers: it derives from EnemyAction and is filed
    // under Task like the blocks below. It writes the position it chose to a shared variable,
    // while CoverPositionPicker belongs to the picker family.
    types.Register<FindOptimalCoverPoint, Task>("FindOptimalCoverPoint");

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
