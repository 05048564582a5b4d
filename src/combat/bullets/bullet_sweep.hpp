#pragma once

#include "engine/core/math.hpp"
#include "engine/physics/collision.hpp"

#include <cstdint>
#include <span>
#include <vector>

namespace rotfang {

class Collider;

/// The solid colliders around the bullets, taken once a physics step in world space, and sphere sweeps
/// against them. A sphere against a box, a sphere or a capsule has a closed form, so a sweep costs a few
/// dot products per nearby collider; a grid on the ground plane finds the nearby ones.
class BulletSweep {
public:
    /// Takes every solid collider whose bounds overlap the box from `low` to `high`. Reuses its buffers; it
    /// allocates only to grow.
    void Gather(Vec3 low, Vec3 high);
    /// Forgets what was gathered; sweeps then find nothing.
    void Clear();

    /// Sweeps a sphere from `origin` along the unit `direction` over `distance`, against the gathered
    /// colliders on the mask's layers. Keeps the nearest hits, as many as `results` holds, nearest first,
    /// and returns their number. A collider the sphere starts in is a hit at distance 0.
    int SphereCast(Vec3 origin, float radius, Vec3 direction, float distance, int layerMask,
                   std::span<RaycastHit> results) const;

    /// A sweep against the physics world itself, for sweeps outside the physics step (a launch), with the
    /// same rules for the results.
    static int SphereCastWorld(Vec3 origin, float radius, Vec3 direction, float distance, int layerMask,
                               std::span<RaycastHit> results);

    /// Keeps `hit` among the nearest `count` of `results` (sorted, nearest first); returns the new count.
    static int KeepNearest(const RaycastHit& hit, std::span<RaycastHit> results, int count);

    int ShapeCount() const { return static_cast<int>(_shapes.size()); }

private:
    enum class Kind : std::uint8_t { Box, Sphere, Capsule };
    struct Shape {
        Kind kind = Kind::Box;
        int layerBit = 0;
        Collider* collider = nullptr;
        Rigidbody* body = nullptr;
        Vec3 center{0};           ///< Box and sphere.
        Quat toLocal = Identity;  ///< Box: world to box space.
        Quat toWorld = Identity;  ///< Box.
        Vec3 halfExtents{0};      ///< Box.
        Vec3 a{0};                ///< Capsule: the ends of its segment.
        Vec3 b{0};
        float radius = 0;   ///< Sphere and capsule.
        Vec2 boundsMin{0};  ///< On the ground plane (x, z).
        Vec2 boundsMax{0};
    };

    void BuildGrid();
    bool Sweep(const Shape& shape, Vec3 origin, float radius, Vec3 direction, float distance, RaycastHit& hit) const;

    std::vector<Collider*> _found;
    std::vector<Shape> _shapes;
    // The grid: cell c holds _cellItems[_cellStart[c] .. _cellStart[c + 1]).
    Vec2 _gridMin{0};
    float _cellSize = 1;
    int _columns = 0;
    int _rows = 0;
    std::vector<int> _cellStart;
    std::vector<int> _cellItems;
    mutable std::vector<std::uint32_t> _stamps;
    mutable std::uint32_t _stamp = 0;
};

}  // namespace rotfang
