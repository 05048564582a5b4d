#pragma once

#include "combat/units/humanoid.hpp"
#include "engine/physics/collision.hpp"

#include <vector>

namespace rotfang {

class ImpulseSource;
class Item;
class ParticleSystem;

/// The unit the person plays. The stick or the keys move it; standing still, it aims and fires on its own
/// at the best enemy it can hit. It owns the armor points that each swallow one hit, the near-death guard
/// that leaves a sliver of life after a lethal hit from high health, the recoil and camera shake of firing
/// and of being hit, and the no-clip layer while it is invincible. Everything else finds it through
/// `Instance()`.
class Player : public Humanoid {
public:
    static constexpr int MaxArmor = 5;
    static constexpr float FindTargetInterval = 0.1f;
    /// A stop after moving leaves at least this share of the cooldown before the first shot.
    static constexpr float StopCooldownRatio = 0.5f;
    static constexpr float MarkerHeight = 0.11f;

    static void Describe(Fields<Player>& fields);

    /// The current player, or null.
    static Player* Instance();

    void AssertSetupValidity() override;
    void OnEnable() override;
    void OnDestroy() override;

    void AddArmor(int amount);
    int Armor() const { return _armor; }
    /// Applies a picked-up item: a stat upgrade raises its stat, a consumable credits itself.
    void PickUp(Item& item);
    /// An enemy's collider touched the player.
    void TouchedBy(BaseUnit& enemy);

    /// Links of the damage chain, run first.
    float DeathGuardModifier(float damage);
    float ArmorDamageModifier(float currentDamage);

    /// Keeps or chooses the target; runs every tenth of a second.
    void FindTarget();
    bool HasLineOfFire(BaseUnit& target);
    float HitInvinsibilityTime() const { return _hitInvinsibilityTime; }

    Event<int> ArmorChanged;
    Event<> TouchedByZombie;

    /// Raised once the mission's weapon has been picked from the offer at its start.
    static Event<Player&>& PickedStartingWeapon();

protected:
    void AwakeInternal() override;
    void StartInternal() override;
    void FixedUpdateInternal() override;
    void OnDied(Damageable& damageable) override;
    void SetInvincibleInternal(float time) override;

private:
    /// The live enemies in list order.
    std::vector<BaseUnit*> LiveEnemies() const;
    Vec2 JoystickAxes() const;
    void OnTargetedEnemyDied(Damageable& damageable);
    void OnDamaged(Damageable& damageable, float amount);
    void OnFiredWeapon(BaseWeapon& weapon);
    void OnEquippedNewWeapon(BaseWeapon* oldWeapon, BaseWeapon* newWeapon);
    void OnPlayerStatUpgraded(StatType stat, float value);
    void ApplyWeaponLevel(BaseWeapon* newWeapon);
    /// Takes off the level bonuses of the weapon held before.
    void ReduceWeaponFromLevel();
    void TryChangeWeaponToExplosiveProjectiles(BaseWeapon* weapon);
    void GenerateScreenShake(float force);
    void SetNoClip(float time);
    Routine SetNoClipRoutine(float time);
    /// Offers the mission's weapon once the mission's interface is up to ask.
    Routine ShowWeaponSelection();
    /// The town hall's perks, once the mission's weapon is in hand: their stats, the starting armour and
    /// the starting ability.
    void ApplyMetaBonuses();
    void TryGiveStartingAbility();

    float _hitInvinsibilityTime = 0.5f;
    float _damageShakeForce = 0.25f;
    float _itemCollectShakeForce = 0.12f;
    float _nearDeathGuard = 0.05f;  ///< The share of life a lethal hit leaves.
    AssetRef<Template> _explodingProjectileUpgradeTemplate;
    Ref<SceneObject> _playerMovementMarker;
    float _movementMarkerMaxDistance = 2;
    Ref<ParticleSystem> _movementParticleSystem;
    float _weaponPushbackForceMultiplier = 20;
    ForceMode _forceMode = ForceMode::Acceleration;

    int _armor = 0;
    /// Shakes the cameras when no follow camera is there to shake.
    Ref<ImpulseSource> _legacyImpulseSource;
    RoutineId _noClipRoutine = 0;
    /// The weapon whose level bonuses the player carries, and its level.
    const WeaponMetadata* _levelledMetadata = nullptr;
    int _levelledLevel = 0;
};

}  // namespace rotfang
