#pragma once

#include "combat/damage/hittable.hpp"
#include "combat/stats/unit_stat_controller.hpp"
#include "combat/units/unit_animator_controller.hpp"
#include "engine/content/fields.hpp"
#include "engine/core/event.hpp"
#include "engine/scene/component.hpp"

#include <functional>
#include <optional>
#include <vector>

namespace rotfang {

class Animator;
class ParticleSystem;
class RoomInstance;

/// The base of every fighting unit: the player, the survivors and the enemies. It moves by force and
/// turns, counts down its busy and invincible times in the physics step, runs the chain that may change
/// damage before health takes it, owns the unit's stats and target, and does the common part of dying.
/// Subclasses fill in the `...Internal` steps.
class BaseUnit : public Component, public IHittable {
public:
    /// Takes the damage left so far and returns what is to go on.
    using DamageModifier = std::function<float(float currentDamage)>;

    static constexpr float MovementForceMultiplier = 35;  ///< Force per unit of velocity in `Move`.
    static constexpr float VelocityMultiplierOnDeath = 2.5f;
    /// Seconds of invincibility that stand for "until told otherwise".
    static constexpr float LastingInvincibility = 10000;
    /// Below this length a direction means standing still.
    static constexpr float MinMoveLength = 0.01f;

    static void Describe(Fields<BaseUnit>& fields);

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    /// Reports what is missing from the unit's set-up; subclasses add their own checks.
    virtual void AssertSetupValidity();

    // Being hit.
    Damageable* GetDamageable() override;
    Transform& CenterOfMass() override;
    Rigidbody* GetRigidbody() override;
    void GotHitBy(const ProjectileHit& projectile) override;
    BaseUnit* HitUnit() override { return this; }
    bool BulletBlocker() const override { return true; }
    Transform& HitTransform() override { return GetTransform(); }
    CapsuleCollider* GetCollider() override;
    void Created() override;
    void Destroyed() override;

    /// The damage that reached health, after invincibility and the modifier chain. Only the damage
    /// entry calls it.
    float Damage(float damage);
    /// Links of the chain run in the order they were added; the first that leaves nothing ends it. A
    /// link with an owner is skipped once the owner is destroyed.
    ListenerId AddDamageModifier(DamageModifier modifier, Object* owner = nullptr);
    void RemoveDamageModifier(ListenerId id);

    /// One physics step of movement; a direction of length 1 is full speed.
    virtual void Move(Vec3 direction);
    /// One physics step of turning.
    void RotateTowards(Vec3 direction);
    void RotateTowards(Quat rotation);
    /// A turn over time, at the unit's turning speed; a new one replaces the one in progress.
    void LookAtDirection(Vec3 direction);

    bool IsMoving() const { return _isMoving; }
    float BusyTime() const { return _busyTime; }
    void SetBusy(float time) { _busyTime = time; }
    /// Replaces what was left, also with less; with `effect` the shield shows for that time.
    void SetInvincible(bool isInvincible, bool effect = false);
    void SetInvincible(float time, bool effect = false);
    virtual bool IsInvincible() const { return _invincibilityTime > 0; }
    /// Only the enemy unit and its kinds answer true.
    virtual bool IsEnemy() const { return false; }

    void EnableColliders();
    void DisableColliders();

    BaseUnit* Target() const { return _target.Get(); }
    /// Announces the target every time, also when it did not change.
    void SetTarget(BaseUnit* target);
    float MovementSpeed() const { return _movementSpeed; }

    UnitStatController& StatController() { return _stats; }
    const UnitStatController& StatController() const { return _stats; }
    UnitAnimatorController& UnitAnimator() { return _unitAnimator; }

    Event<BaseUnit*> TargetChanged;

protected:
    virtual void AwakeInternal() = 0;
    virtual void StartInternal() = 0;
    virtual void FixedUpdateInternal() = 0;
    /// Only `AttackSpeed` and `ReloadSpeed` are passed on.
    virtual void UpgradeStatInternal(StatType stat, float newValue) = 0;
    virtual void OnDied(Damageable& damageable);
    virtual void SetInvincibleInternal(float /*time*/) {}
    virtual void ClearEventListeners() {}
    /// Brings back a unit found outside the fighting room: the base puts it at the room's centre.
    virtual void EnforceRoomBounds(RoomInstance& room);

private:
    struct DamageLink {
        ListenerId id = 0;  ///< 0 once removed.
        DamageModifier modifier;
        Ref<Object> owner;
        bool hasOwner = false;
    };

    void OnStatUpgraded(StatType stat, float newValue);
    Routine LookAtRoutine(Vec3 direction);
    /// Every second of game time, while a room is fought, puts a unit pushed out of it back in.
    Routine KeepInRoom();
    void EnsureInBounds();
    /// Shows the shield for a time; a shield already up keeps its length and is played again.
    void ShowShieldEffect(float time);
    /// Applies a new rotation through the body, or to the transform without one.
    void ApplyRotation(Quat rotation);
    bool IsDead();

    float _movementSpeed = 2;    ///< World units a second at a `MovementSpeed` stat of 1.
    float _rotationSpeed = 180;  ///< Degrees a second.
    Ref<Animator> _animator;
    Ref<SceneObject> _centerOfMass;
    Ref<SceneObject> _blobShadow;
    Ref<ParticleSystem> _shieldParticleSystem;  ///< Shown while the unit is made invincible with the effect.
    float _movementAnimationSpeedMultiplier = 0.5f;
    bool _rotateTowardsMovementDirection = true;

    std::vector<DamageLink> _damageModifiers;
    ListenerId _lastModifierId = 0;
    int _runningChains = 0;
    float _busyTime = 0;
    bool _isMoving = false;
    Ref<BaseUnit> _target;
    float _invincibilityTime = 0;
    RoutineId _rotationRoutine = 0;
    std::optional<Ref<CapsuleCollider>> _collider;
    std::optional<Ref<Rigidbody>> _rigidbody;
    Ref<Damageable> _damageable;
    float _appliedMaxHealth = 1;  ///< The `MaxHealth` stat that the maximum life was last scaled to.
    UnitAnimatorController _unitAnimator;
    UnitStatController _stats;
};

}  // namespace rotfang
