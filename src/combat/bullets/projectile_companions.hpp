#pragma once

#include "engine/content/asset_ref.hpp"
#include "engine/content/fields.hpp"
#include "engine/physics/collision.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/template.hpp"

namespace rotfang {

class SimulatedPhysicsProjectile;

/// Leaves a damaging area on the ground where the bullet on the same object collides.
class ProjectileCollisionEffect : public Component {
public:
    static void Describe(Fields<ProjectileCollisionEffect>& fields);

    void Awake() override;

private:
    void OnCollidedWith(const RaycastHit& hit);

    AssetRef<Template> _toSpawnOnCollision;  ///< An `AreaOfEffectDamageTrigger`.
};

/// Marks an arcing bullet's landing point on the ground, from its launch to its first collision.
class ArcProjectileTargetDisplay : public Component {
public:
    static constexpr float MarkerHeight = 0.02f;

    static void Describe(Fields<ArcProjectileTargetDisplay>& fields);

    void Awake() override;

    SceneObject* Marker() const { return _marker.Get(); }

private:
    void OnFired();
    void OnCollidedWith(const RaycastHit& hit);

    AssetRef<Template> _targetTemplate;
    Vec3 _displayAngles{90, 0, 0};
    Ref<SimulatedPhysicsProjectile> _bullet;
    Ref<SceneObject> _marker;
};

}  // namespace rotfang
