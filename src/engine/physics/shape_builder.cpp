/*
 * Turns collider descriptions and query sizes into Bullet shapes, raising sizes that are too small
 * to SmallestShapeSize. Collider shapes go on the heap and belong to the caller; query shapes are
 * returned by value.
 */
#include "engine/physics/shape_builder.hpp"

#include "engine/physics/bullet_math.hpp"
#include "engine/physics/collider.hpp"

#include <glm/gtx/quaternion.hpp>

#include <algorithm>

namespace rotfang {

namespace {

/// Bullet's rounding of box corners, and the least share of a small box it may take.
constexpr float BoxMargin = 0.04f;
constexpr float BoxMarginShare = 0.2f;

}  // namespace

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& shape, Vec3 scale) {
    scale = glm::abs(scale);
    switch (shape.kind) {
        case ColliderShape::Kind::Box: {
            const Vec3 half = glm::max(glm::abs(shape.size) * scale * 0.5f, Vec3(SmallestShapeSize));
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            // The margin shrinks with the thinnest side: a smallest half extent of 0.05 gets 0.01,
            // while from 0.2 upwards the full 0.04 applies.
            box->setMargin(std::min(BoxMargin, BoxMarginShare * std::min({half.x, half.y, half.z})));
            return box;
        }
        case ColliderShape::Kind::Sphere:
            // A sphere cannot stretch, so the largest axis scale wins: radius 0.5 at scale (1, 2,
            // 3) gives 1.5.
            return std::make_unique<btSphereShape>(
                std::max(shape.radius * std::max({scale.x, scale.y, scale.z}), SmallestShapeSize));
        case ColliderShape::Kind::Capsule: {
            const int axis = std::clamp(shape.direction, 0, 2);
            const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
            const float radius = std::max(shape.radius * across, SmallestShapeSize);
            // The collider's height includes both caps, Bullet's only the part between their
            // centres: height 2 with radius 0.5 leaves 1. A height under twice the radius leaves
            // 0, a ball.
            const float straight = std::max(shape.height * scale[axis] - 2 * radius, 0.0f);
            switch (axis) {
                case 0:
                    return std::make_unique<btCapsuleShapeX>(radius, straight);
                case 2:
                    return std::make_unique<btCapsuleShapeZ>(radius, straight);
                default:
                    return std::make_unique<btCapsuleShape>(radius, straight);
            }
        }
    }
    return std::make_unique<btSphereShape>(shape.radius);
}

btSphereShape QuerySphere(float radius) {
    return btSphereShape(std::max(radius, SmallestShapeSize));
}

btBoxShape QueryBox(Vec3 halfExtents) {
    return btBoxShape(ToBt(glm::max(glm::abs(halfExtents), Vec3(SmallestShapeSize))));
}

// The points are the centres of the caps, so the shape reaches one radius past each. Where the
// direction comes out as zero, Up replaces it and the rotation turns nothing.
CapsuleBetween::CapsuleBetween(Vec3 point1, Vec3 point2, float radius)
    : shape(std::max(radius, SmallestShapeSize), glm::length(point2 - point1)),
      center((point1 + point2) * 0.5f),
      rotation(
          glm::rotation(axis::Up, Normalized(point2 - point1) == Vec3(0) ? axis::Up : Normalized(point2 - point1))) {}

}  // namespace rotfang
