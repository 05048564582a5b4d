/*
 * Turns a fire step's settings into launched bullets. Binding to an enemy picks the muzzle,
 * attaches the firing effect and takes a bullet pool; performing the step then loops over bursts
 * and shots and hands each shot to the pattern class. The pattern works out a direction and passes
 * it to FireProjectile, which settles the travel distance, scales the numbers by the shooter's
 * stats and launches one pooled bullet. Binding has to come first: without a pool FireProjectile
 * returns without launching.
 */
#include "enemies/actions/fire_steps.hpp"

#include "combat/bullets/simulated_physics_projectile.hpp"
#include "combat/health/damageable.hpp"
#include "enemies/core/enemy_random.hpp"
#include "enemies/core/player_link.hpp"
#include "enemies/units/enemy.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/template.hpp"
#include "toolkit/pools/object_pool.hpp"

#include <cmath>

namespace rotfang {

namespace fire_steps_detail {
// Turning about the up axis leaves the direction's length and height as they were, so a muzzle
// that points slightly down still does after the yaw.
Vec3 Yawed(Vec3 direction, float degrees) {
    return AngleAxis(degrees, axis::Up) * direction;
}

// The root's own name is not tested. With children A and B, B is tested, then B's whole subtree,
// then A; when two objects share the name, this order decides which one is returned.
Transform* FindDescendant(SceneObject& root, const std::string& name) {
    const auto children = root.Children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if ((*child)->Name() == name) {
            return &(*child)->GetTransform();
        }
        if (Transform* found = FindDescendant(**child, name)) {
            return found;
        }
    }
    return nullptr;
}
}  // namespace fire_steps_detail

void BaseFireProjectileData::Describe(Fields<BaseFireProjectileData>& fields) {
    fields.Inherit<BaseAttackData>();
    fields.Add("fireFxTemplate", &BaseFireProjectileData::_fireFxTemplate);
    fields.Add("projectile", &BaseFireProjectileData::_projectile);
    fields.Add("collisionLayers", &BaseFireProjectileData::_collisionLayers);
    fields.Add("baseProjectileSpeed", &BaseFireProjectileData::_baseProjectileSpeed);
    fields.Bounded("bounceAmount", &BaseFireProjectileData::_bounceAmount, 0, 100);
    fields.Add("animationType", &BaseFireProjectileData::_animationType);
    fields.Bounded("maxRange", &BaseFireProjectileData::_maxRange, 0.0f, 1000.0f);
    fields.Add("randomMaxRange", &BaseFireProjectileData::_randomMaxRange);
    fields.Bounded("repeatAmount", &BaseFireProjectileData::_repeatAmount, 0, 1000);
    fields.Bounded("amountPerBurst", &BaseFireProjectileData::_amountPerBurst, 0, 1000);
    fields.Bounded("burstDelay", &BaseFireProjectileData::_burstDelay, 0.0f, 100.0f);
    fields.Bounded("repeatDelay", &BaseFireProjectileData::_repeatDelay, 0.0f, 100.0f);
    fields.Add("homingForce", &BaseFireProjectileData::_homingForce);
    fields.Bounded("activationDelay", &BaseFireProjectileData::_activationDelay, 0.0f, 100.0f);
    fields.Add("ignoreCollisions", &BaseFireProjectileData::_ignoreCollisions);
    fields.Add("overrideFireTransformName", &BaseFireProjectileData::_overrideFireTransformName);
}

void BaseFireProjectileData::AssertSetupValidity() {
    // The random range stays ordered, whatever was written.
    _randomMaxRange.y = std::max(_randomMaxRange.y, 0.0f);
    // The upper end must be settled first, because it is the limit of this clamp and std::clamp
    // needs its low bound not above its high one. A written (5, 3) becomes (3, 3), and (2, -1)
    // becomes (0, 0).
    _randomMaxRange.x = std::clamp(_randomMaxRange.x, 0.0f, _randomMaxRange.y);
}

// The radius comes from the template's prototype, not from a pooled bullet, so this does not
// depend on InitInternal. Without a template, or without the projectile component on it, the view
// has radius 0 and still carries the bounce count.
std::optional<BaseActionData::FireStepView> BaseFireProjectileData::AsFireStep() const {
    float radius = 0;
    if (_projectile) {
        const SceneObject& prototype = _projectile->Prototype(ContentSystem::Current().Assets());
        if (const auto* bullet = prototype.GetComponent<SimulatedPhysicsProjectile>()) {
            radius = bullet->Radius();
        }
    }
    return FireStepView{radius, _bounceAmount};
}

// Callers must handle null, since nothing is bound until InitInternal has run.
Transform* BaseFireProjectileData::FireTransform() const {
    SceneObject* object = _fireTransform.Get();
    return object != nullptr ? &object->GetTransform() : nullptr;
}

Transform& BaseFireProjectileData::Muzzle(Enemy& enemy) const {
    Transform* bound = FireTransform();
    return bound != nullptr ? *bound : enemy.FiringPoint();
}

