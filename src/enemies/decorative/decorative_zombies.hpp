#pragma once

#include "engine/content/fields.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/scene/component.hpp"

#include <vector>

namespace rotfang {

class Animator;

/// Zombies that only set the scene: no unit, no health, no tree. Each stands idle for a while, turns to
/// its next goal, walks there at a random speed and stands again, telling its animator "Movement".
class DecorativeZombie : public Component {
public:
    static constexpr const char* MovementParameter = "Movement";

    bool IsWandering() const { return _isWandering; }
    double NextWanderTime() const { return _nextWanderTime; }

protected:
    /// Turns toward the goal, walks to it and schedules the next walk; `raiseWhileTurning` shows the
    /// walk while turning on the spot, `facingDot` is how closely the zombie must face the goal.
    Routine WalkTo(Vec3 goal, bool raiseWhileTurning, float idleMin, float idleMax);
    void SetMovement(float value);
    void FindAnimator(bool inChildren);

    float _rotationSpeed = 120;
    float _minWanderSpeed = 0.5f;
    float _maxWanderSpeed = 1.5f;
    Ref<Animator> _animator;
    double _nextWanderTime = 0;
    bool _isWandering = false;
};

/// Walks an authored path, given relative to where it stands, and back to its start, for ever.
class ScriptedZombie : public DecorativeZombie {
public:
    static void Describe(Fields<ScriptedZombie>& fields);

    void Awake() override;
    void Update() override;

    const std::vector<Vec3>& Path() const { return _path; }
    const std::vector<Vec3>& BakedPath() const { return _bakedPath; }

private:
    Routine Walk();

    float _minIdleTime = 2;
    float _maxIdleTime = 15;
    std::vector<Vec3> _path;
    int _pathIndex = 0;
    Vec3 _startingPosition{0};
    std::vector<Vec3> _bakedPath;
};

/// Strolls to random points nearby.
class ZombieIdleAnimation : public DecorativeZombie {
public:
    static void Describe(Fields<ZombieIdleAnimation>& fields);

    void Awake() override;
    void Update() override;

private:
    float _minIdleTime = 5;
    float _maxIdleTime = 15;
    float _minWanderDistance = 1;
    float _maxWanderDistance = 5;
};

}  // namespace rotfang
