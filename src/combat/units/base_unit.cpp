/*
 * Drives the shared life of a fighting unit: set-up, physics-step timers, movement, turning,
 * taking damage and dying. Awake prepares the animator and registers the unit as hittable; Start
 * hooks up the death event and the bounds check. A hit goes out through the damage controller,
 * while Damage applies invincibility and the modifier chain and hands the rest to the Damageable.
 * That component also decides whether the unit counts as dead, which halts its timers and
 * movement.
 */
#include "combat/units/base_unit.hpp"

#include "combat/damage/damage_controller.hpp"
#include "combat/damage/hittable_controller.hpp"
#include "combat/health/damageable.hpp"
#include "engine/animation/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/lifecycle.hpp"
#include "engine/scene/scene_object.hpp"
#include "missions/mission_controller.hpp"
#include "missions/rooms/room_instance.hpp"
#include "missions/rooms/room_provider.hpp"
#include "toolkit/core/safe_invoke.hpp"
#include "toolkit/tweens/fast_tween.hpp"

#include <algorithm>
#include <cmath>

namespace rotfang {

void BaseUnit::Describe(Fields<BaseUnit>& fields) {
    fields.Add("movementSpeed", &BaseUnit::_movementSpeed);
    fields.Add("rotationSpeed", &BaseUnit::_rotationSpeed);
    fields.Add("animator", &BaseUnit::_animator);
    fields.Add("centerOfMass", &BaseUnit::_centerOfMass);
    fields.Add("blobShadow", &BaseUnit::_blobShadow);
    fields.Add("shieldParticleSystem", &BaseUnit::_shieldParticleSystem);
    fields.Add("movementAnimationSpeedMultiplier", &BaseUnit::_movementAnimationSpeedMultiplier);
    fields.Add("rotateTowardsMovementDirection", &BaseUnit::_rotateTowardsMovementDirection);
}

// The animator binding comes first because later steps use it, the subclass's AwakeInternal
// included: a humanoid equips its starting weapon there and swaps the animation controller.
void BaseUnit::Awake() {
    _unitAnimator = UnitAnimatorController::Bind(*this, _animator.Get());
    _stats.StatUpgraded.Add(this, &BaseUnit::OnStatUpgraded);
    _unitAnimator.SetMovementSpeed(0);
    Created();
    AwakeInternal();
}

void BaseUnit::Start() {
    Damageable* damageable = GetDamageable();
    if (damageable == nullptr) {
        // Without a Damageable, IsDead answers true, so such a unit neither ticks its timers nor
        // moves.
        Log::Error("{} has no Damageable", GetSceneObject().ToString());
    } else {
        damageable->Died.Add(this, &BaseUnit::OnDied);
    }
    StartRoutine(KeepInRoom());
    StartInternal();
}

Routine BaseUnit::KeepInRoom() {
    while (true) {
        co_yield Seconds{1};
        EnsureInBounds();
    }
}

void BaseUnit::EnsureInBounds() {
    if (RoomProvider::UnsafeInstance() == nullptr) {
        return;
    }
    // In a cleared room units may leave through the doors.
    if (const MissionController* mission = MissionController::UnsafeInstance();
        mission != nullptr && mission->IsRoomCleared()) {
        return;
    }
    RoomInstance* room = RoomProvider::CurrentRoom();
    if (room == nullptr) {
        return;
    }
    // The bounds are relative to the room's position: with the room at x = 10 and bounds from -5
    // to 5, x may run from 5 to 15. Height is not compared.
    const Vec3 low = room->GetTransform().Position() + room->GetBounds().Min();
    const Vec3 high = room->GetTransform().Position() + room->GetBounds().Max();
    const Vec3 at = GetTransform().Position();
    if (at.x < low.x || at.x > high.x || at.z < low.z || at.z > high.z) {
        EnforceRoomBounds(*room);
    }
}

void BaseUnit::EnforceRoomBounds(RoomInstance& room) {
    const Vec3 centre = room.GetTransform().Position() + room.GetBounds().center;
    if (Rigidbody* body = GetRigidbody()) {
        body->SetPosition({centre.x, body->Position().y, centre.z});
    }
    GetTransform().SetPosition({centre.x, GetTransform().Position().y, centre.z});
}

void BaseUnit::FixedUpdate() {
    if (IsDead()) {
        return;
    }
    const float step = GameTime().FixedDelta();
    _busyTime -= step;
    _invincibilityTime -= step;
    _stats.Tick(step);
    FixedUpdateInternal();
}

void BaseUnit::OnDestroy() {
    _stats.Dispose();
    ClearEventListeners();
    Destroyed();
}

void BaseUnit::AssertSetupValidity() {
    if (_animator == nullptr) {
        Log::Warning("_animator is null, this could be OK in some cases");
    }
}

Damageable* BaseUnit::GetDamageable() {
    if (_damageable == nullptr) {
        _damageable = GetComponent<Damageable>();
    }
    return _damageable.Get();
}

Transform& BaseUnit::CenterOfMass() {
    return _centerOfMass ? _centerOfMass->GetTransform() : GetTransform();
}

Rigidbody* BaseUnit::GetRigidbody() {
    // The optional remembers a missing body too, so a body added after the first call is not
    // noticed. GetDamageable, by contrast, looks again as long as it has none.
    if (!_rigidbody) {
        _rigidbody = Ref<Rigidbody>(GetComponent<Rigidbody>());
    }
    return _rigidbody->Get();
}

CapsuleCollider* BaseUnit::GetCollider() {
    if (!_collider) {
        _collider = IsDestroyed() ? Ref<CapsuleCollider>() : Ref<CapsuleCollider>(GetComponent<CapsuleCollider>());
    }
    return _collider->Get();
}

void BaseUnit::GotHitBy(const ProjectileHit& projectile) {
    DamageController::Damage(this, projectile.damage, projectile.isCritical, projectile.damageFalloff01,
                             DamageType::Regular);
    // The push lands whatever the damage did, on the invincible as well.
    if (Rigidbody* body = GetRigidbody()) {
        body->AddForce(projectile.forward * projectile.pushbackForce, ForceMode::Impulse);
    }
}

void BaseUnit::Created() {
    if (HittableController* registry = HittableController::Instance()) {
        registry->RegisterHittable(*this);
    }
}

void BaseUnit::Destroyed() {
    if (HittableController* registry = HittableController::UnsafeInstance()) {
        registry->UnregisterHittable(*this);
    }
}

// Of 10 damage, a link that halves passes on 5, and one that takes off 8 gives -3, which is
// clamped to 0 and ends the chain. Health is still told of that 0, whereas invincibility returns
// before reaching it.
float BaseUnit::Damage(float damage) {
    if (IsInvincible()) {
        return 0;
    }
    // Counts nested runs, as a link may cause damage to this same unit. While a run is going,
    // removed links stay in place with id 0, since erasing them would shift the indices the loops
    // stand on.
    _runningChains++;
    for (size_t i = 0; i < _damageModifiers.size() && damage > 0; ++i) {
        // A link may add or remove links: index, never hold on to an element.
        if (_damageModifiers[i].id == 0 || (_damageModifiers[i].hasOwner && !_damageModifiers[i].owner)) {
            continue;
        }
        // A copy, because a link added during the call may reallocate the vector and destroy the
        // function that is running.
        const DamageModifier modifier = _damageModifiers[i].modifier;
        damage = std::max(modifier(damage), 0.0f);
    }
    if (--_runningChains == 0) {
        std::erase_if(_damageModifiers, [](const DamageLink& link) { return link.id == 0; });
    }
    if (Damageable* damageable = GetDamageable()) {
        damageable->Damage(damage);
    }
    return damage;
}

ListenerId BaseUnit::AddDamageModifier(DamageModifier modifier, Object* owner) {
    // Counting starts at 1, which leaves 0 free to mark a removed link.
    const ListenerId id = ++_lastModifierId;
    // An empty reference looks the same for no owner and for a destroyed one; the flag tells them
    // apart.
    _damageModifiers.push_back({id, std::move(modifier), Ref<Object>(owner), owner != nullptr});
    return id;
}

void BaseUnit::RemoveDamageModifier(ListenerId id) {
    for (DamageLink& link : _damageModifiers) {
        if (link.id == id) {
            link.id = 0;
        }
    }
    if (_runningChains == 0) {
        std::erase_if(_damageModifiers, [](const DamageLink& link) { return link.id == 0; });
    }
}

void BaseUnit::Move(Vec3 direction) {
    if (IsDead()) {
        return;
    }
    if (glm::length(direction) < MinMoveLength) {
        _isMoving = false;
        _unitAnimator.SetMovementSpeed(0);
        return;
    }
    _isMoving = true;
    // A direction of length 1 at speed 2 and a stat of 1.5 gives a velocity of 3: the animator
    // gets 1.5 with the default multiplier, and the body an acceleration of 105.
    const Vec3 velocity = direction * _movementSpeed * _stats.GetStatModifier(StatType::MovementSpeed);
    _unitAnimator.SetMovementSpeed(glm::length(velocity) * _movementAnimationSpeedMultiplier);
    if (Rigidbody* body = GetRigidbody()) {
        // The body's drag sets the top speed this reaches.
        body->AddForce(velocity * MovementForceMultiplier, ForceMode::Acceleration);
    } else {
        GetTransform().Translate(velocity * GameTime().DeltaTime());
    }
    if (_rotateTowardsMovementDirection) {
        RotateTowards(direction);
    }
}

void BaseUnit::RotateTowards(Vec3 direction) {
    if (glm::length(direction) < TinyLength) {
        return;
    }
    // At 180 degrees a second, a step of 0.02 seconds turns by at most 3.6 degrees.
    const float maxDegrees = _rotationSpeed * GameTime().DeltaTime();
    ApplyRotation(rotfang::RotateTowards(LookRotation(GetTransform().Forward()), LookRotation(direction), maxDegrees));
}

void BaseUnit::RotateTowards(Quat rotation) {
    // An identity or undefined rotation stands for "no turn wanted".
    const bool isIdentity = std::abs(glm::dot(rotation, Identity)) > 0.999999f;
    const bool isNaN =
        std::isnan(rotation.x) || std::isnan(rotation.y) || std::isnan(rotation.z) || std::isnan(rotation.w);
    // A rotation that is no number would spoil the unit's own rotation, from which later turns
    // start.
    if (isIdentity || isNaN) {
        return;
    }
    const float maxDegrees = _rotationSpeed * GameTime().DeltaTime();
    ApplyRotation(rotfang::RotateTowards(GetTransform().Rotation(), rotation, maxDegrees));
}

void BaseUnit::LookAtDirection(Vec3 direction) {
    if (_rotationRoutine != 0) {
        StopRoutine(_rotationRoutine);
    }
    _rotationRoutine = StartRoutine(LookAtRoutine(direction));
}

Routine BaseUnit::LookAtRoutine(Vec3 direction) {
    const Vec3 from = GetTransform().Forward();
    // A quarter turn at 180 degrees a second takes half a second.
    const float time = AngleBetween(from, direction) / _rotationSpeed;
    co_yield FastTween::Tween(from, direction, time, [this](Vec3 forward) {
        // Halfway between opposite directions there is none to face.
        if (glm::length(forward) > TinyLength) {
            GetTransform().SetForward(forward);
        }
    });
    // Clears the id so that a later LookAtDirection does not stop a routine that is already over.
    _rotationRoutine = 0;
}

void BaseUnit::ApplyRotation(Quat rotation) {
    if (Rigidbody* body = GetRigidbody()) {
        body->MoveRotation(rotation);
    } else {
        GetTransform().SetRotation(rotation);
    }
}

void BaseUnit::SetInvincible(bool isInvincible, bool effect) {
    // The lasting value still counts down: 10000 seconds are about 2.8 hours. Passing false sets
    // 0, which also ends a timed invincibility at once.
    SetInvincible(isInvincible ? LastingInvincibility : 0.0f, effect);
}

void BaseUnit::SetInvincible(float time, bool effect) {
    _invincibilityTime = time;
    SetInvincibleInternal(time);
    if (effect) {
        ShowShieldEffect(time);
    }
}

void BaseUnit::ShowShieldEffect(float time) {
    ParticleSystem* shield = _shieldParticleSystem.Get();
    if (shield == nullptr) {
        return;
    }
    if (!shield->IsPlaying()) {
        shield->SetDuration(time);
        shield->SetStartLifetime(time);
    }
    shield->Play();
}

void BaseUnit::EnableColliders() {
    if (CapsuleCollider* collider = GetCollider()) {
        collider->SetEnabled(true);
    }
}

void BaseUnit::DisableColliders() {
    if (CapsuleCollider* collider = GetCollider()) {
        collider->SetEnabled(false);
    }
}

void BaseUnit::SetTarget(BaseUnit* target) {
    _target = target;
    SafeInvoke(TargetChanged, target);
}

void BaseUnit::OnStatUpgraded(StatType stat, float newValue) {
    // MovementSpeed needs no case here because Move reads the stat at each step.
    switch (stat) {
        case StatType::AttackSpeed:
        case StatType::ReloadSpeed:
            UpgradeStatInternal(stat, newValue);
            break;
        case StatType::MaxHealth:
            if (Damageable* damageable = GetDamageable()) {
                // The maximum follows the stat: from 1.2 to 1.4 is a rise by 1.4 / 1.2.
                damageable->ScaleLife(newValue / _appliedMaxHealth);
            }
            _appliedMaxHealth = newValue;
            break;
        default:
            break;
    }
}

// The order matters: StopAllRoutines also ends KeepInRoom, so the bounds check of a unit that can
// revive must be started after it. Listeners are dropped only when death is final.
void BaseUnit::OnDied(Damageable& damageable) {
    if (!damageable.CanRevive()) {
        if (_blobShadow) {
            Destroy(*_blobShadow);
        }
        ClearEventListeners();
    }
    StopAllRoutines();
    if (damageable.CanRevive()) {
        StartRoutine(KeepInRoom());  // a unit that may come back keeps its bounds check
    }
    _unitAnimator.TriggerDeath();
    DisableColliders();
    SetEnabled(false);
    if (Rigidbody* body = GetRigidbody()) {
        // With the factor of 2.5, a unit killed while moving at 2 is sent on at 5.
        body->SetVelocity(body->Velocity() * VelocityMultiplierOnDeath);
    }
}

bool BaseUnit::IsDead() {
    const Damageable* damageable = GetDamageable();
    return damageable == nullptr || !damageable->IsAlive();
}

}  // namespace rotfang
