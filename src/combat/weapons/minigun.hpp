#pragma once

#include "combat/weapons/projectile_weapon.hpp"

namespace rotfang {

/// A gun that fires only once its barrel has spun up: holding the trigger adds each physics step to the
/// warm-up, and the first bullet leaves when it is full. It spins down while the owner moves, runs dry
/// or has no target.
///
///     Minigun: {warmUpTime: 0.35, cooldownSpeed: 2, barrelTransform: Model/Barrels}
class Minigun : public ProjectileWeapon {
public:
    static void Describe(Fields<Minigun>& fields);

    void FixedUpdate() override;

    bool ShouldShowFluidAmmoDisplay() const override { return true; }
    float WarmUpTime() const { return _warmUpTime; }
    float CurrentWarmUp() const { return _currentWarmUp; }
    void SetCurrentWarmUp(float warmUp) { _currentWarmUp = warmUp; }

    /// The previous and the new warm-up, in seconds (not ratios).
    Event<float, float> SpinSpeedRatioModified;

protected:
    bool CheckPressTriggerInternalConstraints() override;
    void OnDestroyInternal() override;

private:
    void ChangeWarmUp(float warmUp);

    float _warmUpTime = 0.35f;
    float _cooldownSpeed = 2;
    Ref<SceneObject> _barrelTransform;
    Vec3 _barrelRotationFullSpeed{360, 0, 0};
    float _currentWarmUp = 0;
};

}  // namespace rotfang
