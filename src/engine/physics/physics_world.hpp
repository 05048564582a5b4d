#pragma once

// Private to the physics folder: only its .cpp files include Bullet.

#include "engine/core/math.hpp"
#include "engine/physics/body_sync.hpp"
#include "engine/physics/collision_filters.hpp"
#include "engine/physics/contact_reports.hpp"
#include "engine/physics/layer_matrix.hpp"
#include "engine/physics/physics_records.hpp"

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <thread>
#include <vector>

namespace rotfang {

class Collider;
class Rigidbody;

/// The Bullet world behind `Physics`. It keeps a record for every enabled collider and body, builds them
/// into Bullet objects when a step or a query next needs them, and takes the steps: bodies in, Bullet's
/// step, bodies out, then the contact reports.
class PhysicsWorld {
public:
    PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld();

    // Colliders and bodies join and leave as they are enabled and disabled; a change of shape or of
    // settings rebuilds them before the next step or query.
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Changed(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void Changed(Rigidbody& body);
    /// Moves the body to its transform's pose at once.
    void Teleport(Rigidbody& body);

    void Step(float step);
    void SyncTransforms();
    /// Throws off the main thread, and builds what changed; queries and hand syncs call it first.
    void Prepare();

    btCollisionWorld& Bullet() { return _world; }
    LayerMatrix& Layers() { return _layers; }
    /// The velocity the body brought into the last step, for the relative velocity of its contacts.
    Vec3 ArrivingVelocity(const Rigidbody* body) const;

    Vec3 gravity{0, -9.81f, 0};
    bool autoSimulation = true;
    bool queriesHitTriggers = true;

private:
    void CheckThread() const;
    void EnsureBuilt();
    void RebuildCollider(ColliderRecord& record);
    void RebuildBody(BodyRecord& record);
    /// Takes the body out of Bullet.
    void ClearBody(BodyRecord& record);
    /// Takes the body out of Bullet, to be built again before the next step or query.
    void DropBody(BodyRecord& record);
    /// The collider's record, with the body it belongs to taken apart.
    ColliderRecord* TakeOutOfBody(const Collider& collider);
    /// Takes each object's layer as the step starts; the layer filter reads it for every pair.
    void TakeLayers();

    LayerMatrix _layers;
    btDefaultCollisionConfiguration _configuration;
    LayerFilteringDispatcher _dispatcher{_configuration, _layers};
    btDbvtBroadphase _broadphase;
    btSequentialImpulseConstraintSolver _solver;
    PairFilter _pairFilter;
    btDiscreteDynamicsWorld _world{&_dispatcher, &_broadphase, &_solver, &_configuration};
    BodySync _sync{_world};
    ContactReports _reports;

    RecordSet<Collider, ColliderRecord> _colliders;
    RecordSet<Rigidbody, BodyRecord> _bodies;
    std::uint32_t _nextId = 1;
    bool _structureDirty = false;
    std::thread::id _mainThread = std::this_thread::get_id();
    bool _stepping = false;
};

}  // namespace rotfang
