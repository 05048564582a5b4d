#pragma once

#include "combat/bullets/bullet_data.hpp"
#include "combat/bullets/fire_projectile_data.hpp"
#include "engine/content/fields.hpp"
#include "engine/core/event.hpp"
#include "engine/physics/collision.hpp"
#include "toolkit/pools/object_pool.hpp"

#include <array>
#include <cstdint>

namespace rotfang {

class BaseUnit;
class BulletTrail;
class Collider;
class IHittable;
class ITimeIndication;
class IRendererTint;
class ParticleSystem;

/// A bullet: a pooled object whose flight the game simulates. `Fire` launches it; the bullet job
/// controller then moves it every physics step and hands it what its sweeps hit. The bullet decides what
/// a hit means: damage and push, passing through units when it penetrates, bouncing off obstacles while
/// it has bounces, ending otherwise. It weakens with distance, ends at its travel limit, may wait and
/// burst there, and returns itself to its pool.
class SimulatedPhysicsProjectile : public PoolableBehaviour<SimulatedPhysicsProjectile> {
public:
    static constexpr float PushbackMultiplier = 1.5f;
    static constexpr float MaxDamageFalloffEffect = 0.5f;
    static constexpr float HardCapMaxDistance = 100;
    /// Hits handled per sweep, the nearest first.
    static constexpr int MaxHits = 5;
    /// Units a penetrating bullet remembers having passed, so that it hurts each once.
    static constexpr int MaxPassedUnits = 8;

    static void Describe(Fields<SimulatedPhysicsProjectile>& fields);

    void Awake() override;
    void OnDestroy() override;

    void ResetObject() override;
    virtual void AssertSetupValidity() {}

    /// Launches the bullet (taken from its pool first). A zero direction is refused with an error.
    void Fire(const FireProjectileData& record);
    /// One hit scan; true when the sweep found anything.
    bool RaycastAndHandleHits(Vec3 origin, float radius, Vec3 direction, float distance);
    void TryHandleMaxDistanceReached();
    /// The player went through a door: the bullet, flying, waiting or ending, goes back to its pool at
    /// once, without a hit effect. The mission's door entry calls it for every bullet.
    void OnPlayerEnteredDoor();
    virtual void MaxDistanceReached();

    /// The falloff share of the distance flown, 0 up to `MaxDamageFalloffEffect`: none before the falloff
    /// start, growing evenly to the cap at the falloff's maximum distance, and the cap at once when the
    /// two are equal.
    static float DamageFalloff(float distanceTraveled, float falloffStart, float falloffMax);

    float Damage() const { return _data.Damage * (1 - BulletData.CurrentDamageFalloff); }
    float PushbackForce() const {
        return _data.PushbackForce * PushbackMultiplier * (1 - BulletData.CurrentDamageFalloff);
    }

    void InvokeHitUnit(BaseUnit* unit);
    void InvokeCollidedWith(const RaycastHit& hit);
    void PlayHitEffect(const RaycastHit& hit, bool isFinal);
    void Finalize(const RaycastHit& hit);
    void BeginRecycleProcess(const RaycastHit& hit);
    void TurnOffPhysics();

    const FireProjectileData& Data() const { return _data; }
    SceneObject* Tracer() const { return _tracer.Get(); }
    ParticleSystem* HitEffect() const { return _hitEffect.Get(); }
    float Radius() const { return _radius; }
    /// Counts launches, so that the controller can tell a bullet fired again within a step.
    std::uint32_t FireCount() const { return _fireCount; }

    /// The state the controller steps.
    rotfang::BulletData BulletData;

    Event<> Fired;
    Event<BaseUnit*> HitUnit;
    Event<const RaycastHit&> CollidedWith;
    Event<> ActivationTimerStarted;

protected:
    virtual void AwakeInternal() {}
    virtual void HandleHitUnitWithNoPenetration(IHittable& hittable, const RaycastHit& hit);

    Ref<SceneObject> _tracer;
    Ref<ParticleSystem> _hitEffect;
    float _tracerRemainDuration = 0;
    float _radius = 0.2f;
    float _arcMidwayYAddition = 4;
    Ref<ITimeIndication> _timeIndication;      ///< Flashes through the activation delay.
    Ref<IRendererTint> _damageFalloffDisplay;  ///< Back to white when the bullet returns to its pool.
    Ref<BulletTrail> _trailFx;

private:
    void HandleCollision(const RaycastHit& hit);
    void HandleHitObstacleLogic(const RaycastHit& hit);
    void HandleBulletBounce(const RaycastHit& hit);
    static Routine ActivationRoutine(Ref<SimulatedPhysicsProjectile> bullet);
    static Routine TracerGlide(Ref<SimulatedPhysicsProjectile> bullet);

    float _hitEffectWait = 0;
    FireProjectileData _data;
    Vec3 _tracerLocalPosition{0};
    Vec3 _tracerLocalScale{1};
    std::array<RaycastHit, MaxHits> _hits{};
    std::uint32_t _fireCount = 0;
    std::array<const Collider*, MaxPassedUnits> _passed{};
    int _passedCount = 0;
    Vec3 _scanOrigin{0};  ///< The current sweep, for where a bounce leaves the bullet.
    Vec3 _scanDirection{0, 0, 1};
    bool _registered = false;
    /// The mission's door, while the bullet is handed out in a mission.
    ListenerId _doorListener = 0;
};

}  // namespace rotfang
