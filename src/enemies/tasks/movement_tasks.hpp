#pragma once

#include "enemies/core/enemy_task.hpp"
#include "enemies/core/logic_yielder.hpp"
#include "engine/core/event.hpp"
#include "engine/physics/collision.hpp"
#include "engine/scene/component.hpp"

#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace rotfang {

/// A point of a room that enemies walk between.
class AIMovementWaypoint : public Component {
public:
    static void Describe(Fields<AIMovementWaypoint>& /*fields*/) {}
};

/// One tick of movement input in a direction.
class MoveToDirection : public EnemyAction {
public:
    static void Describe(Fields<MoveToDirection>& fields);
    TaskStatus OnUpdate() override;

    SharedVector3 _direction;
};

/// Sets a random direction on the ground plane.
class SetRandomNormalizedVector : public Action {
public:
    static void Describe(Fields<SetRandomNormalizedVector>& fields);
    TaskStatus OnUpdate() override;

    SharedVector3 _toSet;
};

/// Reflects a movement direction on the owner's latest contact; fails without a new contact.
class ReflectMovementByCollision : public EnemyAction {
public:
    static void Describe(Fields<ReflectMovementByCollision>& fields);
    void OnAwake() override;
    TaskStatus OnUpdate() override;

    SharedVector3 _movementDirection;

private:
    std::optional<Vec3> _contactNormal;
    bool _hasContact = false;
};

/// One step of turning toward the player, from the body or from the muzzle.
class RotateTowardsPlayer : public EnemyAction {
public:
    static void Describe(Fields<RotateTowardsPlayer>& fields);
    TaskStatus OnUpdate() override;

    bool _calculateFromFiringPoint = false;
};

/// Turns toward the player: at once with a turn of its own, or tick by tick until within a degree.
class LookAtPlayerAction : public EnemyAction {
public:
    static void Describe(Fields<LookAtPlayerAction>& fields);
    void OnAwake() override;
    TaskStatus OnUpdate() override;

    bool _runUntilCompletion = false;
    bool _cachePlayerPosition = false;
    SharedFloat _offsetAngles = 0;
    SharedFloat _maxLookTime = 0;

private:
    Vec3 TargetDirection() const;
    Routine Look();

    std::unique_ptr<LogicYielder> _logic;
};

/// Walks to the room's waypoints in a shuffled order, every one before any again.
class MoveToMovementWaypoint : public EnemyAction {
public:
    static void Describe(Fields<MoveToMovementWaypoint>& fields);
    void OnAwake() override;
    TaskStatus OnUpdate() override;

    static constexpr float ArrivalDistance = 0.1f;

private:
    Routine Walk();

    std::unique_ptr<LogicYielder> _logicYielder;
    std::vector<Ref<AIMovementWaypoint>> _waypoints;
    std::deque<Ref<AIMovementWaypoint>> _waypointQueue;
};

/// Walks in a random direction for a random time, bouncing off walls and picking a new way when stuck.
class WanderAction : public EnemyAction {
public:
    static void Describe(Fields<WanderAction>& fields);
    void OnAwake() override;
    TaskStatus OnUpdate() override;
    void OnEnd() override;

    SharedFloat _minWanderTime = 1;
    SharedFloat _maxWanderTime = 3;
    SharedBool _bounceOffWalls = true;
    SharedBool _finishRotationBeforeMoving = false;
    SharedBool _checkForMovementAmount = true;

private:
    Routine Wander();
    Routine Turn();
    void OnWall(const Collision& collision);
    void StopListening();

    std::unique_ptr<LogicYielder> _logicYielder;
    Vec3 _movementDirection{0, 0, 1};
    bool _isBusyRotating = false;
    ListenerId _wallListener = 0;
};

/// Rises out of reach and comes back down; the body is untouchable meanwhile, and whole again whenever
/// the task ends.
class FlyUpAction : public EnemyAction {
public:
    static void Describe(Fields<FlyUpAction>& fields);
    void OnAwake() override;
    TaskStatus OnUpdate() override;
    void OnEnd() override;

    SharedFloat _flightDuration = 0;
    SharedFloat _animationTime = 1;
    float _animationAmount = 30;

private:
    Routine Fly();
    void Land();

    std::unique_ptr<LogicYielder> _logic;
    bool _inFlight = false;
    Vec3 _modelStart{0};
};

}  // namespace rotfang
