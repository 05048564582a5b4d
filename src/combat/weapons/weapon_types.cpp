#include "combat/weapons/weapon_types.hpp"

#include "combat/bullets/bullet_job_controller.hpp"
#include "combat/bullets/exploding_projectile.hpp"
#include "combat/bullets/projectile_companions.hpp"
#include "combat/bullets/simulated_physics_projectile.hpp"
#include "combat/weapons/projectile_weapon.hpp"
#include "engine/scene/component_types.hpp"

namespace rotfang {

void RegisterWeaponTypes(TypeRegistry& types) {
    RegisterComponent<ProjectileWeapon>(types, "ProjectileWeapon");
    RegisterComponent<SimulatedPhysicsProjectile>(types, "SimulatedPhysicsProjectile");
    RegisterComponent<ExplodingProjectile>(types, "ExplodingProjectile");
    RegisterComponent<ProjectileCollisionEffect>(types, "ProjectileCollisionEffect");
    RegisterComponent<ArcProjectileTargetDisplay>(types, "ArcProjectileTargetDisplay");
    RegisterComponent<BulletJobController>(types, "BulletJobController");
}

}  // namespace rotfang
