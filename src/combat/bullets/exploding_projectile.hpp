#pragma once

#include "combat/bullets/simulated_physics_projectile.hpp"

namespace rotfang {

/// A bullet that explodes wherever it collides or bursts, hurting and pushing everything in its radius,
/// with an optional warning ring on the ground while it waits to burst. Grenades are these, and so are
/// the player's exploding bullets.
class ExplodingProjectile : public SimulatedPhysicsProjectile {
public:
    static void Describe(Fields<ExplodingProjectile>& fields);

    void ResetObject() override;

    float ExplosionRadius() const { return _explosionRadius; }

protected:
    void AwakeInternal() override;
    void HandleHitUnitWithNoPenetration(IHittable& hittable, const RaycastHit& hit) override;

private:
    void OnActivationTimerStarted();
    void OnCollidedWith(const RaycastHit& hit);
    void AttachRing();
    void ShowRing(bool shown);

    int _affectedExplosionLayers = 0;
    float _explosionRadius = 4;
    float _fxMultiplier = 1;
    float _damageFalloffRange = 0.5f;
    /// Shown on the ground while the bullet waits to burst; its particles, if it has any, play meanwhile.
    Ref<SceneObject> _explosionRangeWarningFx;
    float _rangeFxScale = 6;
};

}  // namespace rotfang
