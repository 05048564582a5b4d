/*
 * Searches for unoccupied spots on the ground plane with sphere overlap tests, and works out arcs,
 * line crossings and grid circles. The random searches draw candidates until one passes, while the
 * directional search walks outwards in even steps and then falls back on a random one. An empty
 * result means that the attempts ran out, not that no free spot exists, so callers must handle it.
 * The layer mask decides what counts as occupied.
 */
#include "toolkit/physics/collision_util.hpp"

#include "engine/core/log.hpp"
#include "engine/physics/physics.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/scene_object.hpp"

#include <array>
#include <cmath>
#include <numbers>

namespace rotfang {

namespace {

bool IsFree(Vec3 candidate, float radius, int collisionMask) {
    // One collider is enough to know a spot is taken; counting into it allocates nothing.
    std::array<Collider*, 1> buffer{};
    return Physics::OverlapSphereNonAlloc(candidate, radius, buffer, collisionMask) == 0;
}

void WarnRandomSearch(int maxAttempts) {
    Log::Warning("Failed to find collision free random position after {} attempts.", maxAttempts);
}

Vec2 InsideUnitCircle(Random& random) {
    // The square root spreads the points evenly over the area; without it they would crowd the
    // centre. A draw of 0.25 gives distance 0.5, and the circle of that radius does hold a quarter
    // of the area.
    const float distance = std::sqrt(random.Value());
    const float angle = random.Value() * 2 * std::numbers::pi_v<float>;
    return {distance * std::cos(angle), distance * std::sin(angle)};
}

}  // namespace

std::optional<Vec3> CollisionUtil::FindCollisionFreeRandomPosition(Vec3 center, float radiusBound,
                                                                   float collisionRadius, int collisionMask,
                                                                   int maxAttempts) {
    for (int attempt = 0; attempt < maxAttempts; ++attempt) {
        const Vec2 offset = InsideUnitCircle(SharedRandom()) * radiusBound;
        // The candidate lies at height 0 whatever the centre's height, and the second part of the
        // flat offset becomes z.
        const Vec3 candidate{center.x + offset.x, 0, center.z + offset.y};
        if (IsFree(candidate, collisionRadius, collisionMask)) {
            return candidate;
        }
    }
    WarnRandomSearch(maxAttempts);
    return std::nullopt;
}

std::optional<Vec3> CollisionUtil::FindCollisionFreeRandomPosition(Vec3 center, Vec2 bounds, float collisionFreeRadius,
                                                                   int collisionMask, int maxAttempts,
                                                                   std::span<const Vec3> dangerPoints,
                                                                   float dangerDistance) {
    // The bounds are full sizes, so 10 by 4 searches 5 either way in x and 2 either way in z.
    // Unlike the circular search, this one keeps the centre's height.
    const Vec2 half = bounds / 2.0f;
    for (int attempt = 0; attempt < maxAttempts; ++attempt) {
        const float x = SharedRandom().Range(-half.x, half.x);
        const float z = SharedRandom().Range(-half.y, half.y);
        const Vec3 candidate = center + Vec3{x, 0, z};
        if (IsFree(candidate, collisionFreeRadius, collisionMask) &&
            !IsInRangeOfPositions(candidate, dangerPoints, dangerDistance)) {
            return candidate;
        }
    }
    WarnRandomSearch(maxAttempts);
    return std::nullopt;
}

std::optional<Vec3> CollisionUtil::FindCollisionFreeRandomPosition(Rect bounds, float collisionFreeRadius,
                                                                   int collisionMask, int maxAttempts,
                                                                   std::span<const Vec3> dangerPoints,
                                                                   float dangerDistance) {
    // The rectangle is a plan view: its y and height run along world z, and the search is made at
    // height 0.
    const Vec2 center = bounds.Center();
    return FindCollisionFreeRandomPosition(Vec3{center.x, 0, center.y}, Vec2{bounds.width, bounds.height},
                                           collisionFreeRadius, collisionMask, maxAttempts, dangerPoints,
                                           dangerDistance);
}

std::optional<Vec3> CollisionUtil::FindCollisionFreePositionNearSpecifiedPosition(
    Vec3 position, float collisionFreeRadius, int collisionMask, int maxAttempts, float offsetStep,
    CollisionCheckDirection collisionCheckDirection) {
    Vec3 step{0};
    switch (collisionCheckDirection) {
        case CollisionCheckDirection::Right:
            step = {offsetStep, 0, 0};
            break;
        case CollisionCheckDirection::Left:
            step = {-offsetStep, 0, 0};
            break;
        case CollisionCheckDirection::Down:
            step = {0, 0, -offsetStep};
            break;
        case CollisionCheckDirection::Up:
            step = {0, 0, offsetStep};
            break;
    }
    // Counting from 1 leaves the given position itself untested. A step of 0.5 with three attempts
    // tries 0.5, 1 and 1.5 away and returns the nearest free one.
    for (int k = 1; k <= maxAttempts; ++k) {
        const Vec3 candidate = position + step * static_cast<float>(k);
        if (IsFree(candidate, collisionFreeRadius, collisionMask)) {
            return candidate;
        }
    }
    // The fallback square is as wide as the walk was long, but centred on the position: 10
    // attempts of 0.5 give a side of 5, reaching 2.5 each way.
    const float side = static_cast<float>(maxAttempts) * offsetStep;
    Log::Warning(
        "Failed to find collision free position near specified position after {} attempts. fallback, trying "
        "to find a random free position at specified positon with {} square meter",
        maxAttempts, side);
    // With no danger points the distance of 0 plays no part. If this search fails too, it logs its
    // own warning and the result is empty.
    return FindCollisionFreeRandomPosition(position, Vec2{side, side}, collisionFreeRadius, collisionMask, maxAttempts,
                                           {}, 0);
}

bool CollisionUtil::IsInRangeOfPositions(Vec3 item, std::span<const Vec3> positions, float range) {
    for (const Vec3& position : positions) {
        // The limit itself counts as in range. An empty list gives false, which lets the searches
        // run without danger points.
        if (glm::distance(item, position) <= range) {
            return true;
        }
    }
    return false;
}

// Builds a mask of the layers that the object's layer collides with, in the form the searches
// above take. Colliding with layers 0 and 3 alone gives 1 + 8 = 9.
int CollisionUtil::GetCollisionBitmask(const SceneObject& object) {
    int mask = 0;
    for (int layer = 0; layer < MaxNumOfLayers; ++layer) {
        if (!Physics::GetIgnoreLayerCollision(object.Layer(), layer)) {
            mask |= 1 << layer;
        }
    }
    return mask;
}

Vec3 MathParabola::Parabola(Vec3 start, Vec3 end, float height, float t) {
    const float clamped = std::clamp(t, 0.0f, 1.0f);
    const Vec3 blend = glm::mix(start, end, clamped);
    // Only the blend between the ends is clamped. The height takes t as given, so past 1 the point
    // keeps falling below the end: t 1.5 with height 2 adds -6.
    return {blend.x, blend.y + Func(t, height), blend.z};
}

Vec2 MathParabola::Parabola(Vec2 start, Vec2 end, float height, float t) {
    const float clamped = std::clamp(t, 0.0f, 1.0f);
    const Vec2 blend = glm::mix(start, end, clamped);
    return {blend.x, blend.y + Func(t, height)};
}

float MathParabola::Func(float x, float height) {
    // Zero at 0 and 1 with its peak, equal to the height, at 0.5. A height of 2 gives 1.5 at 0.25.
    return -4 * height * x * x + 4 * height * x;
}

std::optional<Vec2> GeometryUtils::GetLineIntersectionPoint(Vec2 point1Start, Vec2 point1End, Vec2 point2Start,
                                                            Vec2 point3End) {
    // Writes each line as a x + b y = c and solves the pair by determinants. The lines are
    // endless, so the crossing may lie outside both pairs of points. (0,0) to (2,2) and (0,2) to
    // (2,0) give a determinant of -8 and the point (1,1).
    const float a1 = point1End.y - point1Start.y;
    const float b1 = point1Start.x - point1End.x;
    const float c1 = a1 * point1Start.x + b1 * point1Start.y;
    const float a2 = point3End.y - point2Start.y;
    const float b2 = point2Start.x - point3End.x;
    const float c2 = a2 * point2Start.x + b2 * point2Start.y;
    const float det = a1 * b2 - a2 * b1;
    // Zero for parallel lines, for one line given twice, and for a pair whose two points coincide;
    // none of these has a single crossing.
    if (det == 0) {
        return std::nullopt;
    }
    return Vec2{(b2 * c1 - b1 * c2) / det, (a1 * c2 - a2 * c1) / det};
}

void GeometryUtils::IterateOnCircle(Vec2i center, float radius, const std::function<void(int, int)>& toPerfrom) {
    // Squaring below loses the sign: a radius of -0.5 rounds up to a reach of 0 and would still
    // visit the centre.
    if (radius < 0) {
        return;
    }
    const int reach = static_cast<int>(std::ceil(radius));
    const float squared = radius * radius;
    for (int y = center.y - reach; y <= center.y + reach; ++y) {
        for (int x = center.x - reach; x <= center.x + reach; ++x) {
            const auto dx = static_cast<float>(x - center.x);
            const auto dy = static_cast<float>(y - center.y);
            // Cells exactly on the rim are included. A radius of 1.5 scans 5 by 5 cells and calls
            // back for the 9 whose squared distance is at most 2.25; a radius of 0 calls back for
            // the centre alone.
            if (dx * dx + dy * dy <= squared) {
                toPerfrom(x, y);
            }
        }
    }
}

}  // namespace rotfang
