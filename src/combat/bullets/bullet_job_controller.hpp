#pragma once

#include "combat/bullets/bullet_data.hpp"
#include "combat/bullets/bullet_sweep.hpp"
#include "combat/bullets/fire_projectile_data.hpp"
#include "engine/core/jobs.hpp"
#include "toolkit/core/mono_singleton.hpp"

#include <cstdint>
#include <vector>

namespace rotfang {

class SimulatedPhysicsProjectile;
class Transform;

/// Steps every bullet of the scene. Each physics step it copies the bullets' states and shot records
/// into two arrays, turns and plans their moves in parallel jobs, runs their sweeps on the main thread
/// (these call into game code), moves them in parallel jobs, copies the states back and ends the bullets
/// that reached their travel limit. Each frame it places the bullets' bodies between their last two
/// simulated positions and turns their tracers along the flight.
///
/// Every registered bullet has a slot: the arrays grow between steps when more bullets are registered
/// than they hold. A bullet fired, made or destroyed while the sweeps run keeps what that did.
class BulletJobController : public MonoSingleton<BulletJobController> {
public:
    static void Describe(Fields<BulletJobController>& fields);

    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;

    /// Called by each bullet as it is made; there is no limit.
    void RegisterProjectile(SimulatedPhysicsProjectile& projectile);
    /// Called by each bullet as it is destroyed; the last bullet takes its index.
    void UnregisterProjectile(SimulatedPhysicsProjectile& projectile);

    /// One physics step of every bullet, of that length.
    void Step(float deltaTime);

    /// What bullets home in on; the world origin when it is not set.
    void SetHomingTarget(SceneObject* target) { _homingTarget = target; }

    int RegisteredCount() const { return static_cast<int>(_liveBullets.size()); }
    /// Slots the arrays hold now.
    int Capacity() const { return static_cast<int>(_bulletData.size()); }
    SimulatedPhysicsProjectile* BulletAt(int index) const { return _liveBullets[index]; }
    /// Whether the sweeps of a step are running, which use the colliders taken at its start.
    bool IsStepping() const { return _stepping; }
    const BulletSweep& Sweep() const { return _sweep; }

protected:
    void InternalInit() override;
    void InternalOnDestroy() override;

private:
    /// Who slot i was filled for this step, and at which launch.
    struct SlotOwner {
        SimulatedPhysicsProjectile* bullet = nullptr;
        std::uint32_t fireCount = 0;
    };

    void EnsureCapacity(int count);
    bool OwnsSlot(int index) const;
    void GatherColliders(int count);

    int _maxLiveBullets = 100;
    std::vector<SimulatedPhysicsProjectile*> _liveBullets;
    std::vector<FireProjectileData> _projectileData;
    std::vector<rotfang::BulletData> _bulletData;
    std::vector<SlotOwner> _slotOwners;
    std::vector<Transform*> _bulletTransforms;
    std::vector<Transform*> _tracerTransforms;
    TransformArray _positions;
    TransformArray _rotations;
    JobHandle _lerpHandles[2];
    int _lerpCount = 0;
    int _stepCount = 0;
    bool _stepping = false;
    Ref<SceneObject> _homingTarget;
    BulletSweep _sweep;
};

}  // namespace rotfang
