#pragma once

#include "engine/core/math.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/application.hpp"

#include <memory>
#include <span>
#include <vector>

namespace rotfang {

class PhysicsWorld;

/// The physics of the running game: it steps the world after each fixed step's updates, keeps bodies and
/// transforms in line both ways, reports contacts and triggers to components, and answers rays, sweeps
/// and overlaps. Add it once with `Application::AddSystem<Physics>()`; the static functions then reach it.
/// Everything runs on the main thread, and the same inputs give the same positions.
///
/// A layer mask holds one bit per layer. A mask of -1 means the default set of the query: every layer for
/// overlaps, every layer but `IgnoreRaycastLayer` for rays and sweeps.
class Physics : public EngineSystem {
public:
    static constexpr int DefaultLayers = -1;
    static constexpr int IgnoreRaycastLayer = 2;
    static constexpr int AllLayers = ~0;

    Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;
    ~Physics() override;

    /// The physics of the running application; throws when none was added.
    static Physics& Instance();
    static bool Exists();

    void FixedStep() override;

    /// Steps the world by this many seconds now, contacts included (tests, and settling a new room).
    static void Simulate(float step);
    /// Whether the world steps by itself with each fixed step (on by default).
    static void SetAutoSimulation(bool enabled);
    static void SetGravity(Vec3 gravity);

    /// The 32 x 32 collision matrix: whether colliders on these two layers pass through each other.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    /// The layers that collide with this one, as a mask.
    static int CollisionMaskOf(int layer);

    static bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = DefaultLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);
    static bool Raycast(Vec3 origin, Vec3 direction, float maxDistance = Infinity, int layerMask = DefaultLayers,
                        QueryTriggers triggers = QueryTriggers::UseGlobal);

    static bool SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance = Infinity,
                           int layerMask = DefaultLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);
    static std::vector<RaycastHit> SphereCastAll(Vec3 origin, float radius, Vec3 direction,
                                                 float maxDistance = Infinity, int layerMask = DefaultLayers,
                                                 QueryTriggers triggers = QueryTriggers::UseGlobal);
    static bool BoxCast(Vec3 center, Vec3 halfExtents, Vec3 direction, RaycastHit& hit, Quat orientation = Identity,
                        float maxDistance = Infinity, int layerMask = DefaultLayers,
                        QueryTriggers triggers = QueryTriggers::UseGlobal);
    static std::vector<RaycastHit> BoxCastAll(Vec3 center, Vec3 halfExtents, Vec3 direction,
                                              Quat orientation = Identity, float maxDistance = Infinity,
                                              int layerMask = DefaultLayers,
                                              QueryTriggers triggers = QueryTriggers::UseGlobal);
    /// A capsule whose end spheres are centred on the two points.
    static bool CapsuleCast(Vec3 point1, Vec3 point2, float radius, Vec3 direction, RaycastHit& hit,
                            float maxDistance = Infinity, int layerMask = DefaultLayers,
                            QueryTriggers triggers = QueryTriggers::UseGlobal);
    static std::vector<RaycastHit> CapsuleCastAll(Vec3 point1, Vec3 point2, float radius, Vec3 direction,
                                                  float maxDistance = Infinity, int layerMask = DefaultLayers,
                                                  QueryTriggers triggers = QueryTriggers::UseGlobal);

    static std::vector<Collider*> OverlapSphere(Vec3 center, float radius, int layerMask = DefaultLayers,
                                                QueryTriggers triggers = QueryTriggers::UseGlobal);
    /// Fills the buffer with at most its size of colliders and returns their number.
    static int OverlapSphereNonAlloc(Vec3 center, float radius, std::span<Collider*> results,
                                     int layerMask = DefaultLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);
    /// Fills the buffer with at most its size of colliders whose bounding boxes overlap the box from `low` to
    /// `high`, and returns their number. Only the boxes are compared, so it may name colliders that the box
    /// does not touch; it is for taking what lies around a region cheaply, to be tested exactly later.
    static int OverlapBoundsNonAlloc(Vec3 low, Vec3 high, std::span<Collider*> results, int layerMask = DefaultLayers,
                                     QueryTriggers triggers = QueryTriggers::UseGlobal);
    static std::vector<Collider*> OverlapBox(Vec3 center, Vec3 halfExtents, Quat orientation = Identity,
                                             int layerMask = DefaultLayers,
                                             QueryTriggers triggers = QueryTriggers::UseGlobal);
    static std::vector<Collider*> OverlapCapsule(Vec3 point1, Vec3 point2, float radius, int layerMask = DefaultLayers,
                                                 QueryTriggers triggers = QueryTriggers::UseGlobal);
    static bool CheckSphere(Vec3 center, float radius, int layerMask = DefaultLayers,
                            QueryTriggers triggers = QueryTriggers::UseGlobal);

    static constexpr float Infinity = 1e30f;

    /// Brings the world in line with transforms moved by hand since the last step; steps do it themselves.
    static void SyncTransforms();

private:
    friend class Collider;
    friend class Rigidbody;

    // Colliders and bodies report their changes; each does nothing while no physics runs.
    static void Register(Collider& collider);
    static void Unregister(Collider& collider);
    static void Refresh(Collider& collider);
    static void Register(Rigidbody& body);
    static void Unregister(Rigidbody& body);
    static void Refresh(Rigidbody& body);
    /// The body's transform was set through the body: move it in the world at once.
    static void Teleport(Rigidbody& body);

    std::unique_ptr<PhysicsWorld> _world;
};

}  // namespace rotfang
