/*
 * Splits an attack in two: the trigger only raises Fired, and the damage waits for the OnMeleeHit
 * event of the owner's animation listener. Binding connects the weapon to that listener and to the
 * owner's stat changes, and Unsubscribe undoes both on a new bind or on destruction.
 */
#include "combat/weapons/melee_weapon.hpp"

#include "combat/damage/damage_controller.hpp"
#include "combat/damage/hittable.hpp"
#include "combat/timing/cooldown.hpp"
#include "combat/units/base_unit.hpp"
#include "combat/units/layers.hpp"
#include "engine/core/random.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/scene_object.hpp"
#include "mission_ui/model_fx/model_variants.hpp"

namespace rotfang {

void MeleeWeapon::Describe(Fields<MeleeWeapon>& fields) {
    fields.Inherit<BaseWeapon>();
    fields.Add("physicsCastData", &MeleeWeapon::_physicsCastData);
}

Transform& MeleeWeapon::FirePosition() const {
    BaseUnit* owner = Owner();
    return owner != nullptr ? owner->GetTransform() : GetTransform();
}

// Each critical hit is counted as twice the damage on top of the normal blow. With damage 9,
// chance 0.01 and a cooldown of 0.5 the result is (9 + 0.18) / 0.5 = 18.36.
float MeleeWeapon::CalculateDps(bool /*scaleModifiers*/) const {
    const float t = _cooldown ? _cooldown->CooldownTime() : 0.0f;
    if (t <= 0) {
        return 0;
    }
    const float d = _damage;
    const float c = _criticalChance;
    return (60 / t) * (d + 2 * d * c) / 60;
}

void MeleeWeapon::BindInternal(BaseUnit& owner) {
    // Must come before the new references are stored, or the old owner and listener could no
    // longer be reached to unsubscribe.
    Unsubscribe();
    _subscribedOwner = owner;
    owner.StatController().StatUpgraded.Add(this, &MeleeWeapon::OnStatUpgraded);
    HumanoidAnimationListener* listener = owner.GetSceneObject().GetComponent<HumanoidAnimationListener>();
    // The listener may sit on the model below the unit, so the children are searched when the unit
    // itself has none. With no listener at all the swing still raises Fired but no animation event
    // lands a blow.
    if (listener == nullptr) {
        listener = owner.GetSceneObject().GetComponentInChildren<HumanoidAnimationListener>();
    }
    if (listener != nullptr) {
        _listener = *listener;
        listener->OnMeleeHit.Add(this, &MeleeWeapon::MeleeHit);
    }
}

void MeleeWeapon::OnDestroyInternal() {
    Unsubscribe();
}

void MeleeWeapon::Unsubscribe() {
    if (BaseUnit* previous = _subscribedOwner.Get()) {
        previous->StatController().StatUpgraded.RemoveOwner(this);
    }
    if (HumanoidAnimationListener* listener = _listener.Get()) {
        listener->OnMeleeHit.RemoveOwner(this);
    }
    // Emptied so that a second call finds nothing left to remove.
    _subscribedOwner = Ref<BaseUnit>();
    _listener = Ref<HumanoidAnimationListener>();
}

void MeleeWeapon::OnStatUpgraded(StatType stat, float newValue) {
    if (stat == StatType::AttackRange) {
        _physicsCastData.SetScaleMultiplier(newValue);
    }
}

void MeleeWeapon::FireInternal() {
    CallFiredEvent();
}

void MeleeWeapon::MeleeHit() {
    BaseUnit* owner = Owner();
    // The animation can reach its hit moment after the weapon was unbound.
    if (owner == nullptr) {
        return;
    }
    const Transform& from = owner->GetTransform();
    const Vec3 origin = from.Position();
    const std::optional<std::vector<Collider*>> found =
        _physicsCastData.Cast(origin, from.Rotation(), Masks::AllEnemies);
    if (!found) {
        return;
    }
    // Keep hold of the enemies first: a blow that kills one may take its collider with it.
    std::vector<Ref<BaseUnit>> enemies;
    for (Collider* collider : *found) {
        BaseUnit* unit = collider->GetSceneObject().GetComponent<BaseUnit>();
        if (unit != nullptr && unit->IsEnemy()) {
            enemies.emplace_back(*unit);
        }
    }
    const float criticalModifier = owner->StatController().GetStatModifier(StatType::CriticalChance);
    for (const Ref<BaseUnit>& held : enemies) {
        BaseUnit* enemy = held.Get();
        if (enemy == nullptr) {
            continue;
        }
        // Each enemy gets its own roll. A chance of 0.01 with a modifier of 1.5 gives 0.015.
        const bool isCritical = SharedRandom().Value() < _criticalChance * criticalModifier;
        // Read before the damage, since a killed enemy may no longer be there to ask.
        const Vec3 position = enemy->GetTransform().Position();
        DamageController::Damage(enemy, _damage, isCritical, 0, DamageType::Regular);
        // The Ref is tested again because the blow may have destroyed the enemy, which would leave
        // the plain pointer dangling.
        if (Rigidbody* body = held ? enemy->GetRigidbody() : nullptr) {
            const Vec3 away = position - origin;
            // An enemy exactly at the origin has no direction, and normalizing a zero vector would
            // give an invalid force.
            if (glm::length(away) > 0) {
                body->AddForce(glm::normalize(away) * _bulletPushbackForce * PushMultiplier, ForceMode::Impulse);
            }
        }
    }
}

}  // namespace rotfang
