/*
 * Moves the companion drone and fires its patterns, both from the physics step. Drone pushes a
 * rigidbody toward the player and turns and tilts the drone, while DroneAbilityController takes
 * its aim from the player's target and offers it to the registered patterns. A pattern fires only
 * if its own Cooldown lets it, and FireBullet then goes back to the controller for the pool, the
 * muzzle and the weapon's damage. The two components look the player up separately, and each tries
 * again in FixedUpdate while it has none.
 */
#include "combat/abilities/drone.hpp"

#include "combat/bullets/fire_projectile_data.hpp"
#include "combat/bullets/simulated_physics_projectile.hpp"
#include "combat/timing/cooldown.hpp"
#include "combat/units/layers.hpp"
#include "combat/units/player.hpp"
#include "combat/weapons/base_weapon.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/noise.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/template.hpp"
#include "toolkit/pools/object_pool.hpp"

#include <cmath>

namespace rotfang {

namespace {

/// Half the damage the weapon would deal over one cooldown of the pattern.
constexpr float DamageShare = 0.5f;

bool IsWalking(const Player& player) {
    return player.IsMoving();
}

}  // namespace

void DroneMainAbilityExtension::Describe(Fields<DroneMainAbilityExtension>& /*fields*/) {}

void DroneMainAbilityExtension::Awake() {
    _cooldown = GetSceneObject().GetComponent<Cooldown>();
    if (!_cooldown) {
        // The pattern stays in place without a cooldown but never fires, because TryActivate needs
        // one.
        Log::Error("The drone ability {} has no cooldown", GetSceneObject().Name());
    }
    // Runs even when the cooldown is missing, so a subclass gets its own setup done either way.
    AwakeInternal();
}

void DroneMainAbilityExtension::TryActivate(DroneAbilityController& drone, Vec3 aim) {
    if (Cooldown* cooldown = _cooldown.Get(); cooldown != nullptr && cooldown->TryActivate()) {
        ActivateInternal(drone, aim);
        // Each pattern has its own voice.
        if (AudioSource* sound = GetSceneObject().GetComponent<AudioSource>()) {
            sound->Play();
        }
    }
}

void DroneMainAbilityExtension::FireBullet(DroneAbilityController& drone, Vec3 direction) {
    // The local shared pointer keeps the pool alive until the shot is done, even if the controller
    // drops its own.
    const std::shared_ptr<ObjectPool<SimulatedPhysicsProjectile>> pool = drone.ProjectilePool();
    SimulatedPhysicsProjectile* bullet = pool ? pool->Get() : nullptr;
    if (bullet == nullptr) {
        return;
    }
    // Without an owner the bullet neither bounces nor penetrates, and its damage is 0 too, since
    // BulletDamagePerSecond needs the owner's weapon.
    const Player* owner = drone.Owner();
    const float bounce = owner != nullptr ? owner->StatController().GetStatModifier(StatType::BulletBounce) : 0;
    const float penetration =
        owner != nullptr ? owner->StatController().GetStatModifier(StatType::BulletPenetration) : 0;
    const float cooldown = _cooldown ? _cooldown->CooldownTime() : 0;

    FireProjectileData record;
    record.Origin = drone.FirePosition().Position();
    record.Velocity = direction;
    // Scaling by the cooldown evens the patterns out: one that fires half as often hits twice as
    // hard. A weapon of 40 damage per second and a cooldown of 1.5 seconds give 1.5 * 40 * 0.5 =
    // 30 for each bullet. The share is per bullet, so a pattern that fires two deals 60 per
    // activation if both hit.
    record.Damage = cooldown * drone.BulletDamagePerSecond() * DamageShare;
    record.Speed = DroneAbilityController::BulletSpeed;
    record.PushbackForce = DroneAbilityController::BulletPushbackForce;
    record.IsCritical = false;
    // The cast drops the fraction, so a modifier of 1.9 gives one bounce.
    record.BounceAmount = static_cast<std::int32_t>(bounce);
    // Penetration is a yes or no for the bullet; how far the modifier lies above 0 makes no
    // difference.
    record.IsPenetrate = penetration > 0;
    record.CollisionLayers = Masks::PlayerBulletBlockers;
    bullet->Fire(record);
}

void DroneSplitFireAbility::Describe(Fields<DroneSplitFireAbility>& fields) {
    fields.Inherit<DroneMainAbilityExtension>();
    fields.Bounded("angle", &DroneSplitFireAbility::_angle, 0.0f, 180.0f);
}

// Both rotations are worked out once, so a later change of _angle would not reach them. With the
// default of 30 the bullets leave 60 degrees apart, and turning about the up axis keeps a level
// aim level.
void DroneSplitFireAbility::AwakeInternal() {
    _leftRotation = AngleAxis(-_angle, axis::Up);
    _rightRotation = AngleAxis(_angle, axis::Up);
}

void DroneSplitFireAbility::ActivateInternal(DroneAbilityController& drone, Vec3 aim) {
    FireBullet(drone, _leftRotation * aim);
    FireBullet(drone, _rightRotation * aim);
}

void DroneAbilityController::Describe(Fields<DroneAbilityController>& fields) {
    fields.Required("projectileTemplate", &DroneAbilityController::_projectileTemplate);
    fields.Required("firePosition", &DroneAbilityController::_firePosition);
}

void DroneAbilityController::Start() {
    _owner = Player::Instance();
    UsePool();
}

void DroneAbilityController::OnDestroy() {
    // The drone signs off as an owner first, while it still has the pointer, and only then lets go
    // of its share.
    if (_pool) {
        _pool->RemoveOwner(this);
        _pool.reset();
    }
}

void DroneAbilityController::UsePool() {
    // Without a projectile template the pool is null, and FireBullet then returns without a shot.
    Template* projectile = _projectileTemplate.Get();
    // The drone holds the pool as one of its owners, so that a gun that changes its bullet cannot clean
    // the pool under the drone's feet.
    _pool = projectile != nullptr
                ? ObjectPool<SimulatedPhysicsProjectile>::GetOrCreatePool(*projectile, 0, 0, false, this)
                : nullptr;
}

std::shared_ptr<ObjectPool<SimulatedPhysicsProjectile>> DroneAbilityController::ProjectilePool() {
    // Holding the pointer does not prove that the pool can still be used, as it may have been
    // cleaned in the meantime. FireBullet comes through here for each bullet, so a replacement is
    // fetched at the next shot.
    if (!_pool || _pool->IsCleaned()) {
        UsePool();
    }
    return _pool;
}

Transform& DroneAbilityController::FirePosition() const {
    // With no muzzle object set, bullets start at the drone's own position.
    return _firePosition ? _firePosition->GetTransform() : GetTransform();
}

// Read again for each bullet, so a weapon swap counts from the next one.
float DroneAbilityController::BulletDamagePerSecond() const {
    const Player* owner = _owner.Get();
    const BaseWeapon* weapon = owner != nullptr ? owner->EquippedWeapon() : nullptr;
    return weapon != nullptr ? weapon->CalculateDps(false) : 0;
}

// Does not look for duplicates: registering a template twice adds a second copy that fires on its
// own cooldown. IsAbilityRegistered is the check to make beforehand.
void DroneAbilityController::RegisterNewAbility(Template& ability) {
    SceneObject& made = ability.Instantiate(ContentSystem::Current().Assets(), {.parent = &GetSceneObject()});
    // Puts the copy right on the drone, wherever the template was authored.
    made.GetTransform().SetLocalPosition(Vec3{0});
    if (auto* extension = made.GetComponent<DroneMainAbilityExtension>()) {
        _abilities.emplace_back(*extension);
    } else {
        Log::Error("The drone ability {} has no firing pattern on it", made.Name());
    }
}

bool DroneAbilityController::IsAbilityRegistered(Template& ability) const {
    const std::string& name = ability.Prototype(ContentSystem::Current().Assets()).Name();
    for (const Ref<DroneMainAbilityExtension>& registered : _abilities) {
        // The template's name only has to occur somewhere in the copy's name, so a copy whose name
        // gained a prefix or suffix still matches. Patterns whose reference has become empty are
        // passed over.
        if (registered && registered->GetSceneObject().Name().find(name) != std::string::npos) {
            return true;
        }
    }
    return false;
}

void DroneAbilityController::FixedUpdate() {
    // A player placed after the drone is taken when it appears.
    if (!_owner) {
        _owner = Player::Instance();
    }
    const Player* owner = _owner.Get();
    // Returning here leaves the cooldowns unasked, so no pattern uses up its shot while the player
    // walks.
    if (_abilities.empty() || owner == nullptr || IsWalking(*owner)) {
        return;
    }
    const BaseUnit* target = owner->Target();
    // Without a weapon there is no damage to share, and the drone holds its fire.
    if (target == nullptr || owner->EquippedWeapon() == nullptr) {
        return;
    }
    const Vec3 between = target->GetTransform().Position() - GetTransform().Position();
    // A target at the drone's exact position gives no direction, and normalizing a zero vector
    // would divide by zero.
    if (glm::length(between) <= 0) {
        return;
    }
    Vec3 aim = glm::normalize(between);
    aim.y = 0;
    // The patterns share one aim, but each asks its own cooldown, so several may fire in the same
    // step or none at all. Empty references stay in the list and are skipped.
    for (const Ref<DroneMainAbilityExtension>& ability : _abilities) {
        if (ability) {
            ability->TryActivate(*this, aim);
        }
    }
}

void Drone::Describe(Fields<Drone>& fields) {
    fields.Inherit<MonoSingleton<Drone>>();
    fields.Bounded("minFollowDistance", &Drone::_minFollowDistance, 0.0f, 100.0f);
    fields.Bounded("movementSpeed", &Drone::_movementSpeed, 0.0f, 1000.0f);
    fields.Required("model", &Drone::_model);
    fields.Add("heightNoisePower", &Drone::_heightNoisePower);
    fields.Add("perlinXModifier", &Drone::_perlinXModifier);
    fields.Add("perlinYModifier", &Drone::_perlinYModifier);
    fields.Bounded("rotationSpeed", &Drone::_rotationSpeed, 0.0f, 100000.0f);
    fields.Bounded("maxTiltForwardAngle", &Drone::_maxTiltForwardAngle, 0.0f, 90.0f);
    // A time of 0 would divide the tilt step and the braking by zero.
    fields.Bounded("tiltForwardTime", &Drone::_tiltForwardTime, 0.001f, 100.0f);
    fields.Bounded("stopTime", &Drone::_stopTime, 0.001f, 100.0f);
}

void Drone::InternalInit() {
    _abilityController = GetSceneObject().GetComponent<DroneAbilityController>();
}

void Drone::Start() {
    if (_model) {
        _startingHeight = _model->GetTransform().LocalPosition().y;
    }
    _rigidbody = GetSceneObject().GetComponent<Rigidbody>();
    _player = Player::Instance();
}

void Drone::Update() {
    if (!_model) {
        return;
    }
    const auto time = static_cast<float>(GameTime().GameTime());
    // Both coordinates move with time at their own rates, so the height follows a smooth path
    // through the noise instead of jumping.
    const float noise = PerlinNoise(time * _perlinXModifier, time * _perlinYModifier);
    // Replaces the whole local position: x and z are held at 0, and the authored height is the
    // base of the bobbing. A height of 1.5 and a noise of 0.4 give 1.5 + 0.4 * 0.25 = 1.6.
    _model->GetTransform().SetLocalPosition({0, _startingHeight + noise * _heightNoisePower, 0});
}

void Drone::FixedUpdate() {
    if (!_player) {
        _player = Player::Instance();
    }
    const Player* player = _player.Get();
    if (player == nullptr) {
        return;
    }
    const float step = GameTime().FixedDelta();
    Transform& transform = GetTransform();
    const Vec3 toPlayer = player->GetTransform().Position() - transform.Position();
    const float distance = glm::length(toPlayer);
    // At distance 0 the direction stays zero, which avoids the division and gives no heading
    // below.
    const Vec3 direction = distance > 0 ? toPlayer / distance : Vec3{0};

    // The drone looks toward the player while the player walks and at the player's target while
    // the player stands. It stays empty when there is no target, and the drone then keeps its
    // heading.
    std::optional<Vec3> facing;
    if (IsWalking(*player)) {
        facing = direction;
    } else if (const BaseUnit* target = player->Target()) {
        facing = target->GetTransform().Position() - transform.Position();
    }
    // Something straight above or below leaves no horizontal direction to turn to, and normalizing
    // it would divide by zero.
    if (facing && glm::length(Flat(*facing)) > 0) {
        const Quat goal = LookRotation(glm::normalize(Flat(*facing)));
        // Limits the turn per step: 360 degrees per second over a step of 0.02 seconds allows 7.2
        // degrees.
        transform.SetRotation(RotateTowards(transform.Rotation(), goal, _rotationSpeed * step));
    }

    // Level flight is the goal unless the drone is being pushed forward, so it rights itself while
    // braking.
    float tiltGoal = 0;
    if (Rigidbody* body = _rigidbody.Get()) {
        if (distance <= _minFollowDistance) {
            const Vec3 velocity = body->Velocity();
            // Takes away a fixed share of the current velocity each step, so braking gets gentler
            // as the drone slows. With a step of 0.02 and a stop time of 0.25 the share is 8
            // percent, and a speed of 5 drops to 4.6.
            body->SetVelocity(velocity - velocity * step / _stopTime);
        } else {
            // The value acts as an acceleration whatever the body's mass: 5 adds 0.1 to the speed
            // over a step of 0.02 seconds.
            body->AddForce(direction * _movementSpeed, ForceMode::Acceleration);
            tiltGoal = _maxTiltForwardAngle;
        }
    }
    // A full tilt takes _tiltForwardTime: 0.02 / 0.5 * 25 is 1 degree per step, so 25 degrees need
    // 25 steps, or half a second.
    _tilt = MoveTowards(_tilt, tiltGoal, step / _tiltForwardTime * _maxTiltForwardAngle);
    if (_model) {
        // Only the model pitches. The drone's own transform carries just the heading, so the two
        // rotations do not disturb each other.
        _model->GetTransform().SetLocalRotation(Euler(_tilt, 0, 0));
    }
}

}  // namespace rotfang
