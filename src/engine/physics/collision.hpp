#pragma once

#include "engine/core/math.hpp"

#include <cstdint>
#include <vector>

namespace rotfang {

class Collider;
class Rigidbody;

/// One point where two colliders touch, seen from the object that receives the report.
struct ContactPoint {
    Vec3 point{0};
    /// Points away from the other collider: the way this object is pushed.
    Vec3 normal{0};
    /// Negative while the two overlap, in metres.
    float separation = 0;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

/// A contact between two colliders, as handed to `OnCollisionEnter`, `OnCollisionStay` and
/// `OnCollisionExit`. The pointers are valid for the length of the call; keep a `Ref` to hold on.
struct Collision {
    Collider* collider = nullptr;    ///< The other collider.
    Rigidbody* rigidbody = nullptr;  ///< The other collider's body, or null for a static collider.
    std::vector<ContactPoint> contacts;
    /// This object's velocity minus the other's, in metres per second.
    Vec3 relativeVelocity{0};
    /// The impulse the solver applied to this object in the last step, in newton seconds.
    Vec3 impulse{0};
};

/// What a ray or a sweep found. The pointers are valid until the end of the frame.
struct RaycastHit {
    Vec3 point{0};
    Vec3 normal{0};
    /// From the query's origin along its direction; 0 for a collider the sweep started inside.
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
};

/// Whether a query reports trigger colliders.
enum class QueryTriggers : std::uint8_t { UseGlobal, Ignore, Collide };

/// How a force added to a body acts: over the step (scaled by the mass or not), or at once.
enum class ForceMode : std::uint8_t { Force, Acceleration, Impulse, VelocityChange };

/// Axes along or about which a body may not move, in world space.
enum class RigidbodyConstraints : std::uint32_t {
    None = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr bool Has(RigidbodyConstraints set, RigidbodyConstraints flags) {
    return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(flags)) == static_cast<std::uint32_t>(flags);
}

enum class CollisionDetectionMode : std::uint8_t { Discrete, Continuous };

}  // namespace rotfang
