/*
 * Runs the life of a weapon as fixed steps with hooks for subclasses: wake, bind to an owner,
 * fire, destroy. FireInternal is reached only through PressTrigger, and raising Fired is left to
 * the subclass through CallFiredEvent.
 */
#include "combat/weapons/base_weapon.hpp"

#include "combat/timing/cooldown.hpp"
#include "combat/units/base_unit.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/content/value_kind.hpp"

namespace rotfang {

void BaseWeapon::Describe(Fields<BaseWeapon>& fields) {
    fields.Add("type", &BaseWeapon::_type);
    fields.Add("overrideAnimator", &BaseWeapon::_overrideAnimator);
    fields.Add("cooldown", &BaseWeapon::_cooldown);
    fields.Add("damage", &BaseWeapon::_damage);
    fields.Add("screenShakeForce", &BaseWeapon::_screenShakeForce);
    fields.Add("bulletPushbackForce", &BaseWeapon::_bulletPushbackForce);
    fields.Bounded("criticalChance", &BaseWeapon::_criticalChance, 0.0f, 1.0f);
}

void BaseWeapon::Awake() {
    AwakeInternal();
}

void BaseWeapon::OnDestroy() {
    // Listeners hear this before the events are cleared and before the subclass cleans up.
    Unequipped.Raise(*this);
    Unequipped.Clear();
    Equipped.Clear();
    Fired.Clear();
    OnDestroyInternal();
}

void BaseWeapon::Bind(BaseUnit* owner, const WeaponMetadata* metadata) {
    _owner = owner;
    // The hook runs with the new owner already stored but the old metadata still in place;
    // Equipped comes last, when both are set.
    if (owner != nullptr) {
        BindInternal(*owner);
    }
    _metadata = metadata;
    Equipped.Raise(*this);
}

bool BaseWeapon::PressTrigger() {
    if (!CheckPressTriggerInternalConstraints()) {
        return false;
    }
    if (_cooldown && !_cooldown->TryActivate()) {
        return false;
    }
    FireInternal();
    return true;
}

void BaseWeapon::CallFiredEvent() {
    Fired.Raise(*this);
}

}  // namespace rotfang
