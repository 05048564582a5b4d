#pragma once

// Private to the physics folder: only its .cpp files include Bullet.

#include "engine/core/math.hpp"

#include <btBulletCollisionCommon.h>

#include <memory>

namespace rotfang {

struct ColliderShape;

/// Bullet cannot take a shape of no size: every radius and half extent is at least this, in metres.
constexpr float SmallestShapeSize = 1e-4f;

/// The Bullet shape of a collider, scaled by its transform's lossy scale.
std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& shape, Vec3 scale);

/// The shapes that queries sweep and overlap, kept off the heap.
btSphereShape QuerySphere(float radius);
btBoxShape QueryBox(Vec3 halfExtents);

/// A capsule between two points, as a Bullet shape and the pose that stands it between them.
struct CapsuleBetween {
    CapsuleBetween(Vec3 point1, Vec3 point2, float radius);

    btCapsuleShape shape;
    Vec3 center;
    Quat rotation;
};

}  // namespace rotfang
