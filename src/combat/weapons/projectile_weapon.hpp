#pragma once

#include "combat/bullets/fire_projectile_data.hpp"
#include "combat/weapons/ammo_based_weapon.hpp"
#include "data/catalogues/stat_type.hpp"

#include <memory>

namespace rotfang {

class SimulatedPhysicsProjectile;
template <typename T>
class ObjectPool;

/// The gun: a clip weapon whose shot launches pooled simulated bullets. Each trigger pull becomes one
/// shot record from the owner's stats, with one critical roll for the whole pull, fired as one or more
/// bursts of one or more bullets, with random spread and a chance of doubling the bullets.
class ProjectileWeapon : public AmmoBasedWeapon {
public:
    static void Describe(Fields<ProjectileWeapon>& fields);

    void AssertSetupValidity() override;
    float CalculateDps(bool scaleModifiers) const override;

    /// The pool of the bullet fired now, shared by every gun that fires that bullet.
    std::shared_ptr<ObjectPool<SimulatedPhysicsProjectile>> GetPool() const;
    /// The owner's multiplier for the stat, or a fixed default without an owner.
    float GetStatModifier(StatType stat) const;
    /// Fires another bullet from now on. The pool of the old one is left to the others that use it;
    /// bullets in flight finish their flight.
    void ExchangeProjectile(Template& projectile);

    float BulletSpeed() const { return _bulletSpeed; }
    int BulletsPerShot() const { return _bulletsPerShot; }
    int AdditionalBurstsPerShot() const { return _additionalBurstsPerShot; }
    float DelayBetweenBursts() const { return _delayBetweenBursts; }
    float BulletSpread() const { return _bulletSpread; }
    Template* ProjectileTemplate() const { return _projectileTemplate.Get(); }
    Template* UsedProjectileTemplate() const { return _usedProjectileTemplate; }

protected:
    void AwakeInternal() override;
    void OnDestroyInternal() override;
    void FireInternal() override;

    AssetRef<Template> _projectileTemplate;
    Ref<SceneObject> _shellFxPosition;
    float _bulletSpeed = 30;
    int _bulletsPerShot = 1;
    int _additionalBurstsPerShot = 0;
    float _delayBetweenBursts = 0.1f;
    float _bulletSpread = 0;
    float _damageFalloffStartDistance = 0;  ///< A share of `_maxDistance`.
    float _maxDistance = 0;

private:
    static Routine FireInternalHandle(Ref<ProjectileWeapon> weapon, FireProjectileData record);
    void UsePool(Template* projectile);

    Template* _usedProjectileTemplate = nullptr;
    std::shared_ptr<ObjectPool<SimulatedPhysicsProjectile>> _pool;
};

}  // namespace rotfang
