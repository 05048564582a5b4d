#pragma once

#include "combat/bullets/bullet_data.hpp"
#include "combat/bullets/fire_projectile_data.hpp"
#include "engine/core/jobs.hpp"

#include <cstddef>

namespace rotfang {

// The work the bullet controller hands to worker threads. Each job reads and writes slot i of the arrays
// only, so any number of workers give the same result as one.

/// Turns a homing bullet towards its target on the ground, by at most its force times half a turn a second.
struct HomingForceJob {
    static constexpr float MaxDegreesPerSecond = 180;

    float DeltaTime = 0;
    Vec3 PlayerPosition{0};
    BulletData* Bullets = nullptr;
    const FireProjectileData* ProjectileData = nullptr;

    void Execute(std::size_t i) const;
};

/// Plans the step's movement: the velocity, slowed by the falloff, and the height of an arc or a blend.
struct CalculateMovementJob {
    static constexpr float MaxDistanceSpeedReductionForce = 0.33f;

    float DeltaTime = 0;
    const FireProjectileData* ProjectileData = nullptr;
    BulletData* Bullets = nullptr;

    void Execute(std::size_t i) const;
};

/// Moves a live bullet that did not bounce this step by its planned movement.
struct MoveJob {
    BulletData* Bullets = nullptr;

    void Execute(std::size_t i) const;
};

/// Counts the distance flown on the ground and the damage falloff that follows from it, at most half.
struct HandleMaxTravelDistanceJob {
    BulletData* Bullets = nullptr;
    const FireProjectileData* FireData = nullptr;

    void Execute(std::size_t i) const;
};

/// Places a live bullet's body between its last two simulated positions.
struct TransformPositionLerpJob {
    float alpha = 0;
    const BulletData* Bullets = nullptr;

    void Execute(std::size_t i, JobTransform& transform) const;
};

/// Turns a live bullet's tracer along its flight.
struct TransformRotationLerpJob {
    float alpha = 0;
    const BulletData* Bullets = nullptr;

    void Execute(std::size_t i, JobTransform& transform) const;
};

}  // namespace rotfang
