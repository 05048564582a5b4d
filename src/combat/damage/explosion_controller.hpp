#pragma once

#include "combat/damage/damage_controller.hpp"
#include "engine/core/math.hpp"

#include <optional>
#include <vector>

namespace rotfang {

class BaseUnit;
class IHittable;

/// Area damage: everything hittable in a sphere takes the damage, less with distance past the falloff's
/// start, and is pushed away from the centre.
class ExplosionController {
public:
    /// The share of the damage that distance can take away at most.
    static constexpr float DamageFalloffMaxEffect = 0.75f;

    /// The hittables hit, in the order the overlap found them; none when the sphere held no collider.
    /// With a damager its `AttackPower` scales the damage. `damageFalloff01` is where the falloff starts,
    /// as a share of the range (0 for none).
    static std::optional<std::vector<IHittable*>> Explode(Vec3 position, float range, float damage, int explosionMask,
                                                          bool isCritical, BaseUnit* damager, float pushbackForce,
                                                          float damageFalloff01, DamageType damageType);

    /// 0 for full damage, up to 1 at the edge of the range, measured to the target's surface.
    static float GetDamageFalloffModifier(float damageFalloffDistance01, Vec3 a, Vec3 b, float colliderRadius,
                                          float explosionRange);

    /// An impulse away from the origin, when the force is above 0 and the target has a body.
    static void TryApplyPushback(IHittable& target, Vec3 explosionOrigin, float pushbackForce);
};

}  // namespace rotfang
