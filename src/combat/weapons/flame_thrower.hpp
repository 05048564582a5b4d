#pragma once

#include "combat/weapons/ammo_based_weapon.hpp"
#include "data/catalogues/stat_type.hpp"
#include "toolkit/physics/physics_casting.hpp"

namespace rotfang {

/// A clip weapon whose every tick burns each enemy inside its cone at once, and whose flame keeps
/// burning while it fires. It stops when the owner moves, dies or runs dry, a reload starts or the room
/// is cleared. Its damage and critical chance are the authored ones alone.
///
///     FlameThrower: {type: Heavy, damage: 1.2, ammo: 60, cooldown: Trigger, physicsCastData: {type: Cone, coneAngle:
///     25, coneRange: 5}}
class FlameThrower : public AmmoBasedWeapon {
public:
    static void Describe(Fields<FlameThrower>& fields);

    void Update() override;

    Transform& FirePosition() const override;
    bool AimFromFiringPoint() const override { return false; }
    bool ShouldAnimateAttack() const override { return false; }
    bool LaserActive() const override { return false; }
    bool CheckForLineOfFire() const override { return false; }
    bool ShouldShowFluidAmmoDisplay() const override { return true; }
    /// (60 / (r + tn)) x n / t x (d + dc) / 60; the argument is ignored.
    float CalculateDps(bool scaleModifiers) const override;

    void StopFiring();
    bool IsFiring() const { return _isFiring; }
    void SetIsFiring(bool isFiring) { _isFiring = isFiring; }
    const PhysicsCastData& CastData() const { return _physicsCastData; }

    Event<> StoppedFiring;

protected:
    void AwakeInternal() override;
    void BindInternal(BaseUnit& owner) override;
    void OnDestroyInternal() override;
    void FireInternal() override;

private:
    void OnStatUpgraded(StatType stat, float newValue);
    void OnReloadStarted(AmmoBasedWeapon& weapon);
    void ScaleFlame();

    PhysicsCastData _physicsCastData;
    bool _isFiring = false;
    Ref<BaseUnit> _subscribedOwner;
};

}  // namespace rotfang