void BaseFireProjectileData::InitInternal(Enemy& enemy) {
    AssertSetupValidity();
    _fireTransform = enemy.FiringPoint().GetSceneObject();
    // A name made only of whitespace counts as unset. A real name that matches no descendant
    // leaves the enemy's own firing point bound.
    const bool blank = _overrideFireTransformName.find_first_not_of(" \t\r\n") == std::string::npos;
    if (!blank) {
        if (Transform* found = fire_steps_detail::FindDescendant(enemy.GetSceneObject(), _overrideFireTransformName)) {
            _fireTransform = found->GetSceneObject();
        }
    }
    if (_fireFxTemplate) {
        SceneObject& fx =
            _fireFxTemplate->Instantiate(ContentSystem::Current().Assets(), {.parent = _fireTransform.Get()});
        // The local pose is reset so that the effect sits exactly on the muzzle it is parented to,
        // whatever pose its template carries.
        fx.GetTransform().SetLocalPosition({0, 0, 0});
        fx.GetTransform().SetLocalRotation(Identity);
        _fireFxInstance = fx.GetComponent<ParticleSystem>();
    }
    if (_projectile) {
        _pool = ObjectPool<SimulatedPhysicsProjectile>::GetOrCreatePool(*_projectile, 0, 0, false, this);
    } else {
        Log::Error("A fire step of {} has no projectile", enemy.GetSceneObject().Name());
    }
}

// The burst wait follows every shot, the last one included, and the repeat wait is added to it.
// With 2 repeats of 3 shots, a burst delay of 0.1, a repeat delay of 0.3 and attack speed 1, shots
// leave at 0, 0.1 and 0.2, then at 0.6, 0.7 and 0.8. The speed is read once, so a change during
// the run alters the bullets but not this rhythm.
Routine BaseFireProjectileData::PerformActionInternal(Enemy& enemy) {
    Ref<Enemy> shooter(enemy);
    const float speed = enemy.StatController().GetStatModifier(StatType::AttackSpeed);
    // The shooter can die or vanish during a wait, so this is asked again before each shot, and
    // through the Ref, because the enemy parameter may no longer be valid by then.
    const auto gone = [&shooter] {
        Enemy* live = shooter.Get();
        return live == nullptr || live->IsDestroyed() || live->GetDamageable() == nullptr ||
               !live->GetDamageable()->IsAlive();
    };
    for (int repeat = 0; repeat < _repeatAmount; ++repeat) {
        for (int shot = 0; shot < _amountPerBurst; ++shot) {
            if (gone()) {
                co_return;
            }
            MultiFireInternal(*shooter, repeat, shot);
            if (_burstDelay > 0) {
                co_yield Seconds{_burstDelay / speed};
            }
        }
        if (_repeatDelay > 0) {
            co_yield Seconds{_repeatDelay / speed};
        }
    }
}

void BaseFireProjectileData::FireProjectile(Enemy& enemy, Vec3 aimDirection, float overrideMaxDistance) {
    // The first positive value wins: the override, then _maxRange, then a random draw. With no
    // override, _maxRange 0 and a random range of (4, 8), the draw is made between 4 and 8; if
    // everything is 0, the bullet is given 0.
    float distance = overrideMaxDistance > 0 ? overrideMaxDistance : _maxRange;
    if (distance <= 0 && _randomMaxRange.y > 0) {
        distance = SharedRandom().Range(_randomMaxRange.x, _randomMaxRange.y);
    }
    if (_fireFxInstance) {
        _fireFxInstance->Play(true);
    }
    if (_pool && _pool->IsCleaned()) {
        // The pool's container went with its scene.
        _pool = ObjectPool<SimulatedPhysicsProjectile>::GetOrCreatePool(*_projectile, 0, 0, false, this);
    }
    // With no pool or no bullet the shot is dropped, although the firing effect has already
    // played.
    SimulatedPhysicsProjectile* bullet = _pool ? _pool->Get() : nullptr;
    if (bullet == nullptr) {
        return;
    }
    const UnitStatController& stats = enemy.StatController();
    // Attack speed drives flight speed and activation, attack power drives damage and homing. At
    // an attack speed of 2, a base speed of 5 becomes 10 and an activation delay of 1 becomes 0.5.
    const float attackSpeed = stats.GetStatModifier(StatType::AttackSpeed);
    const float attackPower = stats.GetStatModifier(StatType::AttackPower);
    FireProjectileData record;
    record.Origin = (FireTransform() != nullptr ? *FireTransform() : enemy.FiringPoint()).Position();
    record.Velocity = aimDirection;
    record.Damage = _baseDamage * attackPower;
    record.Speed = _baseProjectileSpeed * attackSpeed;
    record.PushbackForce = _pushbackForce;
    record.IsCritical = false;
    record.BounceAmount = _bounceAmount;
    record.IsPenetrate = false;
    record.DamageFalloffMaxDistance = 0;
    record.MaxDistance = distance;
    record.HomingForce = _homingForce * attackPower;
    record.IsExtraBullet = false;
    record.CurveAnimation = _animationType;
    record.IgnoreCollisions = _ignoreCollisions;
    record.FirstScanDistance = 0;
    record.ActivationDelay = _activationDelay / attackSpeed;
    record.CollisionLayers = _collisionLayers;
    record.DamageFalloffStartDistance = 0;
    record.ShouldRaycastOnFire = false;
    bullet->Fire(record);
}

