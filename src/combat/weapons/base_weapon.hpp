#pragma once

#include "combat/weapons/weapon_type.hpp"
#include "engine/content/asset_ref.hpp"
#include "engine/content/fields.hpp"
#include "engine/core/event.hpp"
#include "engine/scene/component.hpp"

namespace rotfang {

class AnimatorController;
class BaseUnit;
class Cooldown;
class WeaponMetadata;

/// The base of every weapon a unit carries. A weapon lives on its own object, made from the template its
/// `WeaponMetadata` names. Its carrier binds it, presses its trigger and destroys it when another weapon
/// replaces it. The base holds the tuning all weapons share, the gate in front of every shot and the
/// three weapon events, and tells the carrier how to treat the weapon (line of fire, laser, animation).
class BaseWeapon : public Component {
public:
    static void Describe(Fields<BaseWeapon>& fields);

    void Awake() override;
    void OnDestroy() override;

    /// Reports what is missing from the weapon's set-up; subclasses add their own checks.
    virtual void AssertSetupValidity() {}

    /// Stores the owner and metadata and raises `Equipped`, also for no owner (the carrier unbinds a
    /// weapon it is about to destroy with `Bind(nullptr, nullptr)`).
    void Bind(BaseUnit* owner, const WeaponMetadata* metadata);
    /// The one gate in front of every shot: the weapon's own constraints first, then its cooldown. A
    /// refused constraint never starts the cooldown. True when the weapon fired.
    bool PressTrigger();
    void CallFiredEvent();

    /// Damage per second in internal units, for displays; with `scaleModifiers` the owner's stats apply
    /// (the weapon then needs an owner).
    virtual float CalculateDps(bool scaleModifiers) const = 0;

    /// Whether the carrier must see its target from `FirePosition` before firing.
    virtual bool CheckForLineOfFire() const { return true; }
    virtual bool AimFromFiringPoint() const { return true; }
    virtual bool ShouldAnimateAttack() const { return true; }
    /// Whether the carrier shows an aim laser at `FirePosition`.
    virtual bool LaserActive() const { return true; }
    virtual Transform& FirePosition() const = 0;

    WeaponType Type() const { return _type; }
    /// Replaces the carrier's animations for the weapon's type; may be empty.
    const AssetRef<AnimatorController>& OverrideAnimator() const { return _overrideAnimator; }
    /// The fire-rate gate; null for a weapon that fires whenever its constraints allow.
    Cooldown* GetCooldown() const { return _cooldown.Get(); }
    float Damage() const { return _damage; }
    float CriticalChance() const { return _criticalChance; }
    float PushbackForce() const { return _bulletPushbackForce; }
    float ScreenShakeForce() const { return _screenShakeForce; }

    const WeaponMetadata* Metadata() const { return _metadata; }
    void SetMetadata(const WeaponMetadata* metadata) { _metadata = metadata; }
    BaseUnit* Owner() const { return _owner.Get(); }
    void SetOwner(BaseUnit* owner);

    Event<BaseWeapon&> Unequipped;  ///< As the weapon is destroyed.
    Event<BaseWeapon&> Equipped;    ///< On every `Bind`.
    Event<BaseWeapon&> Fired;

protected:
    virtual void AwakeInternal() {}
    virtual void OnDestroyInternal() {}
    virtual bool CheckPressTriggerInternalConstraints() { return true; }
    virtual void FireInternal() {}
    /// Only for a real owner.
    virtual void BindInternal(BaseUnit& /*owner*/) {}

    WeaponType _type = WeaponType::Pistol;
    AssetRef<AnimatorController> _overrideAnimator;
    Ref<Cooldown> _cooldown;
    float _damage = 5;
    float _screenShakeForce = 0.15f;
    float _bulletPushbackForce = 5;
    float _criticalChance = 0.01f;

private:
    const WeaponMetadata* _metadata = nullptr;
    Ref<BaseUnit> _owner;
};

}  // namespace rotfang
