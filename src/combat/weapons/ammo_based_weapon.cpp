/*
 * Keeps the shot count of a clip weapon and the timing of its refills. Waking builds the muzzle
 * effect and loads the clip, each shot takes one off the count, and both the reload and the
 * delayed fill end in the same SetFullAmmo, which raises Reloaded.
 */
#include "combat/weapons/ammo_based_weapon.hpp"

#include "combat/units/base_unit.hpp"
#include "engine/content/value_kind.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/scene_object.hpp"

namespace rotfang {

void AmmoBasedWeapon::Describe(Fields<AmmoBasedWeapon>& fields) {
    fields.Inherit<BaseWeapon>();
    fields.Add("firePosition", &AmmoBasedWeapon::_firePosition);
    fields.Add("muzzleEffectTemplate", &AmmoBasedWeapon::_muzzleEffectTemplate);
    fields.Bounded("ammo", &AmmoBasedWeapon::_ammo, 0, 100000);
    fields.Bounded("reloadTime", &AmmoBasedWeapon::_reloadTime, 0.0f, 1000.0f);
}

Transform& AmmoBasedWeapon::FirePosition() const {
    return _firePosition ? _firePosition->GetTransform() : GetTransform();
}

// The modifier divides, so a 1 second reload with a ReloadSpeed of 1.25 takes 0.8 seconds. Without
// an owner the authored time stands.
float AmmoBasedWeapon::ReloadTime() const {
    const BaseUnit* owner = Owner();
    if (owner == nullptr) {
        return _reloadTime;
    }
    return _reloadTime / owner->StatController().GetStatModifier(StatType::ReloadSpeed);
}

Routine AmmoBasedWeapon::Reload() {
    ReloadStarted.Raise(*this);
    co_yield Seconds{ReloadTime()};
    SetFullAmmo();
}

void AmmoBasedWeapon::SetFullAmmo() {
    RemainingAmmo = _ammo;
    Reloaded.Raise(*this);
}

void AmmoBasedWeapon::SetFullAmmo(float delay) {
    // The routine gets a Ref and not a bare pointer, because the weapon may be destroyed during
    // the delay; the check after the wait then skips the fill.
    StartRoutine(FillAfter(delay, Ref<AmmoBasedWeapon>(*this)));
}

Routine AmmoBasedWeapon::FillAfter(float delay, Ref<AmmoBasedWeapon> weapon) {
    co_yield Seconds{delay};
    if (weapon) {
        weapon->SetFullAmmo();
    }
}

void AmmoBasedWeapon::AwakeInternal() {
    if (_muzzleEffectTemplate) {
        // Made straight under the muzzle: a weapon built with its scene has no active scene to borrow. The
        // authored muzzle holds it even where the weapon fires from its owner, as the flamethrower does.
        SceneObject& muzzle = _firePosition ? *_firePosition : FirePosition().GetSceneObject();
        SceneObject& effect =
            _muzzleEffectTemplate->Instantiate(ContentSystem::Current().Assets(), {.parent = &muzzle});
        MuzzleEffect = &effect;
        Transform& placed = effect.GetTransform();
        placed.SetLocalPosition(Vec3(0));
        placed.SetLocalRotation(Identity);
        // The turn is reset first and the roll is then taken out, so the effect keeps the muzzle's
        // pitch and heading.
        const Vec3 angles = placed.EulerAngles();
        placed.SetEulerAngles({angles.x, angles.y, 0});
    }
    // Set directly and not through SetFullAmmo, so waking raises no Reloaded.
    RemainingAmmo = _ammo;
}

void AmmoBasedWeapon::OnDestroyInternal() {
    Reloaded.Clear();
    ReloadStarted.Clear();
}

void AmmoBasedWeapon::FireInternal() {
    RemainingAmmo--;
}

}  // namespace rotfang
