/*
 * Burns everything in its cast shape on each accepted trigger press and keeps a looping muzzle
 * effect in step with that. _isFiring links the two halves: FireInternal sets it and starts the
 * effect, while Update, a reload or a cleared room goes through StopFiring to end both. The
 * owner's AttackRange stat resizes the cast and the visible flame together.
 */
#include "combat/weapons/flame_thrower.hpp"

#include "combat/damage/damage_controller.hpp"
#include "combat/health/damageable.hpp"
#include "combat/timing/cooldown.hpp"
#include "combat/units/base_unit.hpp"
#include "combat/units/layers.hpp"
#include "engine/core/random.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/scene_object.hpp"
#include "mission_ui/model_fx/gun_muzzle_fx.hpp"
#include "missions/rooms/room_provider.hpp"
#include "toolkit/core/safe_invoke.hpp"

namespace rotfang {

void FlameThrower::Describe(Fields<FlameThrower>& fields) {
    fields.Inherit<AmmoBasedWeapon>();
    fields.Add("physicsCastData", &FlameThrower::_physicsCastData);
}

Transform& FlameThrower::FirePosition() const {
    BaseUnit* owner = Owner();
    return owner != nullptr ? owner->GetTransform() : GetTransform();
}

float FlameThrower::CalculateDps(bool /*scaleModifiers*/) const {
    const float r = ReloadTime();
    const float t = _cooldown ? _cooldown->CooldownTime() : 0.0f;
    const float n = static_cast<float>(Ammo());
    const float cycle = r + t * n;
    // Both divisors are checked here, so a weapon without a cooldown shows 0.
    if (cycle <= 0 || t <= 0) {
        return 0;
    }
    const float d = _damage;
    return (60 / cycle) * n / t * (d + d * _criticalChance) / 60;
}

void FlameThrower::AwakeInternal() {
    // The base has to run first, since it makes the MuzzleEffect that ScaleFlame resizes below.
    AmmoBasedWeapon::AwakeInternal();
    if (IRoomProvider* provider = RoomProvider::Current()) {
        provider->RoomCleared().Add(this, &FlameThrower::StopFiring);
    }
    ReloadStarted.Add(this, &FlameThrower::OnReloadStarted);
    ScaleFlame();
}

void FlameThrower::BindInternal(BaseUnit& owner) {
    // Leaving the previous owner first keeps a second bind to the same unit from subscribing
    // twice. Unbinding with a null owner does not come through here, so that subscription lasts
    // until the next real bind or the destruction.
    if (BaseUnit* previous = _subscribedOwner.Get()) {
        previous->StatController().StatUpgraded.RemoveOwner(this);
    }
    _subscribedOwner = owner;
    owner.StatController().StatUpgraded.Add(this, &FlameThrower::OnStatUpgraded);
}

void FlameThrower::OnDestroyInternal() {
    if (BaseUnit* previous = _subscribedOwner.Get()) {
        previous->StatController().StatUpgraded.RemoveOwner(this);
    }
    StoppedFiring.Clear();
    AmmoBasedWeapon::OnDestroyInternal();
}

void FlameThrower::OnStatUpgraded(StatType stat, float newValue) {
    if (stat == StatType::AttackRange) {
        // The new value replaces the multiplier, and the flame is redrawn from the changed cast.
        _physicsCastData.SetScaleMultiplier(newValue);
        ScaleFlame();
    }
}

void FlameThrower::OnReloadStarted(AmmoBasedWeapon& /*weapon*/) {
    StopFiring();
}

void FlameThrower::ScaleFlame() {
    // The flame is sized from a cone angle and a range, so a capsule cast leaves it at its
    // authored size.
    if (MuzzleEffect == nullptr || _physicsCastData.Type() == PhysicsCastType::Capsule) {
        return;
    }
    if (FlamethrowerFireFx* flame = MuzzleEffect->GetComponent<FlamethrowerFireFx>()) {
        flame->Scale(_physicsCastData.ConeAngle(), _physicsCastData.ActualRange());
    }
}

void FlameThrower::StopFiring() {
    // Raised before the flag drops, so a listener still sees IsFiring as true.
    SafeInvoke(StoppedFiring);
    _isFiring = false;
    if (MuzzleEffect != nullptr) {
        if (GunMuzzleFx* effect = MuzzleEffect->GetComponent<GunMuzzleFx>()) {
            effect->Stop();
        }
    }
}

void FlameThrower::FireInternal() {
    AmmoBasedWeapon::FireInternal();
    CallFiredEvent();
    if (MuzzleEffect != nullptr) {
        if (GunMuzzleFx* effect = MuzzleEffect->GetComponent<GunMuzzleFx>()) {
            effect->Play();
        }
    }
    // Set before the cast, so the flame burns on even when a tick finds no enemy.
    _isFiring = true;

    const Transform& from = FirePosition();
    const std::optional<std::vector<Collider*>> found =
        _physicsCastData.Cast(from.Position(), from.Rotation(), Masks::AllEnemies);
    // One roll for the whole tick; a draw equal to the chance is critical.
    const bool isCritical = SharedRandom().Value() <= _criticalChance;
    if (!found) {
        return;
    }
    // The units are collected before any is hurt, because damage to one may remove others or their
    // colliders. The Ref is tested again just before each hit.
    std::vector<Ref<BaseUnit>> burning;
    for (Collider* collider : *found) {
        if (BaseUnit* unit = collider->GetSceneObject().GetComponent<BaseUnit>()) {
            burning.emplace_back(*unit);
        }
    }
    for (const Ref<BaseUnit>& unit : burning) {
        if (unit) {
            DamageController::Damage(unit.Get(), _damage, isCritical, 0, DamageType::Regular);
        }
    }
}

void FlameThrower::Update() {
    BaseUnit* owner = Owner();
    const Damageable* health = owner != nullptr ? owner->GetDamageable() : nullptr;
    // These stops need an owner; an unowned weapon goes straight on to levelling its flame.
    if (owner != nullptr && ((health != nullptr && health->CurrentLife() <= 0) || owner->IsMoving() || !HasAmmo())) {
        if (_isFiring) {
            StopFiring();
        }
        return;
    }
    if (_isFiring && MuzzleEffect != nullptr) {
        Transform& flame = MuzzleEffect->GetTransform();
        const Vec3 level = Flat(flame.Forward());
        // A flame pointing straight up or down has no level direction to look along, so it keeps
        // its rotation.
        if (glm::length(level) > 0) {
            flame.SetRotation(LookRotation(level, axis::Up));
        }
    }
}

}  // namespace rotfang
