/*
 * Puts a spin-up in front of the projectile weapon's shot. Trigger presses raise _currentWarmUp
 * through the constraint check, FixedUpdate lowers it when the owner cannot fire, and the barrel
 * turns in proportion to it.
 */
#include "combat/weapons/minigun.hpp"

#include "combat/units/base_unit.hpp"
#include "engine/core/time.hpp"
#include "engine/scene/scene_object.hpp"
#include "toolkit/core/safe_invoke.hpp"

#include <algorithm>

namespace rotfang {

void Minigun::Describe(Fields<Minigun>& fields) {
    fields.Inherit<ProjectileWeapon>();
    fields.Bounded("warmUpTime", &Minigun::_warmUpTime, 0.0f, 60.0f);
    fields.Bounded("cooldownSpeed", &Minigun::_cooldownSpeed, 0.0f, 1000.0f);
    fields.Add("barrelTransform", &Minigun::_barrelTransform);
    fields.Add("barrelRotationFullSpeed", &Minigun::_barrelRotationFullSpeed);
}

void Minigun::OnDestroyInternal() {
    SpinSpeedRatioModified.Clear();
    ProjectileWeapon::OnDestroyInternal();
}

void Minigun::ChangeWarmUp(float warmUp) {
    const float previous = _currentWarmUp;
    _currentWarmUp = warmUp;
    SafeInvoke(SpinSpeedRatioModified, previous, warmUp);
}

// Not a pure test: each call with ammo adds spin, even when the cooldown then refuses the shot.
// With steps of 0.02 and a warm-up of 0.35, the 18th press is the first to pass.
bool Minigun::CheckPressTriggerInternalConstraints() {
    if (_ammo != 0 && RemainingAmmo <= 0) {
        return false;
    }
    // The trigger is pressed in the physics step, so a press is worth one step of spin.
    ChangeWarmUp(std::min(_currentWarmUp + Time::FixedDeltaTime, _warmUpTime));
    // The cap makes the full warm-up exact, whatever the steps add up to.
    return _currentWarmUp >= _warmUpTime;
}

void Minigun::FixedUpdate() {
    const BaseUnit* owner = Owner();
    if (_currentWarmUp <= 0 || owner == nullptr) {
        return;
    }
    if (owner->IsMoving() || !HasAmmo() || owner->Target() == nullptr) {
        // At a cooldownSpeed of 2 and steps of 0.02, a full 0.35 loses 0.04 a step and reaches 0
        // on the ninth.
        ChangeWarmUp(std::max(_currentWarmUp - Time::FixedDeltaTime * _cooldownSpeed, 0.0f));
        if (_currentWarmUp <= 0) {
            return;
        }
    }
    // A warm-up time of 0 would make the ratio below divide by zero.
    if (SceneObject* barrel = _barrelTransform.Get(); barrel != nullptr && _warmUpTime > 0) {
        barrel->GetTransform().Rotate(_barrelRotationFullSpeed * (_currentWarmUp / _warmUpTime));
    }
}

}  // namespace rotfang
