/*
 * Gives a unit a weapon and runs equipping, reloading, aiming and firing around it. Equip swaps
 * the weapon and with it the laser, the animation controller and the reload listener; TryFire
 * turns the unit onto its target and pulls the trigger once the weapon is ready. The reload flag
 * ties these together: it blocks firing and a second reload, and is cleared by hand when the
 * routine is cut short. A cleared room sets off a reload through the enemy and objective events.
 */
#include "combat/units/humanoid.hpp"

#include "combat/stats/temporal_stat_modifier.hpp"
#include "combat/timing/cooldown.hpp"
#include "combat/weapons/ammo_based_weapon.hpp"
#include "combat/weapons/base_weapon.hpp"
#include "combat/weapons/weapon_companions.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/lifecycle.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/template.hpp"
#include "missions/enemies/room_enemy_controller.hpp"
#include "missions/objectives/room_objective_controller.hpp"
#include "toolkit/core/safe_invoke.hpp"

#include <cmath>

namespace rotfang {

namespace {

/// A reload slower than this is sped up when a room is cleared.
constexpr float FastReloadThreshold = 1;
constexpr float FastReloadDuration = 2;

// Tested apart from IsIdentity, whose comparison is false for such values and would let them pass
// as a real turn.
bool IsNaN(Quat q) {
    return std::isnan(q.x) || std::isnan(q.y) || std::isnan(q.z) || std::isnan(q.w);
}

bool IsIdentity(Quat q) {
    return std::abs(glm::dot(q, Identity)) > 0.999999f;
}

}  // namespace

void Humanoid::Describe(Fields<Humanoid>& fields) {
    fields.Inherit<BaseUnit>();
    fields.Add("weaponContainer", &Humanoid::_weaponContainer);
    fields.Add("weaponAnimationControllers", &Humanoid::_weaponAnimationControllers);
    fields.Add("laser", &Humanoid::_laser);
    fields.Add("startingWeapon", &Humanoid::_startingWeapon);
}

// Runs inside BaseUnit::Awake, after the animator is bound, which Equip relies on. Without a
// starting weapon the unit stays unarmed until Equip is called.
void Humanoid::AwakeInternal() {
    Template* starting = _startingWeapon.Get();
    if (starting == nullptr) {
        return;
    }
    Log::Info("[{}]: Equipping {} as starting weapon.", GetSceneObject().Name(), _startingWeapon.Path());
    // During a scene's load its scene is not the active one yet: the copy goes beside the unit.
    SceneObject& made =
        starting->Instantiate(ContentSystem::Current().Assets(), {.scene = GetSceneObject().GetScene()});
    if (BaseWeapon* weapon = made.GetComponent<BaseWeapon>()) {
        Equip(*weapon, nullptr);
    } else {
        Log::Error("[{}]: the starting weapon {} has no weapon on it", GetSceneObject().Name(), _startingWeapon.Path());
        Destroy(made);
    }
}

void Humanoid::StartInternal() {
    // Where both tell of a cleared room, it reloads twice: the second only adds its speed-up.
    if (RoomEnemyController* room = RoomEnemyController::Instance()) {
        room->AllEnemiesKilled.Add(this, &Humanoid::PerformFastReload);
    }
    if (RoomObjectiveController* objective = RoomObjectiveController::Instance()) {
        objective->RoomObjectiveCleared.Add(this, &Humanoid::PerformFastReload);
    }
}

void Humanoid::Equip(BaseWeapon& weapon, const WeaponMetadata* metadata) {
    weapon.Bind(this, metadata);

    // Done before the old weapon is destroyed, as the laser may still be parented to it.
    if (_laser) {
        if (weapon.LaserActive()) {
            _laser->SetActive(true);
            _laser->SetParent(&weapon.FirePosition().GetSceneObject(), false);
            _laser->GetTransform().SetLocalPosition(Vec3{0});
            _laser->GetTransform().SetLocalRotation(Identity);
            if (WeaponLaser* laser = _laser->GetComponent<WeaponLaser>()) {
                laser->Bind(this);
            }
        } else {
            // Back on the humanoid: left under the old weapon, the laser would go with it.
            _laser->SetParent(&GetSceneObject(), false);
            _laser->SetActive(false);
        }
    }

    BaseWeapon* old = _equippedWeapon.Get();
    // A reload of the weapon put away ends here, before it could refill a clip no one holds.
    EndReload();
    if (old != nullptr && old != &weapon) {
        old->Bind(nullptr, nullptr);
        Destroy(old->GetSceneObject());
    }

    // The weapon's own controller wins over the one for its type; with neither, a null controller
    // is passed on.
    AnimatorController* controller = weapon.OverrideAnimator().Get();
    if (controller == nullptr) {
        if (const auto found = _weaponAnimationControllers.find(weapon.Type());
            found != _weaponAnimationControllers.end()) {
            controller = found->second.Get();
        }
    }
    UnitAnimator().SetAnimationController(controller);

    _equippedWeapon = weapon;
    auto* clipWeapon = dynamic_cast<AmmoBasedWeapon*>(&weapon);
    // The attack speed earned so far belongs to the new weapon as well.
    if (Cooldown* cooldown = weapon.GetCooldown()) {
        cooldown->CooldownSpeedModifier = StatController().GetStatModifier(StatType::AttackSpeed);
    }
    UnitAnimator().UpdateWeaponReloadSpeed(clipWeapon);
    UnitAnimator().UpdateWeaponAttackSpeed(&weapon);

    if (_weaponContainer) {
        weapon.GetSceneObject().SetParent(_weaponContainer.Get(), false);
        weapon.GetTransform().SetLocalPosition(Vec3{0});
        weapon.GetTransform().SetLocalRotation(Identity);
    }
    if (clipWeapon != nullptr) {
        clipWeapon->ReloadStarted.Add(this, &Humanoid::OnReloadStarted);
    }
    // Raised unguarded: a failing listener stops the others.
    EquippedNewWeapon.RaiseUnguarded(old, &weapon);
}

// The attack speed is also written into the weapon's cooldown; for the reload speed just the
// animator is refreshed. With no weapon held, the cast gives null.
void Humanoid::UpgradeStatInternal(StatType stat, float newValue) {
    BaseWeapon* weapon = _equippedWeapon.Get();
    if (stat == StatType::ReloadSpeed) {
        UnitAnimator().UpdateWeaponReloadSpeed(dynamic_cast<AmmoBasedWeapon*>(weapon));
    } else if (stat == StatType::AttackSpeed && weapon != nullptr) {
        if (Cooldown* cooldown = weapon->GetCooldown()) {
            cooldown->CooldownSpeedModifier = newValue;
        }
        UnitAnimator().UpdateWeaponAttackSpeed(weapon);
    }
}

// With a clip of 12 and 11 rounds left, TryReload(false) starts a reload and TryReload(true) does
// not: it wants the clip empty and the cooldown over. The result tells that a reload has started,
// not that it is finished.
bool Humanoid::TryReload(bool onlyEmptyClip) {
    auto* weapon = dynamic_cast<AmmoBasedWeapon*>(_equippedWeapon.Get());
    if (weapon == nullptr || _isReloading) {
        return false;
    }
    if (onlyEmptyClip) {
        const Cooldown* cooldown = weapon->GetCooldown();
        if (weapon->HasAmmo() || (cooldown != nullptr && !cooldown->IsReady())) {
            return false;
        }
    } else if (weapon->RemainingAmmo == weapon->Ammo()) {
        return false;
    }
    _reloadRoutine = StartRoutine(ReloadRoutine(*weapon));
    return true;
}

Routine Humanoid::ReloadRoutine(Ref<AmmoBasedWeapon> weapon) {
    UnitAnimator().TriggerReload();
    _isReloading = true;
    co_yield weapon->Reload();
    _isReloading = false;
    _reloadRoutine = 0;
}

// A stopped routine does not reach its closing lines, so the id and the flag are reset here.
void Humanoid::EndReload() {
    if (_reloadRoutine != 0) {
        StopRoutine(_reloadRoutine);
        _reloadRoutine = 0;
    }
    _isReloading = false;
}

void Humanoid::OnReloadStarted(AmmoBasedWeapon& weapon) {
    SafeInvoke(StartedReload, weapon);
}

// The speed-up is applied before the reload starts, and also when the clip is full and no reload
// follows. A reload time of 3 asks for a ReloadSpeed modifier of 3, one of 0.8 for none.
void Humanoid::PerformFastReload() {
    auto* weapon = dynamic_cast<AmmoBasedWeapon*>(_equippedWeapon.Get());
    if (weapon == nullptr) {
        return;
    }
    const float reloadTime = weapon->ReloadTime();
    if (reloadTime > FastReloadThreshold) {
        // Each has its own id, so two in quick succession add up.
        StatController().ApplyTemporalStatModifier(TemporalStatModifier(
            Guid::New(SharedRandom()), {StatModifier{StatType::ReloadSpeed, reloadTime}}, FastReloadDuration));
    }
    TryReload(false);
}

Quat Humanoid::CalculateAimDirection() const {
    BaseUnit* target = Target();
    if (target == nullptr || !_equippedWeapon) {
        return GetTransform().Rotation();
    }
    const Transform& muzzle = _equippedWeapon->FirePosition();
    const Vec3 p = Flat(GetTransform().Position());
    const Vec3 m = Flat(muzzle.Position());
    const Vec3 f = Flat(muzzle.Forward());
    const Vec3 t = Flat(target->GetTransform().Position());

    // The point of the muzzle line nearest the centre, and the point on it as far ahead as the target.
    const float fLengthSquared = glm::dot(f, f);
    const Vec3 q = fLengthSquared > 0 ? m + f * (glm::dot(p - m, f) / fLengthSquared) : m;
    const float r = glm::length(p - t);
    const float s = glm::length(p - q);
    // A target nearer than the muzzle line's offset, say r = 0.2 and s = 0.3, puts a negative
    // number under the root. The result is then no number, which TryFire checks for.
    const Vec3 x = q + f * std::sqrt(r * r - s * s);

    const Vec3 toTarget = t - p;
    const Vec3 toX = x - p;
    const Vec3 axis = glm::cross(toTarget, toX);
    // The scalar and the cross product, normalized, form the rotation from the target's direction
    // to that of x; the inverse carries x onto the target.
    const Quat turn = glm::inverse(glm::normalize(
        Quat(glm::length(toTarget) * glm::length(toX) + glm::dot(toTarget, toX), axis.x, axis.y, axis.z)));
    return turn * GetTransform().Rotation();
}

// While the weapon is not ready the unit turns at its limited speed; once it is, the rotation
// jumps straight to the aim before the shot. A weapon without a cooldown counts as ready unless a
// reload is running.
bool Humanoid::TryFire() {
    if (Target() == nullptr || !_equippedWeapon) {
        return false;
    }
    const Quat aim = CalculateAimDirection();
    const Cooldown* cooldown = _equippedWeapon->GetCooldown();
    if (_isReloading || (cooldown != nullptr && !cooldown->IsReady())) {
        RotateTowards(aim);
        return false;
    }
    // An aim that is no number is never applied: the weapon fires where the unit faces.
    if (!IsIdentity(aim) && !IsNaN(aim)) {
        if (Rigidbody* body = GetRigidbody()) {
            body->SetRotation(aim);
        }
        GetTransform().SetRotation(aim);
    }
    return FireWeapon();
}

bool Humanoid::FireWeapon() {
    BaseWeapon* weapon = _equippedWeapon.Get();
    // A trigger the weapon refuses gives neither animation nor event.
    if (weapon == nullptr || !weapon->PressTrigger()) {
        return false;
    }
    if (weapon->ShouldAnimateAttack()) {
        UnitAnimator().TriggerAttack();
    }
    SafeInvoke(FiredWeapon, *weapon);
    return true;
}

// The base stops the routines, the reload among them, so the flag and id are cleared here;
// otherwise a revived unit would still count as reloading.
void Humanoid::OnDied(Damageable& damageable) {
    BaseUnit::OnDied(damageable);
    _isReloading = false;
    _reloadRoutine = 0;
}

void Humanoid::ClearEventListeners() {
    BaseUnit::ClearEventListeners();
    EquippedNewWeapon.Clear();
}

}  // namespace rotfang
