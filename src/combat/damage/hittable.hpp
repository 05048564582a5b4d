#pragma once

#include "engine/core/math.hpp"

namespace rotfang {

class BaseUnit;
class CapsuleCollider;
class Damageable;
class Rigidbody;
class Transform;

/// What a bullet brings to whatever it hits.
struct ProjectileHit {
    float damage = 0;  ///< After the bullet's own falloff.
    bool isCritical = false;
    float damageFalloff01 = 0;  ///< How far into its falloff the bullet was, for the number shown.
    Vec3 forward{0, 0, 1};
    float pushbackForce = 0;
};

/// Everything bullets, blasts and traps can hit: units, barrels and props, base buildings.
class IHittable {
public:
    virtual ~IHittable() = default;

    /// Null for what has no health, such as a loose prop.
    virtual Damageable* GetDamageable() = 0;
    /// The point that aims and hits treat as the centre.
    virtual Transform& CenterOfMass() = 0;
    virtual Rigidbody* GetRigidbody() = 0;
    virtual void GotHitBy(const ProjectileHit& projectile) = 0;
    /// The unit this is, or null for props, barrels and buildings.
    virtual BaseUnit* HitUnit() = 0;
    /// Whether a bullet that hits it stops there.
    virtual bool BulletBlocker() const = 0;
    virtual Transform& HitTransform() = 0;
    virtual CapsuleCollider* GetCollider() = 0;
    /// Joins the scene's hittable registry, when it has one.
    virtual void Created() = 0;
    virtual void Destroyed() = 0;
};

}  // namespace rotfang
