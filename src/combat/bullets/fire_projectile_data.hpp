#pragma once

#include "engine/core/math.hpp"

#include <cstdint>
#include <type_traits>

namespace rotfang {

/// The shot record: everything a launcher hands a bullet when it fires it. The player's guns, the drone
/// and the enemies each fill one and pass it by value. Plain data, so that the bullet jobs can copy it.
struct FireProjectileData {
    /// The height path of a flight.
    enum class FireAnimationType : std::int32_t {
        None = 0,    ///< Flat.
        Curved = 1,  ///< A parabolic arc from the start to the landing point.
        Lerp = 2,    ///< A straight line whose height moves evenly from the start to the landing height.
    };

    Vec3 Origin{0};
    /// The flight direction. Its height is ignored, and its ground length scales the speed (spread uses
    /// this). An arcing shot lands at `Origin` + `Velocity` × `MaxDistance`.
    Vec3 Velocity{0};
    float Damage = 0;  ///< Of a hit, before falloff.
    float Speed = 0;   ///< World units a second, times the length of `Velocity`.
    float PushbackForce = 0;
    bool IsCritical = false;
    std::int32_t BounceAmount = 0;  ///< Bounces off obstacles left.
    bool IsPenetrate = false;       ///< Flies on through the units it hits.
    float DamageFalloffMaxDistance = 0;
    /// The travel limit; 0 or less means the cap (and a flat flight), more is held to the cap.
    float MaxDistance = 0;
    float HomingForce = 0;  ///< 0 to 1: turns towards the player at up to this × 180 degrees a second.
    bool IsExtraBullet = false;
    FireAnimationType CurveAnimation = FireAnimationType::None;
    bool IgnoreCollisions = false;  ///< Never hits anything; ends only at its travel limit.
    float FirstScanDistance = 0;    ///< The backward scan at launch; 0 or less means 4.5 radii.
    float ActivationDelay = 0;      ///< Seconds it waits at its travel limit before it bursts.
    std::int32_t CollisionLayers = 0;
    float DamageFalloffStartDistance = 0;  ///< 0 or less: no falloff.
    bool ShouldRaycastOnFire = false;
};

static_assert(std::is_trivially_copyable_v<FireProjectileData>);

}  // namespace rotfang