void FireProjectileForwardData::Describe(Fields<FireProjectileForwardData>& fields) {
    fields.Inherit<BaseFireProjectileData>();
    fields.Bounded("spreadAngles", &FireProjectileForwardData::_spreadAngles, 0, 360);
}

void FireProjectileForwardData::MultiFireInternal(Enemy& enemy, int /*repeatIndex*/, int /*burstIndex*/) {
    // Integer division: a spread of 45 gives the bounds -22 and 22, while a spread of 1 gives 0
    // and skips the draw.
    const int half = _spreadAngles / 2;
    const int yaw = half > 0 ? SharedRandom().Range(-half, half) : 0;
    FireProjectile(enemy, fire_steps_detail::Yawed(Muzzle(enemy).Forward(), static_cast<float>(yaw)), 0);
}

void FireProjectileAnglesFromForwardData::Describe(Fields<FireProjectileAnglesFromForwardData>& fields) {
    fields.Inherit<BaseFireProjectileData>();
    fields.Add("angles", &FireProjectileAnglesFromForwardData::_angles);
    fields.Add("spreadOverBurst", &FireProjectileAnglesFromForwardData::_spreadOverBurst);
}

void FireProjectileAnglesFromForwardData::InitInternal(Enemy& enemy) {
    BaseFireProjectileData::InitInternal(enemy);
    // Built once at binding for the fixed-angle case; a spread burst computes its own yaw for each
    // shot.
    _aimRotation = AngleAxis(static_cast<float>(_angles), axis::Up);
}

void FireProjectileAnglesFromForwardData::MultiFireInternal(Enemy& enemy, int /*repeatIndex*/, int burstIndex) {
    const Vec3 forward = Muzzle(enemy).Forward();
    if (_spreadOverBurst) {
        // The fan is centred on the shot at half the burst, rounded down. At 30 degrees, 5 shots
        // go to -60, -30, 0, 30 and 60, while 4 shots go to -60, -30, 0 and 30.
        const int middle = static_cast<int>(std::floor(static_cast<float>(_amountPerBurst) * 0.5f));
        FireProjectile(enemy, fire_steps_detail::Yawed(forward, static_cast<float>((burstIndex - middle) * _angles)),
                       0);
    } else {
        FireProjectile(enemy, _aimRotation * forward, 0);
    }
}

void FireProjectileAroundData::Describe(Fields<FireProjectileAroundData>& fields) {
    fields.Inherit<BaseFireProjectileData>();
    fields.Add("useLocalRotation", &FireProjectileAroundData::_useLocalRotation);
}

void FireProjectileAroundData::MultiFireInternal(Enemy& enemy, int /*repeatIndex*/, int burstIndex) {
    const Vec3 forward = _useLocalRotation ? enemy.GetTransform().Forward() : axis::Forward;
    // Indices stop at one less than the burst size, so the ring closes without doubling its first
    // shot: 8 shots give steps of 45 and end at 315. The burst loop calls this only when the
    // amount is at least 1, which keeps the division valid.
    const float step = 360.0f / static_cast<float>(_amountPerBurst);
    FireProjectile(enemy, fire_steps_detail::Yawed(forward, step * static_cast<float>(burstIndex)), 0);
}

void FireProjectileAtPlayerData::Describe(Fields<FireProjectileAtPlayerData>& fields) {
    fields.Inherit<BaseFireProjectileData>();
    fields.Add("maxPositionOffset", &FireProjectileAtPlayerData::_maxPositionOffset);
    fields.Add("clampMaxDistanceToTarget", &FireProjectileAtPlayerData::_clampMaxDistanceToTarget);
}

void FireProjectileAtPlayerData::MultiFireInternal(Enemy& enemy, int /*repeatIndex*/, int /*burstIndex*/) {
    const Vec3 offset = RandomInsideUnitSphere() * _maxPositionOffset;
    // The random height is discarded, so the aim point stays level with the player's position.
    const Vec3 target = PlayerLink::Position() + Vec3{offset.x, 0, offset.z};
    const Vec3 delta = target - enemy.GetTransform().Position();
    const float length = glm::length(delta);
    // A target exactly on the enemy has no direction, and dividing by its length would give NaN,
    // so the shot is skipped.
    if (length <= 0) {
        return;
    }
    // Passing 0 means no override, and an unclamped shot then uses the step's own range settings.
    FireProjectile(enemy, delta / length, _clampMaxDistanceToTarget ? length : 0);
}

}  // namespace rotfang
