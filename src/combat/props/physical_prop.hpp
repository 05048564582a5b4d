#pragma once

#include "combat/damage/hittable.hpp"
#include "data/sound/audio_clip_fx_pack.hpp"
#include "engine/content/fields.hpp"
#include "engine/core/event.hpp"
#include "engine/core/routine.hpp"
#include "engine/scene/component.hpp"

namespace rotfang {

class IRendererTint;
class OneShotAudioSource;
class ParticleSystem;
class BaseGameEffect;

/// A loose room prop (crate, bin, can) that units kick around and bullets push. A hittable without a
/// unit and, for plain props, without health.
///
///     PhysicalProp: {magnitudeMultiplier: 20, fireHitMagnitudeMultiplier: 1}
class PhysicalProp : public Component, public IHittable {
public:
    static void Describe(Fields<PhysicalProp>& fields);

    void Awake() override;
    void OnDestroy() override;
    void OnCollisionEnter(const Collision& collision) override;

    Damageable* GetDamageable() override { return _damageable.Get(); }
    Transform& CenterOfMass() override { return GetTransform(); }
    Rigidbody* GetRigidbody() override { return _rigidbody.Get(); }
    /// A push along the bullet's path; no damage.
    void GotHitBy(const ProjectileHit& projectile) override;
    BaseUnit* HitUnit() override { return nullptr; }
    bool BulletBlocker() const override { return false; }
    Transform& HitTransform() override { return GetTransform(); }
    CapsuleCollider* GetCollider() override { return _collider.Get(); }
    void Created() override;
    void Destroyed() override;

protected:
    void Push(const ProjectileHit& projectile);

    float _fireHitMagnitudeMultiplier = 1;
    float _magnitudeMultiplier = 20;
    float _explosionForceRadius = 5;
    float _upwardModifier = 25;

private:
    Ref<Damageable> _damageable;
    Ref<Rigidbody> _rigidbody;
    Ref<CapsuleCollider> _collider;
};

/// The one prop with health. Shot, it reddens and from three quarters down smokes; at a quarter it
/// starts a short warning and blows up; at none it blows up at once. The blast hurts units and props
/// around it, tears into the undead and chains into other barrels.
///
///     ExplodingBarrel: {explosionRange: 5, damage: 15, explosionTime: 1, smokeFx: Smoke, hitSfx: {...}}
class ExplodingBarrel final : public PhysicalProp {
public:
    static constexpr float BlastFalloffStart = 0.5f;
    static constexpr float WarningHeight = 0.15f;
    static constexpr float PartsHeight = 1;

    static void Describe(Fields<ExplodingBarrel>& fields);
    /// Any barrel that blew up, once each.
    static Event<ExplodingBarrel&>& BarrelExploded();

    void Awake() override;
    void OnDestroy() override;

    /// The push, then the bullet's damage as the barrel's own.
    void GotHitBy(const ProjectileHit& projectile) override;
    bool BulletBlocker() const override { return true; }

    float ExplosionRange() const { return _explosionRange; }
    float BlastDamage() const { return _damage; }
    /// The warning's length with the mission's difficulty.
    float WarningTime() const;
    bool IsWarning() const { return _explosionRoutine != 0; }
    bool IsSmoking() const;

private:
    void OnDamaged(Damageable& damageable, float damageAmount);
    void OnDied(Damageable& damageable);
    Routine Explode(bool playWarning);
    void StopRangeWarning();

    AudioClipFxPack _hitSfx;
    AudioClipFxPack _explodeSfx;
    AudioClipFxPack _warningSfx;
    Ref<ParticleSystem> _smokeFx;
    float _explosionRange = 5;
    float _damage = 15;
    float _explosionTime = 1;
    float _pushbackForce = 7;
    float _smokeDisplayHealthRatio = 0.75f;
    float _autoDeathHealthRatio = 0.25f;

    Ref<Damageable> _ownDamageable;
    Ref<IRendererTint> _flickeringRenderers;
    RoutineId _explosionRoutine = 0;
    Ref<OneShotAudioSource> _warningSfxInstance;
    Ref<BaseGameEffect> _rangeFx;
    ListenerId _diedListener = 0;
    bool _exploded = false;
};

}  // namespace rotfang
