/*
 * Turns a sphere overlap into separate hits. The colliders found are resolved to hittables first,
 * and only then is each one damaged through the damage controller and pushed away, because damage
 * can change the scene while the loop runs. Falloff is worked out per target from its distance to
 * the centre, while the damager's attack power is applied once for the whole blast. Nothing is
 * stored between calls.
 */
#include "combat/damage/explosion_controller.hpp"

#include "combat/damage/hittable.hpp"
#include "combat/units/base_unit.hpp"
#include "engine/physics/physics.hpp"
#include "engine/scene/scene_object.hpp"

#include <algorithm>

namespace rotfang {

std::optional<std::vector<IHittable*>> ExplosionController::Explode(Vec3 position, float range, float damage,
                                                                    int explosionMask, bool isCritical,
                                                                    BaseUnit* damager, float pushbackForce,
                                                                    float damageFalloff01, DamageType damageType) {
    const std::vector<Collider*> colliders = Physics::OverlapSphere(position, range, explosionMask);
    // No collider at all gives an empty optional; colliders that carry no hittable give a present
    // but empty list, so callers can tell the two apart.
    if (colliders.empty()) {
        return std::nullopt;
    }
    // Scaled before the loop, so that the bonus is applied once and every target starts from the
    // same damage.
    if (damager != nullptr) {
        damage = damager->StatController().GetModifiedValue(damage, StatType::AttackPower);
    }

    // A damage handler may destroy what the blast found: follow each by ref.
    std::vector<Ref<IHittable>> found;
    for (Collider* collider : colliders) {
        if (IHittable* hittable = collider->GetSceneObject().GetComponent<IHittable>()) {
            found.emplace_back(hittable);
        }
    }

    std::vector<IHittable*> hit;
    for (const Ref<IHittable>& target : found) {
        // Resolved again on each turn, since damage to an earlier target may have destroyed this
        // one.
        IHittable* hittable = target.Get();
        if (hittable == nullptr) {
            continue;
        }
        hit.push_back(hittable);
        float falloff = 0;
        float targetDamage = damage;
        if (damageFalloff01 > 0) {
            const CapsuleCollider* capsule = hittable->GetCollider();
            falloff = GetDamageFalloffModifier(damageFalloff01, position, hittable->HitTransform().Position(),
                                               capsule != nullptr ? capsule->Radius() : 0.0f, range);
            // With damage 100 and a falloff of 0.5, the target takes 100 * (1 - 0.75 * 0.5) =
            // 62.5; even at falloff 1 a quarter of the damage remains.
            targetDamage = damage * (1 - DamageFalloffMaxEffect * falloff);
        }
        DamageController::Damage(hittable, targetDamage, isCritical, falloff, damageType);
        // The damage just dealt may have destroyed the target, so the ref is tested before the
        // object is touched again.
        if (target) {
            TryApplyPushback(*hittable, position, pushbackForce);
        }
    }
    return hit;
}

float ExplosionController::GetDamageFalloffModifier(float damageFalloffDistance01, Vec3 a, Vec3 b, float colliderRadius,
                                                    float explosionRange) {
    if (damageFalloffDistance01 <= 0) {
        return 0;
    }
    // Taking off the radius measures to the near side of the capsule; a centre inside it gives a
    // negative distance, which falls below the start and means full damage. With range 10, falloff
    // start 0.5, centres 8 apart and radius 0.5, the distance is 7.5, the start 5 and the span 5,
    // so the result is 0.5.
    const float distance = glm::length(a - b) - colliderRadius;
    const float start = damageFalloffDistance01 * explosionRange;
    if (distance < start) {
        return 0;
    }
    const float span = explosionRange - start;
    // A falloff that starts at the edge leaves nothing to fall off over: past it, all of it applies.
    if (span <= 0) {
        return 1;
    }
    return std::clamp((distance - start) / span, 0.0f, 1.0f);
}

void ExplosionController::TryApplyPushback(IHittable& target, Vec3 explosionOrigin, float pushbackForce) {
    if (pushbackForce <= 0) {
        return;
    }
    Rigidbody* body = target.GetRigidbody();
    if (body == nullptr) {
        return;
    }
    const Vec3 direction = Normalized(target.HitTransform().Position() - explosionOrigin);
    body->AddForce(direction * pushbackForce, ForceMode::Impulse);
}

}  // namespace rotfang
