#pragma once

#include "combat/bullets/fire_projectile_data.hpp"
#include "combat/units/layers.hpp"
#include "enemies/actions/action_data.hpp"
#include "engine/content/asset_ref.hpp"

#include <memory>
#include <string>

namespace rotfang {

class ParticleSystem;
class SimulatedPhysicsProjectile;
class Template;
class Transform;
template <typename T>
class ObjectPool;

/// Every enemy shot: a fire step fires bursts of pooled bullets from the enemy's muzzle, the same way
/// the player's guns do. The pattern classes below only choose each shot's direction.
class BaseFireProjectileData : public BaseAttackData {
public:
    static void Describe(Fields<BaseFireProjectileData>& fields);

    void AssertSetupValidity() override;
    std::optional<FireStepView> AsFireStep() const override;
    float GetRange(Enemy& /*enemy*/) override { return _maxRange; }

    /// Launches one bullet along the direction; a positive distance overrides the step's travel.
    void FireProjectile(Enemy& enemy, Vec3 aimDirection, float overrideMaxDistance);

    Transform* FireTransform() const;
    /// Where shots start: the bound fire point, or the enemy's own muzzle before binding.
    Transform& Muzzle(Enemy& enemy) const;
    int CollisionLayers() const { return _collisionLayers; }
    float BaseProjectileSpeed() const { return _baseProjectileSpeed; }
    int BounceAmount() const { return _bounceAmount; }
    FireProjectileData::FireAnimationType AnimationType() const { return _animationType; }
    float MaxRange() const { return _maxRange; }
    Vec2 RandomMaxRange() const { return _randomMaxRange; }
    float BurstDelay() const { return _burstDelay; }
    float RepeatDelay() const { return _repeatDelay; }
    float HomingForce() const { return _homingForce; }
    float ActivationDelay() const { return _activationDelay; }
    bool IgnoreCollisions() const { return _ignoreCollisions; }
    Template* ProjectileTemplate() const { return _projectile.Get(); }
    int RepeatAmount() const { return _repeatAmount; }
    int AmountPerBurst() const { return _amountPerBurst; }

protected:
    void InitInternal(Enemy& enemy) override;
    Routine PerformActionInternal(Enemy& enemy) override;
    /// Fires shot `burstIndex` of burst `repeatIndex`.
    virtual void MultiFireInternal(Enemy& enemy, int repeatIndex, int burstIndex) = 0;

    AssetRef<Template> _fireFxTemplate;
    AssetRef<Template> _projectile;
    int _collisionLayers = Masks::EnemyBulletBlockers;
    float _baseProjectileSpeed = 5;
    int _bounceAmount = 0;
    FireProjectileData::FireAnimationType _animationType = FireProjectileData::FireAnimationType::None;
    float _maxRange = 0;
    Vec2 _randomMaxRange{0, 0};
    int _repeatAmount = 1;
    int _amountPerBurst = 1;
    float _burstDelay = 0;
    float _repeatDelay = 0.3f;
    float _homingForce = 0;
    float _activationDelay = 0;
    bool _ignoreCollisions = false;
    std::string _overrideFireTransformName;

private:
    Ref<SceneObject> _fireTransform;
    Ref<ParticleSystem> _fireFxInstance;
    std::shared_ptr<ObjectPool<SimulatedPhysicsProjectile>> _pool;
};

/// Straight ahead of the muzzle, turned by a random whole number of degrees within the spread.
class FireProjectileForwardData final : public ActionStep<FireProjectileForwardData, BaseFireProjectileData> {
public:
    static void Describe(Fields<FireProjectileForwardData>& fields);

protected:
    void MultiFireInternal(Enemy& enemy, int repeatIndex, int burstIndex) override;

    int _spreadAngles = 0;
};

/// A fan over the burst, or every shot at a fixed angle to the muzzle's facing.
class FireProjectileAnglesFromForwardData final
    : public ActionStep<FireProjectileAnglesFromForwardData, BaseFireProjectileData> {
public:
    static void Describe(Fields<FireProjectileAnglesFromForwardData>& fields);

protected:
    void InitInternal(Enemy& enemy) override;
    void MultiFireInternal(Enemy& enemy, int repeatIndex, int burstIndex) override;

    int _angles = 30;
    bool _spreadOverBurst = false;

private:
    Quat _aimRotation = Identity;
};

/// A ring: the burst's shots evenly round the enemy's facing, or round the world's forward.
class FireProjectileAroundData final : public ActionStep<FireProjectileAroundData, BaseFireProjectileData> {
public:
    static void Describe(Fields<FireProjectileAroundData>& fields);

protected:
    void MultiFireInternal(Enemy& enemy, int repeatIndex, int burstIndex) override;

    bool _useLocalRotation = true;
};

/// At a point near the player; a clamped shot ends on that point (lobbed shots land there).
class FireProjectileAtPlayerData final : public ActionStep<FireProjectileAtPlayerData, BaseFireProjectileData> {
public:
    static void Describe(Fields<FireProjectileAtPlayerData>& fields);

protected:
    void MultiFireInternal(Enemy& enemy, int repeatIndex, int burstIndex) override;

    float _maxPositionOffset = 1;
    bool _clampMaxDistanceToTarget = true;
};

namespace fire_steps_detail {
/// The forward axis turned by a yaw: positive degrees turn it toward +X.
Vec3 Yawed(Vec3 direction, float degrees);
/// The first descendant with that name: each child before its own children, the last child first.
Transform* FindDescendant(SceneObject& root, const std::string& name);
}  // namespace fire_steps_detail

}  // namespace rotfang
