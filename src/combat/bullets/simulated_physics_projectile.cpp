/*
 * Carries a reusable bullet from launch to reset. `Fire` copies the shot record and seeds the
 * flight state; `RaycastAndHandleHits` sweeps for colliders and hands the hits, nearest first, to
 * `HandleCollision`, which damages, passes through, bounces or ends the bullet. Contacts and the
 * travel limit both lead to `BeginRecycleProcess`, and `ResetObject` restores the tracer and
 * flight state for another shot. `IsLive` is the gate: once it is false, further hits are dropped.
 * `CollidedWith` is raised before the outcome of a hit is decided, so its listeners see the bullet
 * still in flight.
 */
#include "combat/bullets/simulated_physics_projectile.hpp"

#include "combat/bullets/bullet_job_controller.hpp"
#include "combat/bullets/bullet_sweep.hpp"
#include "combat/damage/hittable_controller.hpp"
#include "combat/traps/trap_effects.hpp"
#include "combat/units/layers.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/scene/scene_object.hpp"
#include "mission_ui/model_fx/bullet_trail.hpp"
#include "missions/mission_controller.hpp"
#include "toolkit/extensions/engine_object_extensions.hpp"
#include "toolkit/tweens/fast_tween.hpp"

#include <algorithm>

namespace rotfang {

namespace {

/// How far short of its contact a bouncing bullet stops, so that its next sweep starts clear of the wall.
constexpr float BounceSkin = 0.001f;
/// Times the radius that the launch scan reaches back when the shot gives no distance.
constexpr float FirstScanRadii = 4.5f;
// The launch scan sweeps a sphere thinner than the bullet.
constexpr float FirstScanRadiusShare = 0.75f;
// Above 1, so that the scan runs from behind the muzzle to a little past it.
constexpr float FirstScanOverreach = 1.2f;

}  // namespace

void SimulatedPhysicsProjectile::Describe(Fields<SimulatedPhysicsProjectile>& fields) {
    fields.Add("tracer", &SimulatedPhysicsProjectile::_tracer);
    fields.Add("hitEffect", &SimulatedPhysicsProjectile::_hitEffect);
    fields.Add("tracerRemainDuration", &SimulatedPhysicsProjectile::_tracerRemainDuration);
    fields.Bounded("radius", &SimulatedPhysicsProjectile::_radius, 0.0f, 100.0f);
    fields.Add("arcMidwayYAddition", &SimulatedPhysicsProjectile::_arcMidwayYAddition);
    fields.Add("timeIndication", &SimulatedPhysicsProjectile::_timeIndication);
    fields.Add("damageFalloffDisplay", &SimulatedPhysicsProjectile::_damageFalloffDisplay);
    fields.Add("trailFx", &SimulatedPhysicsProjectile::_trailFx);
}

void SimulatedPhysicsProjectile::Awake() {
    if (BulletJobController* controller = BulletJobController::Instance()) {
        controller->RegisterProjectile(*this);
        // Remembered so that `OnDestroy` unregisters only a bullet that was registered.
        _registered = true;
    }
    _hitEffectWait = ParticleSystemExtensions::GetMaxDuration(_hitEffect.Get());
    if (SceneObject* tracer = _tracer.Get()) {
        _tracerLocalPosition = tracer->GetTransform().LocalPosition();
    }
    AwakeInternal();
    // Read after `AwakeInternal`, unlike the position, so a scale that a derived class sets there
    // becomes the one each reset restores.
    if (SceneObject* tracer = _tracer.Get()) {
        _tracerLocalScale = tracer->GetTransform().LocalScale();
    }
}

void SimulatedPhysicsProjectile::OnDestroy() {
    if (_registered) {
        if (BulletJobController* controller = BulletJobController::UnsafeInstance()) {
            controller->UnregisterProjectile(*this);
        }
        _registered = false;
    }
    Fired.Clear();
    HitUnit.Clear();
    CollidedWith.Clear();
    ActivationTimerStarted.Clear();
}

// Share of the damage lost to distance, rising evenly from 0 at the start to
// `MaxDamageFalloffEffect` at the maximum. With a start of 10 and a maximum of 30, a bullet that
// has flown 20 loses half of that effect.
float SimulatedPhysicsProjectile::DamageFalloff(float distanceTraveled, float falloffStart, float falloffMax) {
    if (falloffStart <= 0 || falloffMax <= 0 || distanceTraveled < falloffStart) {
        return 0;
    }
    // No room for a slope: the full effect applies at once from the start distance, and the
    // division below never sees zero.
    if (falloffMax <= falloffStart) {
        return MaxDamageFalloffEffect;
    }
    return MaxDamageFalloffEffect *
           std::clamp((distanceTraveled - falloffStart) / (falloffMax - falloffStart), 0.0f, 1.0f);
}

void SimulatedPhysicsProjectile::Fire(const FireProjectileData& record) {
    // Only the ground part counts. A shot straight up is refused here, before any state of the
    // bullet has changed.
    const Vec3 direction = Flat(record.Velocity);
    if (direction == Vec3(0)) {
        Log::Error("Attempted to fire projectile at direction vector zero");
        return;
    }
    // A bullet still out when the player goes through a door goes back at once, flying, waiting or fading.
    if (MissionController* mission = MissionController::UnsafeInstance(); mission != nullptr && _doorListener == 0) {
        // The id 0 means not subscribed. Firing again before a reset therefore adds no second
        // listener.
        _doorListener = mission->PlayerEnteredDoor().Add(this, &SimulatedPhysicsProjectile::OnPlayerEnteredDoor);
    }
    _fireCount++;
    _data = record;
    _passedCount = 0;
    BulletData.IsLive = true;
    BulletData.ArcAnimationUpAxisAddition = _arcMidwayYAddition;
    BulletData.Radius = _radius;
    // Without a limit there is no landing point to derive, so an arc falls back to flat flight.
    if (_data.MaxDistance <= 0) {
        _data.CurveAnimation = FireProjectileData::FireAnimationType::None;
        _data.MaxDistance = HardCapMaxDistance;
    } else {
        _data.MaxDistance = std::min(_data.MaxDistance, HardCapMaxDistance);
    }
    Transform& transform = GetTransform();
    transform.SetPosition(_data.Origin);
    BulletData.PreviousPosition = _data.Origin;
    BulletData.CurrentPosition = _data.Origin;
    transform.SetForward(direction);
    // The direction is not normalized, so its length scales the speed: length 0.9 at speed 20
    // flies at 18.
    BulletData.Velocity = direction * _data.Speed;
    BulletData.DistanceTraveled = 0;
    BulletData.CurrentDamageFalloff = 0;
    BulletData.DidBounce = false;
    _data.HomingForce = std::clamp(_data.HomingForce, 0.0f, 1.0f);
    if (_data.CurveAnimation != FireProjectileData::FireAnimationType::None) {
        BulletData.StartPoint = _data.Origin;
        // The landing point lies at height 0, whatever the height of the origin.
        BulletData.EndPoint = Flat(_data.Origin + _data.Velocity * _data.MaxDistance);
    }
    // Physical props stop a bullet even if the launcher left them out of its mask.
    _data.CollisionLayers |= Masks::PhysicalProps;
    // Raised once the record is capped and the state seeded, but before the launch scan, so
    // listeners hear of the launch before any collision. A listener may end the flight, hence the
    // second look at `IsLive` below.
    Fired.Raise();

    if (_data.ShouldRaycastOnFire && !_data.IgnoreCollisions && BulletData.IsLive) {
        const Vec3 unit = Normalized(direction);
        // Reaches back to catch what the muzzle is already inside or past. For a radius of 0.2 it
        // starts 0.9 behind the origin and sweeps 1.08 with a sphere of 0.15, so it ends 0.18 past
        // the origin.
        const float back = _data.FirstScanDistance > 0 ? _data.FirstScanDistance : _radius * FirstScanRadii;
        RaycastAndHandleHits(_data.Origin - unit * back, _radius * FirstScanRadiusShare, unit,
                             back * FirstScanOverreach);
    }
}

// Uses the colliders gathered for the step while the controller is stepping, and the physics world
// otherwise. True means that the sweep touched something, even if the bullet flies on.
bool SimulatedPhysicsProjectile::RaycastAndHandleHits(Vec3 origin, float radius, Vec3 direction, float distance) {
    if (!BulletData.IsLive) {
        return false;
    }
    const BulletJobController* controller = BulletJobController::UnsafeInstance();
    const int count =
        controller != nullptr && controller->IsStepping()
            ? controller->Sweep().SphereCast(origin, radius, direction, distance, _data.CollisionLayers, _hits)
            : BulletSweep::SphereCastWorld(origin, radius, direction, distance, _data.CollisionLayers, _hits);
    if (count == 0) {
        return false;
    }
    // Kept for `HandleBulletBounce`, which works out the contact position from them.
    _scanOrigin = origin;
    _scanDirection = direction;
    const bool bouncedBefore = BulletData.DidBounce;
    for (int i = 0; i < count; ++i) {
        // The farther hits lie on the old path: after a bounce the bullet no longer takes it.
        if (BulletData.IsLive && BulletData.DidBounce == bouncedBefore) {
            HandleCollision(_hits[i]);
        }
        // Cleared for skipped hits too, so no collider pointer outlives the sweep in this buffer.
        _hits[i] = {};
    }
    return true;
}

void SimulatedPhysicsProjectile::HandleCollision(const RaycastHit& hit) {
    // A penetrating bullet is still inside the unit it passed for a step or two; it hurts it once.
    const auto passed = _passed.begin() + std::min(_passedCount, MaxPassedUnits);
    // `_passedCount` may grow beyond the array, so the search is held to the slots that exist.
    if (_data.IsPenetrate && std::find(_passed.begin(), passed, hit.collider) != passed) {
        return;
    }
    // Comes before the direct damage, and also for a unit the bullet will pass through.
    InvokeCollidedWith(hit);
    const HittableController* hittables = HittableController::UnsafeInstance();
    IHittable* hittable = hittables != nullptr ? hittables->GetHittableByCollider(hit.collider) : nullptr;
    if (hittable != nullptr) {
        hittable->GotHitBy({.damage = Damage(),
                            .isCritical = _data.IsCritical,
                            .damageFalloff01 = BulletData.CurrentDamageFalloff,
                            .forward = GetTransform().Forward(),
                            .pushbackForce = PushbackForce()});
        if (BaseUnit* unit = hittable->HitUnit()) {
            InvokeHitUnit(unit);
            if (_data.IsPenetrate) {
                // The array is used as a ring: once it is full, the newest collider overwrites the
                // oldest.
                _passed[_passedCount % MaxPassedUnits] = hit.collider;
                _passedCount++;
                return;
            }
            HandleHitUnitWithNoPenetration(*hittable, hit);
        }
        // Such a target takes the damage without counting as an obstacle.
        if (!hittable->BulletBlocker()) {
            return;
        }
    }
    HandleHitObstacleLogic(hit);
}

void SimulatedPhysicsProjectile::HandleHitUnitWithNoPenetration(IHittable& /*hittable*/, const RaycastHit& hit) {
    // A hit at distance 0 began inside the collider and has no contact point, so the bullet keeps
    // its position.
    if (hit.distance > 0) {
        BulletData.CurrentPosition = hit.point;
    }
    Finalize(hit);
}

void SimulatedPhysicsProjectile::HandleHitObstacleLogic(const RaycastHit& hit) {
    // A bullet that starts inside an obstacle ends there, even with bounces left.
    if (_data.BounceAmount > 0 && hit.distance > 0) {
        HandleBulletBounce(hit);
        return;
    }
    if (hit.distance > 0) {
        BulletData.CurrentPosition = hit.point;
    }
    PlayHitEffect(hit, true);
}

void SimulatedPhysicsProjectile::HandleBulletBounce(const RaycastHit& hit) {
    _data.BounceAmount--;
    const Vec3 normal = Flat(hit.normal);
    // A floor or ceiling normal has no ground part, so there is no direction to turn to and the
    // bullet ends.
    if (glm::dot(normal, normal) == 0) {
        Finalize(hit);
        return;
    }
    // The travel limit starts over: with a limit of 20, a bullet that bounces after 15 may fly 20
    // more.
    BulletData.DistanceTraveled = 0;
    const Vec3 v = BulletData.Velocity;
    // Mirrors the velocity about the wall. With v = (3, 0, 4), normal (-1, 0, 0) and speed 10, the
    // mirrored (-3, 0, 4) becomes (-6, 0, 8).
    const Vec3 reflected = Flat(Normalized(v - 2 * glm::dot(v, normal) * normal)) * _data.Speed;
    if (glm::dot(reflected, reflected) == 0) {
        Finalize(hit);
        return;
    }
    BulletData.Velocity = reflected;
    GetTransform().SetForward(reflected);
    // The bullet stays where its sweep touched the obstacle: a jump on from there would not be swept, and
    // could carry it through a second wall close behind.
    const Vec3 contact = _scanOrigin + _scanDirection * std::max(hit.distance - BounceSkin, 0.0f);
    // The contact gives only the ground position; the flight height stays as it was.
    BulletData.PreviousPosition = {contact.x, BulletData.CurrentPosition.y, contact.z};
    BulletData.CurrentPosition = BulletData.PreviousPosition;
    BulletData.DidBounce = true;
}

void SimulatedPhysicsProjectile::InvokeHitUnit(BaseUnit* unit) {
    if (unit != nullptr) {
        HitUnit.Raise(unit);
    }
}

void SimulatedPhysicsProjectile::InvokeCollidedWith(const RaycastHit& hit) {
    CollidedWith.Raise(hit);
}

void SimulatedPhysicsProjectile::PlayHitEffect(const RaycastHit& hit, bool isFinal) {
    if (ParticleSystem* effect = _hitEffect.Get()) {
        effect->GetSceneObject().SetActive(true);
        // The effect plays at the tracer's height, so that it appears where the player sees the
        // bullet rather than at the height of the sweep.
        const Vec3 tracerAt = _tracer ? _tracer->GetTransform().Position() : GetTransform().Position();
        effect->GetTransform().SetPosition(hit.distance > 0 ? Vec3(hit.point.x, tracerAt.y, hit.point.z) : tracerAt);
        effect->Play(true);
    }
    if (isFinal) {
        Finalize(hit);
    }
}

void SimulatedPhysicsProjectile::Finalize(const RaycastHit& hit) {
    if (SceneObject* tracer = _tracer.Get()) {
        // With no time to linger the tracer vanishes at once. Otherwise it glides to the contact,
        // which needs a real contact and an active object to run the routine on.
        if (_tracerRemainDuration <= 0) {
            tracer->SetActive(false);
        } else if (hit.distance > 0 && hit.collider != nullptr && GetSceneObject().ActiveInHierarchy()) {
            StartRoutine(TracerGlide(Ref<SimulatedPhysicsProjectile>(*this)));
        }
    }
    BulletData.IsLive = false;
    BeginRecycleProcess(hit);
}

void SimulatedPhysicsProjectile::BeginRecycleProcess(const RaycastHit& /*hit*/) {
    TurnOffPhysics();
    if (BulletTrail* trail = _trailFx.Get()) {
        trail->Hit();
    }
    // The longer of the two waits wins, so neither is cut off: a tracer of 0.3 seconds and an
    // effect of 1.2 wait 1.2.
    Recycle(std::max(_tracerRemainDuration, _hitEffectWait));
}

void SimulatedPhysicsProjectile::TurnOffPhysics() {
    BulletData.IsLive = false;
    BulletData.Velocity = Vec3(0);
}

// Moves the tracer over the last stretch at the shot's speed, keeping its height: 1.5 units at
// speed 30 take 0.05 seconds. At speed 0 the time is 0, which avoids the division.
Routine SimulatedPhysicsProjectile::TracerGlide(Ref<SimulatedPhysicsProjectile> bullet) {
    Transform& tracer = bullet->_tracer->GetTransform();
    const Vec3 from = tracer.Position();
    const Vec3 to{bullet->BulletData.CurrentPosition.x, from.y, bullet->BulletData.CurrentPosition.z};
    const float speed = bullet->_data.Speed;
    const float time = speed > 0 ? glm::length(Flat(to - from)) / speed : 0.0f;
    // The callback holds its own reference and tests it on each call, since the tracer may be
    // destroyed during the glide.
    Ref<SceneObject> glider = bullet->_tracer;
    co_yield FastTween::Tween(from, to, time, [glider](Vec3 at) {
        if (glider) {
            glider->GetTransform().SetPosition(at);
        }
    });
}

void SimulatedPhysicsProjectile::OnPlayerEnteredDoor() {
    // Stopped first, so that a pending activation cannot burst after the bullet has gone back.
    StopAllRoutines();
    Recycle();
}

void SimulatedPhysicsProjectile::TryHandleMaxDistanceReached() {
    if (_data.MaxDistance != 0 && BulletData.DistanceTraveled >= _data.MaxDistance) {
        MaxDistanceReached();
    }
}

void SimulatedPhysicsProjectile::MaxDistanceReached() {
    // Not live while it waits, so sweeps no longer run or hit for it.
    BulletData.IsLive = false;
    if (_data.ActivationDelay > 0) {
        StartRoutine(ActivationRoutine(Ref<SimulatedPhysicsProjectile>(*this)));
        return;
    }
    // Reported as a collision without a collider, so an exploding bullet or a ground effect reacts
    // to the limit as it does to a contact.
    InvokeCollidedWith({.point = BulletData.CurrentPosition});
    BeginRecycleProcess({});
    // An arc at its limit has landed and shows the hit effect; a flat shot gets none from here.
    if (_data.CurveAnimation != FireProjectileData::FireAnimationType::None) {
        PlayHitEffect({}, true);
    }
}

Routine SimulatedPhysicsProjectile::ActivationRoutine(Ref<SimulatedPhysicsProjectile> bullet) {
    bullet->ActivationTimerStarted.Raise();
    bullet->BulletData.IsLive = false;
    if (ITimeIndication* indication = bullet->_timeIndication.Get()) {
        // The indication's flash replaces the plain wait and receives the same delay.
        co_yield indication->Flash(bullet->_data.ActivationDelay);
    } else {
        co_yield Seconds{bullet->_data.ActivationDelay};
    }
    // The bullet may have been destroyed during the wait, so the reference is tested before it is
    // used again.
    if (!bullet) {
        co_return;
    }
    bullet->InvokeCollidedWith({.point = bullet->BulletData.CurrentPosition});
    bullet->PlayHitEffect({}, true);
}

void SimulatedPhysicsProjectile::ResetObject() {
    // Removes the door listener, so that an idle bullet does not answer a door; the next `Fire`
    // subscribes again.
    if (_doorListener != 0) {
        if (MissionController* mission = MissionController::UnsafeInstance()) {
            mission->PlayerEnteredDoor().Remove(_doorListener);
        }
        _doorListener = 0;
    }
    if (SceneObject* tracer = _tracer.Get()) {
        // Reattached first, because the position and scale restored below are relative to the
        // bullet.
        tracer->SetParent(&GetSceneObject(), true);
        Transform& placed = tracer->GetTransform();
        placed.SetLocalPosition(_tracerLocalPosition);
        placed.SetRotation(GetTransform().Rotation());
        placed.SetLocalScale(_tracerLocalScale);
        tracer->SetActive(true);
    }
    // Clears the flight state only; the shot record stays readable until the next `Fire` replaces
    // it.
    BulletData = {};
    if (IRendererTint* display = _damageFalloffDisplay.Get()) {
        display->SetColor(Color::White);
    }
    if (BulletTrail* trail = _trailFx.Get()) {
        trail->ResetTrail();
    }
}

}  // namespace rotfang
