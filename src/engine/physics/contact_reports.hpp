#pragma once

// Private to the physics folder: only its .cpp files include Bullet.

#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"

#include <cstdint>
#include <unordered_map>
#include <vector>

class btCollisionObject;  // NOLINT(readability-identifier-naming): the physics library's own names
class btDispatcher;       // NOLINT(readability-identifier-naming)

namespace rotfang {

class PhysicsWorld;
struct ColliderRecord;

/// Turns the contacts Bullet keeps into enter, stay and exit reports. It remembers which colliders touched
/// in the last step, and after each step calls the collision and trigger hooks on both sides of every pair
/// that began, went on or ended. Pairs that nobody listens to are left out: a listener added later hears
/// them enter.
class ContactReports {
public:
    /// Reads the contacts of the step just taken and reports them; hooks may change the world freely,
    /// but not step it.
    void Update(btDispatcher& dispatcher, const PhysicsWorld& world);

private:
    enum class Phase : std::uint8_t { Enter, Stay, Exit };

    /// Two colliders that touched in a step, in the order of their ids.
    struct TouchingPair {
        struct Point {
            Vec3 point;
            Vec3 normalOnA;  ///< Pushes A away from B.
            float separation;
            float impulse;
        };

        std::uint64_t key = 0;
        Ref<Collider> a;
        Ref<Collider> b;
        Ref<Rigidbody> bodyA;
        Ref<Rigidbody> bodyB;
        bool trigger = false;
        std::vector<Point> points;
    };

    void Gather(btDispatcher& dispatcher, std::vector<TouchingPair>& pairs);
    void Dispatch(std::vector<TouchingPair> current, const PhysicsWorld& world);
    /// Tells the side of the pair that `fromA` picks about the other side.
    static void Report(const TouchingPair& pair, bool fromA, Phase phase, const PhysicsWorld& world);
    bool Heard(ColliderRecord& record) const;
    /// Whether any collider behind the Bullet object is heard.
    bool AnyHeard(const btCollisionObject& object) const;

    std::vector<TouchingPair> _touching;
    std::uint64_t _steps = 0;
    /// Kept between steps so that gathering allocates nothing once it has grown.
    std::unordered_map<std::uint64_t, size_t> _byKey;
};

}  // namespace rotfang
