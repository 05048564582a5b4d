/*
 * Does the per-slot arithmetic of a bullet's step and of its placement between steps. Homing turns
 * the velocity first, planning makes a movement from it, and after the hits the move and the
 * distance count both use that movement. The falloff found by the count slows the movement planned
 * in the next step. The two lerp jobs only read the states and write transform entries.
 */
#include "combat/bullets/bullet_jobs.hpp"

#include "combat/bullets/simulated_physics_projectile.hpp"
#include "toolkit/physics/collision_util.hpp"

#include <algorithm>
#include <cmath>

namespace rotfang {

namespace {

/// Turns `from` towards `to` on the ground by at most `maxRadians`, keeping its length.
Vec3 TurnTowards(Vec3 from, Vec3 to, float maxRadians) {
    const float length = glm::length(from);
    if (length <= 0 || glm::dot(to, to) <= 0) {
        return from;
    }
    const float current = std::atan2(from.x, from.z);
    const float wanted = std::atan2(to.x, to.z);
    // Wraps the difference to at most half a turn either way, so the bullet takes the shorter
    // side: from 170 to -170 degrees is 20, not -340.
    float delta = std::remainder(wanted - current, 2 * glm::pi<float>());
    delta = std::clamp(delta, -maxRadians, maxRadians);
    const float angle = current + delta;
    const float height = from.y;
    // Height is kept and the rest of the length goes to the ground: (3, 4, 0) has length 5 and
    // ground speed 3. The max catches rounding below zero.
    const float flat = std::sqrt(std::max(length * length - height * height, 0.0f));
    return {std::sin(angle) * flat, height, std::cos(angle) * flat};
}

}  // namespace

void HomingForceJob::Execute(std::size_t i) const {
    BulletData& state = Bullets[i];
    const float force = ProjectileData[i].HomingForce;
    if (!state.IsLive || force <= 0) {
        return;
    }
    // Force 0.5 in a step of 0.02 s allows 1.8 degrees.
    const float maxRadians = glm::radians(force * MaxDegreesPerSecond * DeltaTime);
    state.Velocity = TurnTowards(state.Velocity, Flat(PlayerPosition - state.CurrentPosition), maxRadians);
}

void CalculateMovementJob::Execute(std::size_t i) const {
    BulletData& state = Bullets[i];
    const FireProjectileData& record = ProjectileData[i];
    if (!state.IsLive) {
        state.Movement = Vec3(0);
        return;
    }
    // At the full falloff of 0.5 the bullet keeps 1 - 0.33 * 0.5 = 83.5% of its speed.
    state.Movement = state.Velocity * DeltaTime * (1 - MaxDistanceSpeedReductionForce * state.CurrentDamageFalloff);
    const float u = record.MaxDistance != 0 ? state.DistanceTraveled / record.MaxDistance : 0.0f;
    switch (record.CurveAnimation) {
        case FireProjectileData::FireAnimationType::Curved:
            // Replaces the velocity's height by the gap to the curve, so that the move ends on it.
            // The curve is read at the distance flown before this step.
            state.Movement.y =
                MathParabola::Parabola(state.StartPoint, state.EndPoint, state.ArcAnimationUpAxisAddition, u).y -
                state.CurrentPosition.y;
            break;
        case FireProjectileData::FireAnimationType::Lerp:
            // Blending from height 2 to 0 at u 0.25 asks for 1.5, so a bullet at 1.6 moves by
            // -0.1.
            state.Movement.y =
                Lerp(state.StartPoint.y, state.EndPoint.y, std::clamp(u, 0.0f, 1.0f)) - state.CurrentPosition.y;
            break;
        case FireProjectileData::FireAnimationType::None:
            break;
    }
}

void MoveJob::Execute(std::size_t i) const {
    BulletData& state = Bullets[i];
    if (!state.IsLive || state.DidBounce) {
        return;
    }
    state.PreviousPosition = state.CurrentPosition;
    state.CurrentPosition += state.Movement;
}

void HandleMaxTravelDistanceJob::Execute(std::size_t i) const {
    BulletData& state = Bullets[i];
    const FireProjectileData& record = FireData[i];
    // With MaxDistance 0 this returns at once, so neither distance nor falloff builds up.
    // Otherwise the step that crosses the limit counts in full: 9.9 plus 0.4 gives 10.3.
    if (!state.IsLive || state.DidBounce || state.DistanceTraveled >= record.MaxDistance) {
        return;
    }
    state.DistanceTraveled += glm::length(Flat(state.Movement));
    if (record.DamageFalloffStartDistance > 0 && record.DamageFalloffMaxDistance > 0 &&
        state.DistanceTraveled >= record.DamageFalloffStartDistance) {
        state.CurrentDamageFalloff = SimulatedPhysicsProjectile::DamageFalloff(
            state.DistanceTraveled, record.DamageFalloffStartDistance, record.DamageFalloffMaxDistance);
    }
}

void TransformPositionLerpJob::Execute(std::size_t i, JobTransform& transform) const {
    const BulletData& state = Bullets[i];
    if (state.IsLive) {
        transform.position = glm::mix(state.PreviousPosition, state.CurrentPosition, alpha);
    }
}

void TransformRotationLerpJob::Execute(std::size_t i, JobTransform& transform) const {
    const BulletData& state = Bullets[i];
    if (state.IsLive && glm::dot(state.Velocity, state.Velocity) > 0) {
        transform.rotation = LookRotation(state.Velocity);
    }
}

}  // namespace rotfang
