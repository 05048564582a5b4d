#pragma once

#include "engine/core/math.hpp"

#include <type_traits>

namespace rotfang {

/// The part of a bullet that changes every physics step. The bullet jobs copy it out, step it on worker
/// threads and copy it back. Plain data.
struct BulletData {
    float ArcAnimationUpAxisAddition = 0;  ///< Height of a curved shot's arc above the straight line.
    float Radius = 0;
    bool IsLive = false;  ///< In flight; every step skips a bullet that is not.
    Vec3 CurrentPosition{0};
    Vec3 Velocity{0};            ///< World units a second.
    Vec3 Movement{0};            ///< The displacement planned for this step.
    float DistanceTraveled = 0;  ///< On the ground, since launch or the last bounce.
    Vec3 PreviousPosition{0};
    bool DidBounce = false;          ///< Bounced in this step's hit handling, so the step leaves it alone.
    float CurrentDamageFalloff = 0;  ///< 0 to 0.5.
    Vec3 StartPoint{0};
    Vec3 EndPoint{0};  ///< Where an arcing shot lands, at height 0.
};

static_assert(std::is_trivially_copyable_v<BulletData>);

}  // namespace rotfang
