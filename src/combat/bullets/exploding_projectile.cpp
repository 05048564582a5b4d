/*
 * Turns the end of a bullet's flight into an area blast. The base class raises `CollidedWith` for
 * a contact, for the travel limit and for the end of an activation delay, and the handler here
 * answers with one explosion, a report of the units it struck and the hit effect. The warning ring
 * leaves the bullet when the delay starts, so that it lies still on the ground, and becomes its
 * child again at the collision or the reset.
 */
#include "combat/bullets/exploding_projectile.hpp"

#include "combat/damage/explosion_controller.hpp"
#include "combat/damage/hittable.hpp"
#include "combat/units/layers.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/scene/scene_object.hpp"

namespace rotfang {

namespace {

// World height the ring is moved to, whatever height the bullet waits at.
constexpr float RingHeight = 0.05f;

}  // namespace

void ExplodingProjectile::Describe(Fields<ExplodingProjectile>& fields) {
    fields.Inherit<SimulatedPhysicsProjectile>();
    fields.Add("affectedExplosionLayers", &ExplodingProjectile::_affectedExplosionLayers);
    fields.Bounded("explosionRadius", &ExplodingProjectile::_explosionRadius, 0.0f, 1000.0f);
    fields.Add("fxMultiplier", &ExplodingProjectile::_fxMultiplier);
    fields.Bounded("damageFalloffRange", &ExplodingProjectile::_damageFalloffRange, 0.0f, 1.0f);
    fields.Add("explosionRangeWarningFx", &ExplodingProjectile::_explosionRangeWarningFx);
    fields.Add("rangeFxScale", &ExplodingProjectile::_rangeFxScale);
}

void ExplodingProjectile::AwakeInternal() {
    if (SceneObject* ring = _explosionRangeWarningFx.Get()) {
        // With the default radius 4 and scale 6 the ring's local scale is 24 on each axis.
        ring->GetTransform().SetLocalScale(Vec3(1) * _explosionRadius * _rangeFxScale);
        ring->SetActive(false);
    }
    ActivationTimerStarted.Add(this, &ExplodingProjectile::OnActivationTimerStarted);
    if (ParticleSystem* effect = HitEffect()) {
        effect->GetTransform().SetLocalScale(Vec3(1) * _explosionRadius * _fxMultiplier);
    }
    CollidedWith.Add(this, &ExplodingProjectile::OnCollidedWith);
}

void ExplodingProjectile::OnActivationTimerStarted() {
    Transform& transform = GetTransform();
    const Vec3 forward = Flat(transform.Forward());
    // A bullet that points straight up or down has no heading on the ground and keeps its
    // rotation.
    if (glm::dot(forward, forward) > 0) {
        transform.SetForward(forward);
    }
    if (SceneObject* ring = _explosionRangeWarningFx.Get()) {
        ring->SetParent(nullptr, true);
        const Vec3 at = ring->GetTransform().Position();
        ring->GetTransform().SetPosition({at.x, RingHeight, at.z});
        ShowRing(true);
    }
}

void ExplodingProjectile::ShowRing(bool shown) {
    SceneObject* ring = _explosionRangeWarningFx.Get();
    if (ring == nullptr) {
        return;
    }
    // The object is switched on before its particles play, and switched off below only after they
    // stop.
    if (shown) {
        ring->SetActive(true);
    }
    if (ParticleSystem* particles = ring->GetComponent<ParticleSystem>()) {
        if (shown) {
            particles->Play(true);
        } else {
            particles->Stop(true);
        }
    }
    if (!shown) {
        ring->SetActive(false);
    }
}

void ExplodingProjectile::AttachRing() {
    if (SceneObject* ring = _explosionRangeWarningFx.Get()) {
        ring->SetParent(&GetSceneObject(), true);
        ring->GetTransform().SetLocalPosition(Vec3(0));
    }
}

void ExplodingProjectile::OnCollidedWith(const RaycastHit& hit) {
    ShowRing(false);
    AttachRing();
    // A sweep that began inside its collider gives no point of its own: the blast is where the bullet is.
    const Vec3 center = hit.distance <= 0 && hit.collider != nullptr ? BulletData.CurrentPosition : hit.point;
    // The falloff is taken off before the blast: 40 damage at a falloff of 0.25 explodes with 30.
    // `_damageFalloffRange` is handed over separately.
    const std::optional<std::vector<IHittable*>> struck =
        ExplosionController::Explode(center, _explosionRadius, Data().Damage * (1 - BulletData.CurrentDamageFalloff),
                                     _affectedExplosionLayers | Masks::ExplodingProjectileAddon, Data().IsCritical,
                                     nullptr, Data().PushbackForce, _damageFalloffRange, DamageType::Regular);
    if (struck) {
        for (IHittable* hittable : *struck) {
            InvokeHitUnit(hittable->HitUnit());
        }
    }
    // Not final: the base code that raised the event decides whether the flight ends.
    PlayHitEffect(hit, false);
}

// Replaces the base ending, which would move the bullet to the contact and hide or glide its
// tracer; this one goes straight to recycling.
void ExplodingProjectile::HandleHitUnitWithNoPenetration(IHittable& /*hittable*/, const RaycastHit& hit) {
    BeginRecycleProcess(hit);
}

void ExplodingProjectile::ResetObject() {
    SimulatedPhysicsProjectile::ResetObject();
    // Brings the ring back also when the flight was cut short without a collision.
    AttachRing();
}

}  // namespace rotfang
