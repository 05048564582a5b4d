/*
 * Steers an enemy from a behaviour tree: plain movement, turning toward the player, walking
 * between waypoints, wandering and flying up. Short actions do their work in a single OnUpdate and
 * report a status at once. Longer ones are coroutines: OnAwake wraps the routine in a
 * LogicYielder, OnUpdate ticks it, and the routine hands back control at each co_yield, so OnAwake
 * has to run before the first OnUpdate. Reflecting and wandering also listen to the owner's
 * Collided event, whose handlers only change fields that a later update reads.
 */
#include "enemies/tasks/movement_tasks.hpp"

#include "combat/health/damageable.hpp"
#include "enemies/actions/action_data.hpp"
#include "enemies/core/enemy_random.hpp"
#include "enemies/core/player_link.hpp"
#include "enemies/units/enemy.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "toolkit/tweens/fast_tween.hpp"

namespace rotfang {

namespace {
// Turning loops stop inside this margin, because a rotation done in steps may never match its
// target exactly.
constexpr float FacingToleranceDegrees = 1;

// Swings the direction around the up axis by a random angle to either side: a maximum of 15 gives
// between -15 and 15 degrees. Zero or less returns the direction as it is and draws nothing from
// the shared random generator.
Vec3 Turned(Vec3 direction, float maxOffsetDegrees) {
    if (maxOffsetDegrees <= 0) {
        return direction;
    }
    return AngleAxis(SharedRandom().Range(-maxOffsetDegrees, maxOffsetDegrees), axis::Up) * direction;
}
}  // namespace

void MoveToDirection::Describe(Fields<MoveToDirection>& fields) {
    fields.Inherit<EnemyAction>();
    fields.Add("direction", &MoveToDirection::_direction);
}

// Answers Success even without an owner, so a sequence is not broken by a missing enemy.
TaskStatus MoveToDirection::OnUpdate() {
    if (Enemy* owner = OwnerEnemy()) {
        owner->Move(_direction.Value());
    }
    return TaskStatus::Success;
}

void SetRandomNormalizedVector::Describe(Fields<SetRandomNormalizedVector>& fields) {
    fields.Inherit<Task>();
    fields.Add("toSet", &SetRandomNormalizedVector::_toSet);
}

TaskStatus SetRandomNormalizedVector::OnUpdate() {
    _toSet = RandomHorizontalDirection();
    return TaskStatus::Success;
}

void ReflectMovementByCollision::Describe(Fields<ReflectMovementByCollision>& fields) {
    fields.Inherit<EnemyAction>();
    fields.Add("movementDirection", &ReflectMovementByCollision::_movementDirection);
}

// The handler only records the contact and leaves the reflecting to OnUpdate. A later collision
// replaces an earlier one that was not yet used, and one without contact points clears the normal,
// so the next update fails.
void ReflectMovementByCollision::OnAwake() {
    EnemyAction::OnAwake();
    if (Enemy* owner = OwnerEnemy()) {
        owner->Collided.Add(owner, [this](const Collision& collision) {
            _hasContact = true;
            _contactNormal.reset();
            if (!collision.contacts.empty()) {
                _contactNormal = collision.contacts.front().normal;
            }
        });
    }
}

TaskStatus ReflectMovementByCollision::OnUpdate() {
    if (!_hasContact || !_contactNormal.has_value()) {
        return TaskStatus::Failure;
    }
    // Mirrors the direction on the surface: (0.6, 0, 0.8) against a wall with normal (-1, 0, 0)
    // becomes (-0.6, 0, 0.8). The formula expects a normal of length one.
    _movementDirection = glm::reflect(_movementDirection.Value(), *_contactNormal);
    // The contact is used up here. Otherwise the next update would reflect on the same wall again
    // and turn the movement back into it.
    _hasContact = false;
    _contactNormal.reset();
    return TaskStatus::Success;
}

void RotateTowardsPlayer::Describe(Fields<RotateTowardsPlayer>& fields) {
    fields.Inherit<EnemyAction>();
    fields.Add("calculateFromFiringPoint", &RotateTowardsPlayer::_calculateFromFiringPoint);
}

TaskStatus RotateTowardsPlayer::OnUpdate() {
    Enemy* owner = OwnerEnemy();
    if (owner == nullptr) {
        return TaskStatus::Success;
    }
    const Vec3 player = PlayerLink::Position();
    const Vec3 position = owner->GetTransform().Position();
    if (_calculateFromFiringPoint) {
        const Transform& muzzle = owner->FiringPoint();
        const Vec3 offset = muzzle.Position() - position;
        const Vec3 toPlayer = player - muzzle.Position();
        // Aims from the muzzle only while the player is at least as far from it as the muzzle is
        // from the body. Closer in, a small step of the player would swing the muzzle's aim
        // widely, so the body's own position is used below.
        if (glm::length(toPlayer) >= glm::length(offset)) {
            // Takes off the difference between where the muzzle and the body point. Once the
            // muzzle points straight at the player, the result equals the body's own forward and
            // no turn is left to make.
            const Vec3 aim = Normalized(toPlayer) - (muzzle.Forward() - owner->GetTransform().Forward());
            owner->RotateTowards(Flat(aim));
            return TaskStatus::Success;
        }
    }
    owner->RotateTowards(Normalized(player - position));
    return TaskStatus::Success;
}

void LookAtPlayerAction::Describe(Fields<LookAtPlayerAction>& fields) {
    fields.Inherit<EnemyAction>();
    fields.Add("runUntilCompletion", &LookAtPlayerAction::_runUntilCompletion);
    fields.Add("cachePlayerPosition", &LookAtPlayerAction::_cachePlayerPosition);
    fields.Add("offsetAngles", &LookAtPlayerAction::_offsetAngles);
    fields.Add("maxLookTime", &LookAtPlayerAction::_maxLookTime);
}

void LookAtPlayerAction::OnAwake() {
    EnemyAction::OnAwake();
    _logic = std::make_unique<LogicYielder>([this] { return Look(); });
}

// Needs a living owner, since the pointer is used unchecked; OnUpdate tests it before it ticks the
// routine that calls this.
Vec3 LookAtPlayerAction::TargetDirection() const {
    const Enemy* owner = OwnerEnemy();
    return Normalized(Flat(PlayerLink::Position() - owner->GetTransform().Position()));
}

TaskStatus LookAtPlayerAction::OnUpdate() {
    Enemy* owner = OwnerEnemy();
    if (owner == nullptr) {
        return TaskStatus::Failure;
    }
    // Without runUntilCompletion the whole look happens in this update, with a new random offset
    // each time, and the routine is never ticked.
    if (!_runUntilCompletion) {
        const Vec3 target = Normalized(PlayerLink::Position() - owner->GetTransform().Position());
        owner->LookAtDirection(Turned(Flat(target), _offsetAngles.Value()));
        return TaskStatus::Success;
    }
    return _logic->Tick(true);
}

// Turns a step per frame until the body faces the target within the tolerance or the time limit
// runs out. Both ways the routine simply ends, so the tree cannot tell a timeout from a finished
// turn.
Routine LookAtPlayerAction::Look() {
    Enemy* owner = OwnerEnemy();
    Vec3 target = Turned(TargetDirection(), _offsetAngles.Value());
    // A limit of zero or less becomes -1, which the test in the loop reads as no limit. A limit of
    // 0.25 with frames of 0.1 seconds counts 0.15, 0.05, -0.05 and ends after the third frame.
    float remaining = _maxLookTime.Value() > 0 ? _maxLookTime.Value() : -1.0f;
    while (AngleBetween(owner->GetTransform().Forward(), target) > FacingToleranceDegrees) {
        owner->RotateTowards(target);
        co_yield NextFrame{};
        if (remaining > 0) {
            remaining -= GameTime().DeltaTime();
            if (remaining <= 0) {
                co_return;
            }
        }
        // With a cached position the target from the start is kept, so the player can step out of
        // the aim.
        if (!_cachePlayerPosition) {
            target = TargetDirection();
        }
    }
}

void MoveToMovementWaypoint::Describe(Fields<MoveToMovementWaypoint>& fields) {
    fields.Inherit<EnemyAction>();
}

void MoveToMovementWaypoint::OnAwake() {
    EnemyAction::OnAwake();
    _waypoints.clear();
    if (Scene* scene = GetSceneObject().GetScene()) {
        for (AIMovementWaypoint* waypoint : scene->FindAll<AIMovementWaypoint>()) {
            _waypoints.emplace_back(waypoint);
        }
    }
    // Leaves the yielder unset, which is how OnUpdate knows that it has to fail.
    if (_waypoints.empty()) {
        Log::Error("Failed to find any AI waypoints!");
        return;
    }
    _logicYielder = std::make_unique<LogicYielder>([this] { return Walk(); });
}

TaskStatus MoveToMovementWaypoint::OnUpdate() {
    // Without waypoints there is nowhere to walk to.
    return _logicYielder != nullptr ? _logicYielder->Tick(true) : TaskStatus::Failure;
}

// Each run walks to one waypoint. The queue is refilled only when empty: with three waypoints,
// runs one to three take each once and the fourth shuffles anew. It relies on a non-empty waypoint
// list, as OnAwake creates the yielder only then.
Routine MoveToMovementWaypoint::Walk() {
    if (_waypointQueue.empty()) {
        for (const int index : action_data_detail::ShuffledIndices(static_cast<int>(_waypoints.size()))) {
            _waypointQueue.push_back(_waypoints[static_cast<size_t>(index)]);
        }
    }
    const Ref<AIMovementWaypoint> next = _waypointQueue.front();
    _waypointQueue.pop_front();
    // The waypoint is gone. It has already left the queue, so the next run goes on with another
    // one.
    if (!next) {
        co_return;
    }
    const Vec3 target = next->GetTransform().Position();
    Enemy* owner = OwnerEnemy();
    // The direction is worked out anew each frame, so a push off the path corrects itself.
    // Stopping short of the target also avoids normalizing a vector of zero length.
    while (owner != nullptr && glm::distance(owner->GetTransform().Position(), target) > ArrivalDistance) {
        owner->Move(Normalized(target - owner->GetTransform().Position()));
        co_yield NextFrame{};
        // Fetched again after each pause, because the enemy may have disappeared while the routine
        // was suspended.
        owner = OwnerEnemy();
    }
}

void WanderAction::Describe(Fields<WanderAction>& fields) {
    fields.Inherit<EnemyAction>();
    fields.Add("minWanderTime", &WanderAction::_minWanderTime);
    fields.Add("maxWanderTime", &WanderAction::_maxWanderTime);
    fields.Add("bounceOffWalls", &WanderAction::_bounceOffWalls);
    fields.Add("finishRotationBeforeMoving", &WanderAction::_finishRotationBeforeMoving);
    fields.Add("checkForMovementAmount", &WanderAction::_checkForMovementAmount);
}

void WanderAction::OnAwake() {
    EnemyAction::OnAwake();
    _logicYielder = std::make_unique<LogicYielder>([this] { return Wander(); });
}

// The routine uses the owner unchecked at its start, so a missing one has to be caught here.
TaskStatus WanderAction::OnUpdate() {
    if (OwnerEnemy() == nullptr) {
        return TaskStatus::Failure;
    }
    return _logicYielder->Tick(true);
}

void WanderAction::OnEnd() {
    // An interrupted wander resumes where it stopped, but hears walls only while it runs.
    StopListening();
}

// An id of 0 means that no listener is registered, which makes repeated calls harmless. The id is
// cleared even when the owner is gone.
void WanderAction::StopListening() {
    if (_wallListener != 0) {
        if (Enemy* owner = OwnerEnemy()) {
            owner->Collided.Remove(_wallListener);
        }
        _wallListener = 0;
    }
}

// Runs from the collision event, and the routine picks up the new direction at its next step.
// During a turn the enemy settles for the way it faces now, which ends the turn; otherwise it
// bounces off the first contact.
void WanderAction::OnWall(const Collision& collision) {
    if (collision.contacts.empty()) {
        return;
    }
    Enemy* owner = OwnerEnemy();
    if (_isBusyRotating && owner != nullptr) {
        _movementDirection = Flat(owner->GetTransform().Forward());
    } else {
        _movementDirection = Flat(glm::reflect(_movementDirection, collision.contacts.front().normal));
    }
}

// Reads the movement direction anew each frame, so a wall hit during the turn changes the goal.
// The busy flag is set only while there is still an angle to close, and OnWall depends on it.
Routine WanderAction::Turn() {
    Enemy* owner = OwnerEnemy();
    while (owner != nullptr &&
           AngleBetween(owner->GetTransform().Forward(), _movementDirection) > FacingToleranceDegrees) {
        _isBusyRotating = true;
        owner->RotateTowards(_movementDirection);
        co_yield NextFrame{};
        owner = OwnerEnemy();
    }
    _isBusyRotating = false;
}

Routine WanderAction::Wander() {
    Enemy* owner = OwnerEnemy();
    // Registers only when no listener is active. Two of them would reflect each hit twice, and the
    // second reflection would undo the first.
    if (_bounceOffWalls.Value() && _wallListener == 0) {
        _wallListener = owner->Collided.Add(owner, [this](const Collision& collision) { OnWall(collision); });
    }
    _movementDirection = RandomHorizontalDirection();
    // The drawn time is multiplied by the movement speed modifier: a draw of 2 seconds with a
    // modifier of 1.5 wanders for 3.
    float timeLeft = SharedRandom().Range(_minWanderTime.Value(), _maxWanderTime.Value()) *
                     owner->StatController().GetStatModifier(StatType::MovementSpeed);
    if (_finishRotationBeforeMoving.Value()) {
        co_yield Turn();
    }
    while (true) {
        owner = OwnerEnemy();
        if (owner == nullptr) {
            co_return;
        }
        // Movement has to be zeroed here, or the last input could carry on after the task is done.
        if (timeLeft <= 0) {
            owner->Move(Vec3{0});
            StopListening();
            co_return;
        }
        // Turning is not charged to the wander time, which goes down only in frames that move.
        if (_finishRotationBeforeMoving.Value()) {
            co_yield Turn();
        }
        // Taken before the move and compared after the pause, when the movement has had a frame to
        // take effect.
        const Vec3 before = owner->GetTransform().Position();
        owner->Move(_movementDirection);
        timeLeft -= GameTime().DeltaTime();
        co_yield NextFrame{};
        owner = OwnerEnemy();
        if (owner != nullptr && _checkForMovementAmount.Value()) {
            const float moved = glm::distance(owner->GetTransform().Position(), before);
            // Counts as stuck below a tenth of the expected distance: at speed 5 and a frame of
            // 0.02 seconds, 0.1 is expected and less than 0.01 picks a new random direction.
            if (moved < owner->MovementSpeed() * GameTime().DeltaTime() * 0.1f) {
                _movementDirection = RandomHorizontalDirection();
            }
        }
    }
}

void FlyUpAction::Describe(Fields<FlyUpAction>& fields) {
    fields.Inherit<EnemyAction>();
    fields.Add("flightDuration", &FlyUpAction::_flightDuration);
    fields.Add("animationTime", &FlyUpAction::_animationTime);
    fields.Add("animationAmount", &FlyUpAction::_animationAmount);
}

void FlyUpAction::OnAwake() {
    EnemyAction::OnAwake();
    _logic = std::make_unique<LogicYielder>([this] { return Fly(); });
}

TaskStatus FlyUpAction::OnUpdate() {
    if (OwnerEnemy() == nullptr) {
        return TaskStatus::Failure;
    }
    return _logic->Tick(true);
}

// Switches off the colliders and physics, moves the animator's transform up, waits, and brings it
// down again. The flight takes twice the animation time plus the flight duration, so about two
// seconds with the defaults of 1 and 0. OnUpdate has checked the owner before this starts.
Routine FlyUpAction::Fly() {
    Enemy* owner = OwnerEnemy();
    owner->DisableColliders();
    if (Rigidbody* body = owner->GetRigidbody()) {
        body->SetDetectionMode(CollisionDetectionMode::Discrete);
        body->SetKinematic(true);
    }
    // Tells OnEnd that there is something to restore; Land clears it.
    _inFlight = true;
    Transform& model = owner->UnitAnimator().GetTransform();
    _modelStart = model.Position();
    const Vec3 high = _modelStart + axis::Up * _animationAmount;
    // The tween callback holds a Ref and not the raw pointer, so a step that comes after the enemy
    // is destroyed does nothing.
    Ref<Enemy> flyer(owner);
    const auto place = [flyer](Vec3 position) {
        if (Enemy* live = flyer.Get()) {
            live->UnitAnimator().GetTransform().SetPosition(position);
        }
    };
    co_yield FastTween::Tween(_modelStart, high, _animationTime.Value(), place);
    co_yield Seconds{_flightDuration.Value()};
    co_yield FastTween::Tween(high, _modelStart, _animationTime.Value(), place);
    Land();
}

// After a full flight Land has already cleared the flag, so nothing is left to do here.
void FlyUpAction::OnEnd() {
    if (!_inFlight) {
        return;
    }
    // Cut short in the air: come down at once, or the room could never be cleared of this enemy.
    _logic->Abandon();
    if (Enemy* owner = OwnerEnemy()) {
        owner->UnitAnimator().GetTransform().SetPosition(_modelStart);
    }
    Land();
}

// Shared by the normal landing and the early end. The flag is cleared before the checks, so that a
// dead enemy does not stay marked as flying. An owner without a Damageable is treated like a dead
// one.
void FlyUpAction::Land() {
    _inFlight = false;
    Enemy* owner = OwnerEnemy();
    // A dead body keeps the colliders its death switched off.
    if (owner == nullptr || owner->GetDamageable() == nullptr || !owner->GetDamageable()->IsAlive()) {
        return;
    }
    owner->EnableColliders();
    if (Rigidbody* body = owner->GetRigidbody()) {
        body->SetKinematic(false);
        body->SetDetectionMode(CollisionDetectionMode::Continuous);
    }
}

}  // namespace rotfang
