#pragma once

#include "combat/weapons/base_weapon.hpp"
#include "data/catalogues/stat_type.hpp"
#include "toolkit/physics/physics_casting.hpp"

namespace rotfang {

class HumanoidAnimationListener;

/// A weapon without a clip. A trigger pull only starts the swing; the blow lands when the carrier's
/// attack clip reaches its hit moment, on every enemy inside the authored shape in front of the owner,
/// each pushed away. The damage is the authored one: the owner's attack power does not scale it.
///
///     MeleeWeapon: {type: Melee, damage: 9, cooldown: Trigger, physicsCastData: {type: Cone, coneAngle: 60, coneRange:
///     2}}
class MeleeWeapon : public BaseWeapon {
public:
    static constexpr float PushMultiplier = 5;

    static void Describe(Fields<MeleeWeapon>& fields);

    bool AimFromFiringPoint() const override { return false; }
    Transform& FirePosition() const override;
    bool LaserActive() const override { return false; }
    bool CheckForLineOfFire() const override { return false; }
    /// (60 / t) x (d + 2dc) / 60 with t the cooldown; the argument is ignored.
    float CalculateDps(bool scaleModifiers) const override;

    /// The blow: the shape from the owner against every enemy in it, in the order the cast found them.
    void MeleeHit();
    const PhysicsCastData& CastData() const { return _physicsCastData; }

protected:
    void BindInternal(BaseUnit& owner) override;
    void OnDestroyInternal() override;
    /// Only raises `Fired`; the carrier swings.
    void FireInternal() override;

private:
    void OnStatUpgraded(StatType stat, float newValue);
    void Unsubscribe();

    PhysicsCastData _physicsCastData;
    Ref<BaseUnit> _subscribedOwner;
    Ref<HumanoidAnimationListener> _listener;
};

}  // namespace rotfang
