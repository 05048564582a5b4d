#pragma once

#include "combat/units/base_unit.hpp"
#include "combat/weapons/weapon_type.hpp"
#include "engine/content/asset_ref.hpp"

#include <map>

namespace rotfang {

class AmmoBasedWeapon;
class AnimatorController;
class BaseWeapon;
class Template;
class WeaponMetadata;

/// A unit that carries one weapon: the player and the survivors. It equips and replaces weapons, plays
/// the animations of the weapon's family, reloads clip weapons (by itself when the clip is empty, quickly
/// when a room is cleared), and fires at its target after turning so that the muzzle line, which runs
/// beside the unit's centre, passes through it.
class Humanoid : public BaseUnit {
public:
    static void Describe(Fields<Humanoid>& fields);

    /// Puts a made weapon in hand, destroying the one held before. A reload in progress ends.
    void Equip(BaseWeapon& weapon, const WeaponMetadata* metadata);
    /// Whether a reload started.
    bool TryReload(bool onlyEmptyClip);
    /// The reload after a cleared room: a slow reload is sped up for a moment.
    void PerformFastReload();
    /// Whether the weapon fired this step; turns toward the aim while it cannot.
    bool TryFire();
    bool FireWeapon();
    /// The unit's rotation at which the muzzle line passes through the target; not a number in any
    /// component when the target stands nearer to the centre than the muzzle line runs.
    Quat CalculateAimDirection() const;

    BaseWeapon* EquippedWeapon() const { return _equippedWeapon.Get(); }
    const Template* StartingWeapon() const { return _startingWeapon.Get(); }
    bool IsReloading() const { return _isReloading; }

    Event<BaseWeapon*, BaseWeapon*> EquippedNewWeapon;  ///< Old (may be null) and new weapon.
    Event<BaseWeapon&> FiredWeapon;
    Event<AmmoBasedWeapon&> StartedReload;

protected:
    void AwakeInternal() override;
    /// A cleared room reloads the weapon quickly.
    void StartInternal() override;
    void UpgradeStatInternal(StatType stat, float newValue) override;
    void OnDied(Damageable& damageable) override;
    void ClearEventListeners() override;

private:
    Routine ReloadRoutine(Ref<AmmoBasedWeapon> weapon);
    void OnReloadStarted(AmmoBasedWeapon& weapon);
    void EndReload();

    Ref<SceneObject> _weaponContainer;
    std::map<WeaponType, AssetRef<AnimatorController>> _weaponAnimationControllers;
    Ref<SceneObject> _laser;  ///< The aim laser, shown from the muzzle of weapons that want one.
    AssetRef<Template> _startingWeapon;

    bool _isReloading = false;
    RoutineId _reloadRoutine = 0;
    Ref<BaseWeapon> _equippedWeapon;
};

}  // namespace rotfang
