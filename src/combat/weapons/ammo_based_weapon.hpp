#pragma once

#include "combat/weapons/base_weapon.hpp"
#include "engine/scene/template.hpp"

namespace rotfang {

class SceneObject;

/// A weapon with a clip: each trigger pull spends a shot, and a reload, scaled by the owner's reload
/// speed, fills the clip again. The weapon never decides to reload; its carrier runs `Reload`.
class AmmoBasedWeapon : public BaseWeapon {
public:
    static void Describe(Fields<AmmoBasedWeapon>& fields);

    /// The muzzle.
    Transform& FirePosition() const override;
    /// A continuous gauge instead of one mark per shot left.
    virtual bool ShouldShowFluidAmmoDisplay() const { return false; }

    /// The clip size; 0 never runs dry.
    int Ammo() const { return _ammo; }
    bool HasAmmo() const { return _ammo == 0 || RemainingAmmo > 0; }
    /// Seconds, shortened by the owner's `ReloadSpeed`.
    float ReloadTime() const;

    /// Raises `ReloadStarted`, waits `ReloadTime` (taken once, as the wait begins) and fills the clip. A
    /// reload stopped before its wait ends fills nothing.
    Routine Reload();
    void SetFullAmmo();
    /// Fills the clip after a delay, as a routine of the weapon.
    void SetFullAmmo(float delay);

    Event<AmmoBasedWeapon&> Reloaded;
    Event<AmmoBasedWeapon&> ReloadStarted;

    SceneObject* MuzzleEffect = nullptr;
    int RemainingAmmo = 0;

protected:
    void AwakeInternal() override;
    void OnDestroyInternal() override;
    bool CheckPressTriggerInternalConstraints() override { return HasAmmo(); }
    /// Spends one shot; with an unlimited clip the count keeps falling and nothing reads it.
    void FireInternal() override;

    Ref<SceneObject> _firePosition;
    AssetRef<Template> _muzzleEffectTemplate;
    int _ammo = 30;
    float _reloadTime = 1;

private:
    static Routine FillAfter(float delay, Ref<AmmoBasedWeapon> weapon);
};

}  // namespace rotfang
