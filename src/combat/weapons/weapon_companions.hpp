#pragma once

#include "data/catalogues/stat_type.hpp"
#include "engine/content/fields.hpp"
#include "engine/scene/component.hpp"

namespace rotfang {

class BaseUnit;
class BaseWeapon;
class LineRenderer;

/// The aim laser: a line from the carrier's weapon to the first thing a bullet would stop at, shown
/// while the carrier stands still. Without an owner it does nothing each frame.
///
///     WeaponLaser: {extraVertices: 10}
class WeaponLaser : public Component {
public:
    static constexpr float FreeLength = 30;

    static void Describe(Fields<WeaponLaser>& fields);

    void Awake() override;
    void LateUpdate() override;

    /// Works each frame exactly while it has an owner.
    void Bind(BaseUnit* unit);
    void TurnOff();
    bool IsActive() const { return _isActive; }

private:
    int _extraVertices = 10;
    Ref<LineRenderer> _lineRenderer;
    Ref<BaseUnit> _owner;
    bool _isActive = true;
};

/// A lasting stat bonus that the weapon gives its owner while it is equipped, taken back exactly once
/// when the weapon is unbound or destroyed.
///
///     WeaponStatModifier: {stat: MovementSpeed, modifier: 0.2}
class WeaponStatModifier : public Component {
public:
    static void Describe(Fields<WeaponStatModifier>& fields);

    void Awake() override;
    void OnDestroy() override;

    /// +1 gives the bonus, -1 takes it back.
    void ApplyStatModifier(BaseUnit& weaponOwner, float multiplier) const;
    BaseUnit* AppliedTo() const { return _owner.Get(); }

private:
    void OnEquipped(BaseWeapon& weapon);
    void OnUnequipped(BaseWeapon& weapon);
    void TakeBack();

    StatType _stat = StatType::MovementSpeed;
    float _modifier = 0;
    Ref<BaseUnit> _owner;
    Ref<BaseWeapon> _weapon;
};

}  // namespace rotfang
