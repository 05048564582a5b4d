/*
 * Carries a stat change from a bullet to the units it hits. Awake subscribes to the hit event of
 * the bullet on the same object, and the handler hands the authored modifier to the unit's stat
 * controller.
 */
#include "combat/stats/projectile_temporal_stat_modifier.hpp"

#include "combat/bullets/simulated_physics_projectile.hpp"
#include "combat/units/base_unit.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/scene_object.hpp"

namespace rotfang {

void ProjectileTemporalStatModifier::Describe(Fields<ProjectileTemporalStatModifier>& fields) {
    fields.Required("modifier", &ProjectileTemporalStatModifier::_modifier);
}

void ProjectileTemporalStatModifier::Awake() {
    SimulatedPhysicsProjectile* bullet = GetComponent<SimulatedPhysicsProjectile>();
    // Without a bullet there is no event to hear, so the component stays idle after the error.
    if (bullet == nullptr) {
        Log::Error("{} has a stat change for the units it hits but no bullet", GetSceneObject().ToString());
        return;
    }
    bullet->HitUnit.Add(this, &ProjectileTemporalStatModifier::OnHitUnit);
}

void ProjectileTemporalStatModifier::OnHitUnit(BaseUnit* unit) {
    if (unit != nullptr) {
        unit->StatController().ApplyTemporalStatModifier(_modifier);
    }
}

}  // namespace rotfang
