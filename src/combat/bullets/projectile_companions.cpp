/*
 * Two components that sit on a bullet's object and follow it through its events alone. One places
 * a pooled damaging area where the bullet collides; the other makes a single marker in `Awake` and
 * reuses it for later shots, loose in the world during a flight and a child of the bullet between
 * flights. Without a bullet on the object neither subscribes to anything.
 */
#include "combat/bullets/projectile_companions.hpp"

#include "combat/bullets/simulated_physics_projectile.hpp"
#include "combat/traps/area_of_effect_damage_trigger.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/scene_object.hpp"
#include "toolkit/pools/object_pool.hpp"

namespace rotfang {

namespace {

// Below the `MarkerHeight` of 0.02, so an area and a landing marker at the same spot do not share
// a plane.
constexpr float AreaHeight = 0.01f;

}  // namespace

void ProjectileCollisionEffect::Describe(Fields<ProjectileCollisionEffect>& fields) {
    fields.Required("toSpawnOnCollision", &ProjectileCollisionEffect::_toSpawnOnCollision);
}

void ProjectileCollisionEffect::Awake() {
    if (SimulatedPhysicsProjectile* bullet = GetComponent<SimulatedPhysicsProjectile>()) {
        bullet->CollidedWith.Add(this, &ProjectileCollisionEffect::OnCollidedWith);
    }
}

void ProjectileCollisionEffect::OnCollidedWith(const RaycastHit& hit) {
    if (!_toSpawnOnCollision) {
        return;
    }
    const auto pool = ObjectPool<AreaOfEffectDamageTrigger>::GetOrCreatePool(*_toSpawnOnCollision);
    AreaOfEffectDamageTrigger* area = pool ? pool->Get() : nullptr;
    if (area == nullptr) {
        return;
    }
    // Without a positive distance the hit may carry no contact point, so the area goes under the
    // bullet itself.
    const Vec3 place = hit.distance > 0 ? hit.point : GetTransform().Position();
    area->Setup({place.x, AreaHeight, place.z});
}

void ArcProjectileTargetDisplay::Describe(Fields<ArcProjectileTargetDisplay>& fields) {
    fields.Required("targetTemplate", &ArcProjectileTargetDisplay::_targetTemplate);
    fields.Add("displayAngles", &ArcProjectileTargetDisplay::_displayAngles);
}

void ArcProjectileTargetDisplay::Awake() {
    _bullet = GetComponent<SimulatedPhysicsProjectile>();
    if (SimulatedPhysicsProjectile* bullet = _bullet.Get()) {
        bullet->Fired.Add(this, &ArcProjectileTargetDisplay::OnFired);
        bullet->CollidedWith.Add(this, &ArcProjectileTargetDisplay::OnCollidedWith);
    }
    if (_targetTemplate) {
        SceneObject& marker =
            _targetTemplate->Instantiate(ContentSystem::Current().Assets(), {.parent = &GetSceneObject()});
        marker.SetActive(false);
        _marker = &marker;
    }
}

void ArcProjectileTargetDisplay::OnFired() {
    SceneObject* marker = _marker.Get();
    const SimulatedPhysicsProjectile* bullet = _bullet.Get();
    if (marker == nullptr || bullet == nullptr) {
        return;
    }
    // As a child the marker would fly along with the bullet.
    marker->SetParent(nullptr, true);
    const FireProjectileData& record = bullet->Data();
    // `Fire` has already capped `MaxDistance` when it raises `Fired`. From (0, 1, 0) with velocity
    // (0, 0, 1) and distance 10 this gives (0, 1, 10); the height is then replaced.
    const Vec3 landing = record.Origin + record.Velocity * record.MaxDistance;
    marker->GetTransform().SetEulerAngles(_displayAngles);
    marker->GetTransform().SetPosition({landing.x, MarkerHeight, landing.z});
    marker->SetActive(true);
}

void ArcProjectileTargetDisplay::OnCollidedWith(const RaycastHit& /*hit*/) {
    if (SceneObject* marker = _marker.Get()) {
        marker->SetActive(false);
        // Takes the marker back, so that it belongs to the bullet until the next launch.
        marker->SetParent(&GetSceneObject(), true);
    }
}

}  // namespace rotfang
