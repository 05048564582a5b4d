/*
 * Two parts that ride along with a weapon: one draws an aim line, the other lends the weapon's
 * owner a stat bonus. The laser compares the owner's movement with its own active flag every late
 * update, so the line is switched only when the state changes, while its points are computed anew
 * on each still frame. The bonus follows the weapon's equip and unequip events, and its owner
 * reference doubles as the record of who holds the bonus now.
 */
#include "combat/weapons/weapon_companions.hpp"

#include "combat/units/base_unit.hpp"
#include "combat/units/layers.hpp"
#include "combat/weapons/base_weapon.hpp"
#include "data/catalogues/stat_modifier.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/scene/scene_object.hpp"

#include <vector>

namespace rotfang {

void WeaponLaser::Describe(Fields<WeaponLaser>& fields) {
    fields.Bounded("extraVertices", &WeaponLaser::_extraVertices, 0, 1000);
}

void WeaponLaser::Awake() {
    if (LineRenderer* line = GetComponent<LineRenderer>()) {
        _lineRenderer = *line;
    }
    // The owner decides here as it does in `Bind`, so a unit bound before this runs keeps the
    // component enabled.
    SetEnabled(_owner.Get() != nullptr);
    TurnOff();
}

void WeaponLaser::Bind(BaseUnit* unit) {
    _owner = unit != nullptr ? Ref<BaseUnit>(*unit) : Ref<BaseUnit>();
    SetEnabled(unit != nullptr);
}

void WeaponLaser::TurnOff() {
    _isActive = false;
    if (LineRenderer* line = _lineRenderer.Get()) {
        line->SetEnabled(false);
    }
}

void WeaponLaser::LateUpdate() {
    const BaseUnit* owner = _owner.Get();
    if (owner == nullptr) {
        return;
    }
    if (owner->IsMoving()) {
        if (_isActive) {
            TurnOff();
        }
        return;
    }
    LineRenderer* line = _lineRenderer.Get();
    if (!_isActive) {
        _isActive = true;
        if (line != nullptr) {
            line->SetEnabled(true);
            // The count must match the points passed below: both ends plus the extra vertices, so
            // 10 extra make 12.
            line->SetPositionCount(_extraVertices + 2);
        }
    }
    if (line == nullptr) {
        return;
    }
    const Transform& transform = GetTransform();
    const Vec3 start = transform.Position();
    Vec3 direction = Flat(transform.Forward());
    // A weapon pointing straight up or down has no flat direction, and normalizing a zero vector
    // would divide by zero. The line then keeps the points it had.
    if (glm::length(direction) <= 0) {
        return;
    }
    direction = glm::normalize(direction);
    RaycastHit hit;
    // The ray has no length limit, so a far obstacle still ends the line; `FreeLength` counts only
    // when nothing is hit.
    const Vec3 end = Physics::Raycast(start, direction, hit, Physics::Infinity, Masks::PlayerBulletBlockers)
                         ? hit.point
                         : start + direction * FreeLength;
    std::vector<Vec3> points(static_cast<std::size_t>(_extraVertices + 2));
    points.front() = start;
    const float parts = static_cast<float>(_extraVertices + 2);
    for (int i = 1; i <= _extraVertices; ++i) {
        points[static_cast<std::size_t>(i)] = Lerp(start, end, static_cast<float>(i) / parts);
    }
    points.back() = end;
    line->SetPositions(points);
}

void WeaponStatModifier::Describe(Fields<WeaponStatModifier>& fields) {
    fields.Add("stat", &WeaponStatModifier::_stat);
    fields.Add("modifier", &WeaponStatModifier::_modifier);
}

void WeaponStatModifier::Awake() {
    BaseWeapon* weapon = GetComponent<BaseWeapon>();
    if (weapon == nullptr) {
        Log::Error("{} carries a stat bonus but no weapon", GetSceneObject().ToString());
        return;
    }
    _weapon = *weapon;
    // A weapon that already has an owner gives its bonus at once, without waiting for an equip
    // event. Recording the owner lets `OnEquipped` recognise a repeat for the same unit.
    if (BaseUnit* owner = weapon->Owner()) {
        ApplyStatModifier(*owner, 1);
        _owner = *owner;
    }
    weapon->Equipped.Add(this, &WeaponStatModifier::OnEquipped);
    weapon->Unequipped.Add(this, &WeaponStatModifier::OnUnequipped);
}

void WeaponStatModifier::OnDestroy() {
    // The weapon's own destruction already took the bonus back; this only catches the bonus leaving alone.
    TakeBack();
}

void WeaponStatModifier::ApplyStatModifier(BaseUnit& weaponOwner, float multiplier) const {
    weaponOwner.StatController().ModifyStat(StatModifier(_stat, _modifier), multiplier);
}

void WeaponStatModifier::OnEquipped(BaseWeapon& weapon) {
    BaseUnit* owner = weapon.Owner();
    if (owner == nullptr) {
        TakeBack();
        return;
    }
    if (owner == _owner.Get()) {
        return;  // bound again to the same owner: the bonus is there already
    }
    // The old owner must pay back before `_owner` is overwritten, since that reference is the only
    // way to reach it.
    TakeBack();
    _owner = *owner;
    ApplyStatModifier(*owner, 1);
}

void WeaponStatModifier::OnUnequipped(BaseWeapon& /*weapon*/) {
    TakeBack();
}

void WeaponStatModifier::TakeBack() {
    if (BaseUnit* owner = _owner.Get()) {
        // Clearing the reference first makes a second call find no owner and do nothing, so
        // unequipping and then destroying subtracts the bonus once. A bonus of 0.2 is applied with
        // multiplier 1 and later with -1.
        _owner = Ref<BaseUnit>();
        ApplyStatModifier(*owner, -1);
    }
}

}  // namespace rotfang
