/*
 * Moves background zombies between idle pauses and short walks. Both kinds wait in Update for
 * their next wander time, mark themselves as wandering and start a routine that ends in the shared
 * walk: turn towards the goal, slide there by tween, then clear the mark and draw the next pause.
 * One kind follows a fixed path from its starting place, the other strolls to random nearby
 * points.
 */
#include "enemies/decorative/decorative_zombies.hpp"

#include "enemies/core/enemy_random.hpp"
#include "engine/animation/animator.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/scene_object.hpp"
#include "toolkit/tweens/fast_tween.hpp"

#include <numbers>

namespace rotfang {

namespace {
/// How closely a strolling zombie faces its goal before it walks: the distance of the two unit vectors.
constexpr float IdleFacingDistance = 0.01f;
// About 0.8 degrees off the goal direction still passes.
constexpr float ScriptedFacingDot = 0.9999f;
}  // namespace

void DecorativeZombie::FindAnimator(bool inChildren) {
    if (inChildren) {
        const std::vector<Animator*> found = GetSceneObject().GetComponentsInChildren<Animator>();
        // The first animator found is used; with none, SetMovement does nothing and the zombie
        // still walks.
        _animator = found.empty() ? nullptr : found.front();
    } else {
        _animator = GetComponent<Animator>();
    }
}

void DecorativeZombie::SetMovement(float value) {
    if (Animator* animator = _animator.Get()) {
        animator->SetFloat(MovementParameter, value);
    }
}

// Both speeds must be above zero, as they are divisors below. The rotation speed must be too, or a
// zombie not yet facing its goal would turn forever.
Routine DecorativeZombie::WalkTo(Vec3 goal, bool raiseWhileTurning, float idleMin, float idleMax) {
    const float speed = SharedRandom().Range(_minWanderSpeed, _maxWanderSpeed);
    const Vec3 from = GetTransform().Position();
    const Vec3 delta = goal - from;
    const Vec3 direction = Normalized(delta);
    if (raiseWhileTurning) {
        SetMovement(1);
    }
    // A goal where the zombie stands has no direction to face: it skips the turn.
    if (glm::length(direction) > 0) {
        while (true) {
            const Vec3 forward = GetTransform().Forward();
            const bool facing = raiseWhileTurning ? glm::dot(forward, direction) >= ScriptedFacingDot
                                                  : glm::distance(forward, direction) < IdleFacingDistance;
            if (facing) {
                break;
            }
            // The step follows frame time: 90 degrees per second over a 0.02 second frame turns
            // 1.8 degrees.
            const float maxDegrees = _rotationSpeed * GameTime().DeltaTime();
            GetTransform().SetRotation(RotateTowards(GetTransform().Rotation(), LookRotation(direction), maxDegrees));
            co_yield NextFrame{};
        }
    }
    // The animation value is relative to the top speed: walking at 1.5 with a maximum of 2 sets
    // 0.75.
    SetMovement(speed / _maxWanderSpeed);
    // Duration is distance over speed, so 3 units at 1.5 take 2 seconds.
    co_yield FastTween::Tween(from, goal, glm::length(delta) / speed,
                              [this](Vec3 position) { GetTransform().SetPosition(position); });
    GetTransform().SetPosition(goal);
    SetMovement(0);
    // Update starts nothing while the mark is set, so it is cleared only on arrival, together with
    // setting the new pause.
    _isWandering = false;
    _nextWanderTime = GameTime().GameTime() + SharedRandom().Range(idleMin, idleMax);
}

void ScriptedZombie::Describe(Fields<ScriptedZombie>& fields) {
    fields.Add("minIdleTime", &ScriptedZombie::_minIdleTime);
    fields.Add("maxIdleTime", &ScriptedZombie::_maxIdleTime);
    fields.Add("rotationSpeed", &ScriptedZombie::_rotationSpeed);
    fields.Add("path", &ScriptedZombie::_path);
    fields.Add("minWanderSpeed", &ScriptedZombie::_minWanderSpeed);
    fields.Add("maxWanderSpeed", &ScriptedZombie::_maxWanderSpeed);
}

void ScriptedZombie::Awake() {
    FindAnimator(true);
    _startingPosition = GetTransform().Position();
    _bakedPath.clear();
    for (const Vec3 point : _path) {
        // Path points are offsets in the zombie's initial orientation. They are turned into world
        // positions once, so its later turning and walking do not shift the path.
        _bakedPath.push_back(_startingPosition + GetTransform().Rotation() * point);
    }
    // The first pause is drawn up to the middle of the idle range: for idle times 2 and 6, between
    // 0.5 and 4 seconds.
    _nextWanderTime = GameTime().GameTime() + SharedRandom().Range(0.5f, Lerp(_minIdleTime, _maxIdleTime, 0.5f));
}

void ScriptedZombie::Update() {
    if (_isWandering || GameTime().GameTime() < _nextWanderTime) {
        return;
    }
    _isWandering = true;
    StartRoutine(Walk());
}

Routine ScriptedZombie::Walk() {
    const int count = static_cast<int>(_bakedPath.size());
    // An index past the last point means the way home. With two points the goals run first,
    // second, start, then first again; an empty path always yields the start.
    const Vec3 goal = _pathIndex >= count ? _startingPosition : _bakedPath[static_cast<size_t>(_pathIndex)];
    co_yield WalkTo(goal, true, _minIdleTime, _maxIdleTime);
    _pathIndex = _pathIndex >= count ? 0 : _pathIndex + 1;
}

void ZombieIdleAnimation::Describe(Fields<ZombieIdleAnimation>& fields) {
    fields.Add("minIdleTime", &ZombieIdleAnimation::_minIdleTime);
    fields.Add("maxIdleTime", &ZombieIdleAnimation::_maxIdleTime);
    fields.Add("minWanderDistance", &ZombieIdleAnimation::_minWanderDistance);
    fields.Add("maxWanderDistance", &ZombieIdleAnimation::_maxWanderDistance);
    fields.Add("minWanderSpeed", &ZombieIdleAnimation::_minWanderSpeed);
    fields.Add("maxWanderSpeed", &ZombieIdleAnimation::_maxWanderSpeed);
    fields.Add("rotationSpeed", &ZombieIdleAnimation::_rotationSpeed);
}

void ZombieIdleAnimation::Awake() {
    FindAnimator(true);
    _nextWanderTime = GameTime().GameTime() + SharedRandom().Range(_minIdleTime, _maxIdleTime);
}

void ZombieIdleAnimation::Update() {
    if (_isWandering || GameTime().GameTime() < _nextWanderTime) {
        return;
    }
    _isWandering = true;
    // The drawn distance scales a point inside the sphere, and flattening can only shorten it: a
    // point at radius 0.5 scaled by 4 gives a stroll of at most 2.
    const Vec3 offset = RandomInsideUnitSphere() * SharedRandom().Range(_minWanderDistance, _maxWanderDistance);
    StartRoutine(WalkTo(GetTransform().Position() + Flat(offset), false, _minIdleTime, _maxIdleTime));
}

}  // namespace rotfang
