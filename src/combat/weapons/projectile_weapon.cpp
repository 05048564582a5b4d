/*
 * Turns one trigger pull into one or more bursts of pooled bullets. FireInternal freezes the
 * owner's stats, the muzzle pose and the critical roll into a record, and a routine then fires
 * that record burst by burst, varying only direction and the extra-bullet mark. The pool is made
 * lazily through GetPool, because the gun may wake before there is an active scene. CalculateDps
 * estimates the same shot for displays from the authored values and, on request, the owner's
 * stats.
 */
#include "combat/weapons/projectile_weapon.hpp"

#include "combat/bullets/exploding_projectile.hpp"
#include "combat/bullets/simulated_physics_projectile.hpp"
#include "combat/timing/cooldown.hpp"
#include "combat/units/base_unit.hpp"
#include "combat/units/layers.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/scene_object.hpp"
#include "mission_ui/model_fx/gun_muzzle_fx.hpp"
#include "mission_ui/model_fx/weapon_shell_fx.hpp"
#include "toolkit/pools/object_pool.hpp"

#include <stdexcept>

namespace rotfang {

namespace {

// The widest turn to either side at a spread of 1; a spread of 0.1 gives up to 9 degrees.
constexpr float SpreadDegrees = 90;
// The share of the displayed damage lost at full spread; a spread of 0.5 takes off 15 percent.
constexpr float SpreadDpsPenalty = 0.3f;

}  // namespace

void ProjectileWeapon::Describe(Fields<ProjectileWeapon>& fields) {
    fields.Inherit<AmmoBasedWeapon>();
    fields.Required("projectileTemplate", &ProjectileWeapon::_projectileTemplate);
    fields.Add("shellFxPosition", &ProjectileWeapon::_shellFxPosition);
    fields.Bounded("bulletSpeed", &ProjectileWeapon::_bulletSpeed, 0.0f, 10000.0f);
    fields.Bounded("bulletsPerShot", &ProjectileWeapon::_bulletsPerShot, 1, 1000);
    fields.Bounded("additionalBurstsPerShot", &ProjectileWeapon::_additionalBurstsPerShot, 0, 1000);
    fields.Bounded("delayBetweenBursts", &ProjectileWeapon::_delayBetweenBursts, 0.0f, 100.0f);
    fields.Bounded("bulletSpread", &ProjectileWeapon::_bulletSpread, 0.0f, 1.0f);
    fields.Bounded("damageFalloffStartDistance", &ProjectileWeapon::_damageFalloffStartDistance, 0.0f, 1.0f);
    fields.Bounded("maxDistance", &ProjectileWeapon::_maxDistance, 0.0f, 10000.0f);
}

void ProjectileWeapon::AssertSetupValidity() {
    AmmoBasedWeapon::AssertSetupValidity();
    if (!_projectileTemplate) {
        Log::Error("{} has no projectile template", GetSceneObject().Name());
        return;
    }
    const SceneObject& prototype = _projectileTemplate->Prototype(ContentSystem::Current().Assets());
    if (SimulatedPhysicsProjectile* bullet = prototype.GetComponent<SimulatedPhysicsProjectile>()) {
        bullet->AssertSetupValidity();
    } else {
        Log::Error("The projectile template of {} has no bullet", GetSceneObject().Name());
    }
}

void ProjectileWeapon::AwakeInternal() {
    AmmoBasedWeapon::AwakeInternal();
    UsePool(_projectileTemplate.Get());
}

void ProjectileWeapon::OnDestroyInternal() {
    AmmoBasedWeapon::OnDestroyInternal();
    _pool.reset();
}

void ProjectileWeapon::UsePool(Template* projectile) {
    // Remembered even when no pool can be made yet, so that GetPool can try again with the same
    // template.
    _usedProjectileTemplate = projectile;
    _pool.reset();
    // A gun built with its scene comes before that scene is active, and a pool keeps its bullets in the
    // active scene: the first shot makes the pool then.
    if (projectile != nullptr && Scenes().ActiveScene() != nullptr) {
        _pool = ObjectPool<SimulatedPhysicsProjectile>::GetOrCreatePool(*projectile, 0, 0, false, this);
    }
}

// Still returns null when there is no template or no active scene, so callers must check. The
// const_cast lets a const getter fill in the pool on first use.
std::shared_ptr<ObjectPool<SimulatedPhysicsProjectile>> ProjectileWeapon::GetPool() const {
    if (!_pool || _pool->IsCleaned()) {
        // Not made yet, or its container went with its scene: a fresh one.
        const_cast<ProjectileWeapon*>(this)->UsePool(_usedProjectileTemplate);
    }
    return _pool;
}

void ProjectileWeapon::ExchangeProjectile(Template& projectile) {
    // The gun signs off from the old pool while it still holds it; UsePool drops the pointer. A
    // burst sequence already running takes its next burst from the new pool.
    if (_pool) {
        _pool->RemoveOwner(this);
    }
    UsePool(&projectile);
}

// An unowned gun gets neutral values: 0 for stats that add an effect or a chance, 1 for stats that
// multiply. Damage 5 stays 5 x 1 and no bullet bounces. A new StatType must join one of the
// groups, or asking for it throws.
float ProjectileWeapon::GetStatModifier(StatType stat) const {
    if (const BaseUnit* owner = Owner()) {
        return owner->StatController().GetStatModifier(stat);
    }
    switch (stat) {
        case StatType::DamageOverTime:
        case StatType::BulletPenetration:
        case StatType::InstantKillChance:
        case StatType::BulletBounce:
        case StatType::StartingUpgrade:
        case StatType::ExtraBulletsPerShotChance:
        case StatType::ExplodingBullets:
        case StatType::XpGainSpeed:
        case StatType::EnemyPushbackOnTouch:
        case StatType::LootModifier:
        case StatType::AdrenalineRush:
        case StatType::StartingArmor:
            return 0;
        case StatType::MovementSpeed:
        case StatType::AttackSpeed:
        case StatType::AttackPower:
        case StatType::ReloadSpeed:
        case StatType::PushbackForce:
        case StatType::ClipSize:
        case StatType::MaxHealth:
        case StatType::CriticalChance:
        case StatType::BulletSpeed:
        case StatType::ReceivedDamage:
        case StatType::AttackRange:
            return 1;
    }
    throw std::out_of_range("stat");
}

void ProjectileWeapon::FireInternal() {
    AmmoBasedWeapon::FireInternal();
    const Transform& muzzle = FirePosition();
    // The level gap between the owner's capsule surface and the muzzle. A muzzle 0.9 from the
    // centre of a capsule of radius 0.4 gives 0.5, and one inside the capsule gives a negative
    // number. It stays 0 without an owner or a capsule.
    float firstScanDistance = 0;
    if (BaseUnit* owner = Owner()) {
        if (const CapsuleCollider* capsule = owner->GetCollider()) {
            const Vec3 between = Flat(muzzle.Position() - owner->GetTransform().Position());
            firstScanDistance = glm::length(between) - capsule->Radius();
        }
    }
    const float critical = GetStatModifier(StatType::CriticalChance);
    const float attackPower = GetStatModifier(StatType::AttackPower);
    const float pushback = GetStatModifier(StatType::PushbackForce);
    const float bounce = GetStatModifier(StatType::BulletBounce);
    const float penetration = GetStatModifier(StatType::BulletPenetration);
    const float speed = GetStatModifier(StatType::BulletSpeed);
    // One roll for the whole pull, so all bullets of all its bursts are critical or none is.
    const bool isCritical = SharedRandom().Value() < _criticalChance * critical;

    FireProjectileData record;
    record.Origin = muzzle.Position();
    // Only a direction at this point; the speed travels in its own field.
    record.Velocity = muzzle.Forward();
    record.Damage = _damage * attackPower;
    record.Speed = _bulletSpeed * speed;
    record.PushbackForce = _bulletPushbackForce * pushback;
    record.IsCritical = isCritical;
    // The cast cuts off the fraction, so a stat of 1.9 gives one bounce.
    record.BounceAmount = static_cast<std::int32_t>(bounce);
    record.IsPenetrate = penetration > 0;
    record.DamageFalloffMaxDistance = _maxDistance;
    record.MaxDistance = 0;
    record.HomingForce = 0;
    record.IsExtraBullet = false;
    record.CurveAnimation = FireProjectileData::FireAnimationType::None;
    record.IgnoreCollisions = false;
    record.FirstScanDistance = firstScanDistance;
    record.ActivationDelay = 0;
    record.CollisionLayers = Masks::PlayerBulletBlockers;
    // The authored start is a fraction of the maximum distance: 0.5 of 20 starts the falloff at
    // 10.
    record.DamageFalloffStartDistance = _maxDistance * _damageFalloffStartDistance;
    record.ShouldRaycastOnFire = true;
    // The routine can outlive this call and the weapon, so it takes a Ref and its own copy of the
    // record.
    StartRoutine(FireInternalHandle(Ref<ProjectileWeapon>(*this), record));
}

Routine ProjectileWeapon::FireInternalHandle(Ref<ProjectileWeapon> weapon, FireProjectileData record) {
    // Also rolled once, so either every burst of this pull is doubled or none is.
    const bool doubled = SharedRandom().Value() < weapon->GetStatModifier(StatType::ExtraBulletsPerShotChance);
    // Kept apart because the loop overwrites the record's velocity; each bullet spreads from the
    // true aim and not from the bullet before it.
    const Vec3 aim = record.Velocity;
    // The first burst is not counted among the additional ones, so a setting of 2 fires three
    // bursts.
    for (int burst = 0; burst <= weapon->_additionalBurstsPerShot; ++burst) {
        const int perShot = weapon->_bulletsPerShot;
        const int count = doubled ? perShot * 2 : perShot;
        // Fetched anew for each burst, since the pool may have been exchanged or cleaned during
        // the delay.
        const std::shared_ptr<ObjectPool<SimulatedPhysicsProjectile>> pool = weapon->GetPool();
        for (int i = 0; i < count; ++i) {
            // With 3 bullets per shot doubled to 6, indices 3 to 5 are marked as extra.
            record.IsExtraBullet = i >= perShot;
            SimulatedPhysicsProjectile* bullet = pool ? pool->Get() : nullptr;
            Vec3 direction = aim;
            const float spread = weapon->_bulletSpread;
            if (spread > 0) {
                Random& random = SharedRandom();
                const float yaw = random.Range(-spread, spread) * SpreadDegrees;
                direction = AngleAxis(yaw, axis::Up) * direction;
                // The length varies as well as the angle: a spread of 0.1 scales it to between 0.9
                // and 1.1, so the bullets of one burst do not fly in step.
                direction *= 1 + random.Range(-spread, spread);
            }
            // Levelled after the spread, so a tilted muzzle does not send bullets up or down.
            record.Velocity = Flat(direction);
            if (bullet != nullptr) {
                bullet->Fire(record);
            }
        }
        if (SceneObject* shellPoint = weapon->_shellFxPosition.Get()) {
            if (WeaponShellFx* shells = WeaponShellFx::Instance()) {
                shells->Play(shellPoint->GetTransform());
            }
        }
        // Raised once for each burst, not for each bullet.
        weapon->CallFiredEvent();
        if (SceneObject* muzzle = weapon->MuzzleEffect) {
            // The dedicated muzzle effect wins; a bare particle system is played only when there
            // is none.
            if (GunMuzzleFx* flash = muzzle->GetComponent<GunMuzzleFx>()) {
                flash->Play();
            } else if (ParticleSystem* effect = muzzle->GetComponent<ParticleSystem>()) {
                effect->Play(true);
            }
        }
        // A gun without additional bursts never waits here. The others wait after the last burst
        // too, so their routine ends one delay later.
        if (weapon->_additionalBurstsPerShot > 0) {
            const BaseUnit* owner = weapon->Owner();
            const float delay = owner != nullptr ? owner->StatController().GetModifiedValue(weapon->_delayBetweenBursts,
                                                                                            StatType::AttackSpeed)
                                                 : weapon->_delayBetweenBursts;
            co_yield Seconds{delay};
            // The weapon may be destroyed during the wait, and the next burst would read its
            // fields.
            if (!weapon) {
                co_return;
            }
        }
    }
}

// Averages one full clip over the time to empty and reload it. With damage 5, chance 0.01, a
// cooldown of 0.1, 30 shots, a 1 second reload and single bullets without spread, the cycle is 4
// seconds and the result is 5.1 x 30 / 4 = 38.25.
float ProjectileWeapon::CalculateDps(bool scaleModifiers) const {
    float d = _damage;
    float c = _criticalChance;
    float t = _cooldown ? _cooldown->CooldownTime() : 0.0f;
    if (scaleModifiers && Owner() != nullptr) {
        const UnitStatController& stats = Owner()->StatController();
        d = stats.GetModifiedValue(d, StatType::AttackPower);
        c = stats.GetModifiedValue(c, StatType::CriticalChance);
        t = stats.GetModifiedValue(t, StatType::AttackSpeed);
    }
    float a = 1;
    if (_projectileTemplate) {
        const SceneObject& prototype = _projectileTemplate->Prototype(ContentSystem::Current().Assets());
        if (const ExplodingProjectile* exploding = prototype.GetComponent<ExplodingProjectile>()) {
            // An explosion counts as its radius plus one, so a radius of 2 triples the figure.
            a = exploding->ExplosionRadius() + 1;
        }
    }
    // This already includes the owner's ReloadSpeed, whatever scaleModifiers says.
    const float r = ReloadTime();
    const float n = static_cast<float>(Ammo());
    const float cycle = r + t * n;
    // Without a reload time and a cooldown there is no cycle to divide by.
    if (cycle <= 0) {
        return 0;
    }
    return (1 - SpreadDpsPenalty * _bulletSpread) * a * (d + 2 * c * d) * n * static_cast<float>(_bulletsPerShot) *
           static_cast<float>(_additionalBurstsPerShot + 1) * (60 / cycle) / 60;
}

}  // namespace rotfang
