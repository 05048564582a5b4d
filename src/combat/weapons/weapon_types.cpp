/*
 * Ties the component classes of weapons, bullets and their helpers to the names they are filed
 * under in the type registry. The concrete headers are included here alone, so a caller of the
 * registration function needs only a forward declaration of the registry.
 */
#include "combat/weapons/weapon_types.hpp"

#include "combat/bullets/bullet_job_controller.hpp"
#include "combat/bullets/exploding_projectile.hpp"
#include "combat/bullets/projectile_companions.hpp"
#include "combat/bullets/simulated_physics_projectile.hpp"
#include "combat/weapons/flame_thrower.hpp"
#include "combat/weapons/melee_weapon.hpp"
#include "combat/weapons/minigun.hpp"
#include "combat/weapons/projectile_weapon.hpp"
#include "combat/weapons/weapon_companions.hpp"
#include "engine/scene/component_types.hpp"

namespace rotfang {

void RegisterWeaponTypes(TypeRegistry& types) {
    // Each name is a string apart from the class identifier: renaming a class leaves the filed
    // name as it was, while editing the string changes it.
    RegisterComponent<ProjectileWeapon>(types, "ProjectileWeapon");
    RegisterComponent<Minigun>(types, "Minigun");
    RegisterComponent<FlameThrower>(types, "FlameThrower");
    RegisterComponent<MeleeWeapon>(types, "MeleeWeapon");
    RegisterComponent<WeaponLaser>(types, "WeaponLaser");
    RegisterComponent<WeaponStatModifier>(types, "WeaponStatModifier");
    RegisterComponent<SimulatedPhysicsProjectile>(types, "SimulatedPhysicsProjectile");
    RegisterComponent<ExplodingProjectile>(types, "ExplodingProjectile");
    RegisterComponent<ProjectileCollisionEffect>(types, "ProjectileCollisionEffect");
    RegisterComponent<ArcProjectileTargetDisplay>(types, "ArcProjectileTargetDisplay");
    RegisterComponent<BulletJobController>(types, "BulletJobController");
}

}  // namespace rotfang
