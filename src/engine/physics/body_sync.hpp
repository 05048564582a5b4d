#pragma once

// Private to the physics folder: only its .cpp files include Bullet.

#include "engine/core/math.hpp"
#include "engine/physics/collision.hpp"

#include <LinearMath/btTransform.h>

#include <memory>
#include <span>

class btCollisionWorld;  // NOLINT(readability-identifier-naming): the physics library's own name

namespace rotfang {

class Collider;
class Rigidbody;
struct BodyRecord;
struct ColliderRecord;

/// Where the collider's transform puts its shape, and where the body's transform puts the body.
btTransform ColliderPose(const Collider& collider);
btTransform BodyPose(const Rigidbody& body);
/// Bullet's factors for a body's constraints: 1 along or about each free axis, 0 on a frozen one.
btVector3 LinearFactor(RigidbodyConstraints constraints);
btVector3 AngularFactor(RigidbodyConstraints constraints);

/// Carries poses and velocities between our transforms and bodies and Bullet's objects. Before a step go in
/// the transforms moved by hand, the moves asked for, and what forces, gravity and drag make of each
/// velocity; after it come out the poses, the velocities and whether each body sleeps.
class BodySync {
public:
    using Bodies = std::span<const std::unique_ptr<BodyRecord>>;
    using Colliders = std::span<const std::unique_ptr<ColliderRecord>>;

    explicit BodySync(btCollisionWorld& world) : _world(&world) {}

    /// Puts a built body, and the triggers riding on it, at its transform's pose at once.
    void Teleport(BodyRecord& record) const;
    /// Follows transforms moved since the last step: bodies jump there and wake up, static colliders move.
    void FollowTransforms(Bodies bodies, Colliders colliders) const;
    /// Hands Bullet each body's pose and velocity for a step of this many seconds.
    void BeforeStep(Bodies bodies, float step, Vec3 gravity) const;
    /// Writes Bullet's results back to the bodies and their transforms.
    void AfterStep(Bodies bodies) const;

private:
    btCollisionWorld* _world;
};

}  // namespace rotfang
