#pragma once

#include "engine/content/asset_ref.hpp"
#include "engine/scene/component.hpp"
#include "toolkit/core/mono_singleton.hpp"

#include <memory>
#include <vector>

namespace rotfang {

class Cooldown;
class DroneAbilityController;
class Player;
class Rigidbody;
class SimulatedPhysicsProjectile;
class Template;
template <typename T>
class ObjectPool;

/// One firing pattern of the drone, on its own object with its own cooldown. Picking a drone ability
/// adds one of these below the drone.
class DroneMainAbilityExtension : public Component {
public:
    static void Describe(Fields<DroneMainAbilityExtension>& fields);

    void Awake() override;

    /// Fires when the cooldown allows.
    void TryActivate(DroneAbilityController& drone, Vec3 aim);
    /// Launches one bullet from the drone's muzzle: half the damage the player's weapon deals, by its
    /// authored values, over one cooldown of this ability.
    void FireBullet(DroneAbilityController& drone, Vec3 direction);

    Cooldown* GetCooldown() const { return _cooldown.Get(); }

protected:
    virtual void AwakeInternal() {}
    virtual void ActivateInternal(DroneAbilityController& drone, Vec3 aim) = 0;

private:
    Ref<Cooldown> _cooldown;
};

/// One bullet along the aim.
class DroneFireForwardAbility final : public DroneMainAbilityExtension {
public:
    static void Describe(Fields<DroneFireForwardAbility>& fields) { fields.Inherit<DroneMainAbilityExtension>(); }

protected:
    void ActivateInternal(DroneAbilityController& drone, Vec3 aim) override { FireBullet(drone, aim); }
};

/// One bullet away from the aim, for what comes from behind.
class DroneFireBackwardsAbility final : public DroneMainAbilityExtension {
public:
    static void Describe(Fields<DroneFireBackwardsAbility>& fields) { fields.Inherit<DroneMainAbilityExtension>(); }

protected:
    void ActivateInternal(DroneAbilityController& drone, Vec3 aim) override { FireBullet(drone, -aim); }
};

/// Two bullets, turned left and right of the aim by the same angle; none straight ahead.
class DroneSplitFireAbility final : public DroneMainAbilityExtension {
public:
    static void Describe(Fields<DroneSplitFireAbility>& fields);

protected:
    void AwakeInternal() override;
    void ActivateInternal(DroneAbilityController& drone, Vec3 aim) override;

private:
    float _angle = 30;  ///< Degrees either side.
    Quat _leftRotation{1, 0, 0, 0};
    Quat _rightRotation{1, 0, 0, 0};
};

/// The drone's gun: it owns the bullet pool and the picked patterns, and fires them all at the player's
/// target in every physics step in which the player stands still with one.
class DroneAbilityController : public Component {
public:
    static constexpr float BulletSpeed = 30;
    static constexpr float BulletPushbackForce = 1;

    static void Describe(Fields<DroneAbilityController>& fields);

    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    /// Adds a copy of the pattern's template below this object, after those picked before.
    void RegisterNewAbility(Template& ability);
    /// Whether a copy of that template was added already.
    bool IsAbilityRegistered(Template& ability) const;

    Transform& FirePosition() const;
    /// The bullet pool; a fresh one when the scene took the old one's container.
    std::shared_ptr<ObjectPool<SimulatedPhysicsProjectile>> ProjectilePool();
    Player* Owner() const { return _owner.Get(); }
    /// The damage per second of the owner's weapon by its authored values; 0 without a weapon.
    float BulletDamagePerSecond() const;
    const std::vector<Ref<DroneMainAbilityExtension>>& Abilities() const { return _abilities; }

private:
    void UsePool();

    AssetRef<Template> _projectileTemplate;
    Ref<SceneObject> _firePosition;
    std::shared_ptr<ObjectPool<SimulatedPhysicsProjectile>> _pool;
    Ref<Player> _owner;
    std::vector<Ref<DroneMainAbilityExtension>> _abilities;
};

/// The companion drone of a mission scene: it follows the player on its own body, bobs in the air and
/// pitches forward as it flies; its ability controller does the shooting.
class Drone final : public MonoSingleton<Drone> {
public:
    static void Describe(Fields<Drone>& fields);

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    DroneAbilityController* AbilityController() const { return _abilityController.Get(); }
    float Tilt() const { return _tilt; }

protected:
    void InternalInit() override;
    void InternalOnDestroy() override {}

private:
    float _minFollowDistance = 4;
    float _movementSpeed = 5;
    Ref<SceneObject> _model;
    float _heightNoisePower = 0.25f;
    float _perlinXModifier = 0.5f;
    float _perlinYModifier = 0.1f;
    float _rotationSpeed = 360;
    float _maxTiltForwardAngle = 25;
    float _tiltForwardTime = 0.5f;
    float _stopTime = 0.25f;

    Ref<DroneAbilityController> _abilityController;
    Ref<Player> _player;
    Ref<Rigidbody> _rigidbody;
    float _startingHeight = 0;
    float _tilt = 0;
};

}  // namespace rotfang
