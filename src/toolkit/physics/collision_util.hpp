#pragma once

#include "engine/core/math.hpp"

#include <functional>
#include <optional>
#include <span>

namespace rotfang {

class SceneObject;

/// Searches for free spots on the ground plane, for spawning and placing.
class CollisionUtil {
public:
    static constexpr int MaxNumOfLayers = 32;

    enum class CollisionCheckDirection { Right = 0, Left = 1, Down = 2, Up = 3 };

    /// A random spot at height 0 in the disc around `center` where a sphere of `collisionRadius` touches
    /// nothing; none, after a warning, when no attempt found one.
    static std::optional<Vec3> FindCollisionFreeRandomPosition(Vec3 center, float radiusBound, float collisionRadius,
                                                               int collisionMask, int maxAttempts);
    /// A random free spot in the rectangle of size `bounds` (X, Z) around `center`, keeping its height, and
    /// not within `dangerDistance` of a danger point.
    static std::optional<Vec3> FindCollisionFreeRandomPosition(Vec3 center, Vec2 bounds, float collisionFreeRadius,
                                                               int collisionMask, int maxAttempts,
                                                               std::span<const Vec3> dangerPoints,
                                                               float dangerDistance);
    /// The same over a rectangle of the ground plane (its y axis is world Z).
    static std::optional<Vec3> FindCollisionFreeRandomPosition(Rect bounds, float collisionFreeRadius,
                                                               int collisionMask, int maxAttempts,
                                                               std::span<const Vec3> dangerPoints,
                                                               float dangerDistance);
    /// Steps away from the position in one direction; falls back to a random spot around it.
    static std::optional<Vec3> FindCollisionFreePositionNearSpecifiedPosition(
        Vec3 position, float collisionFreeRadius, int collisionMask, int maxAttempts, float offsetStep,
        CollisionCheckDirection collisionCheckDirection);
    /// Whether any position lies within `range` of `item`, the range included.
    static bool IsInRangeOfPositions(Vec3 item, std::span<const Vec3> positions, float range);
    /// The layers that collide with the object's layer.
    static int GetCollisionBitmask(const SceneObject& object);
};

/// A point on an arc between two points that stands `height` above their blend at the middle.
class MathParabola {
public:
    static Vec3 Parabola(Vec3 start, Vec3 end, float height, float t);
    static Vec2 Parabola(Vec2 start, Vec2 end, float height, float t);
    static float Func(float x, float height);
};

/// Conversions to the ground plane (X and Z).
class RotfangVector3Utils {
public:
    static Vec2 ToFlatVector2(Vec3 v) { return {v.x, v.z}; }
    /// Height is ignored.
    static float Distance(Vec3 a, Vec3 b) { return glm::distance(ToFlatVector2(a), ToFlatVector2(b)); }
};

class GeometryUtils {
public:
    /// Where the two infinite lines cross; none when they are parallel.
    static std::optional<Vec2> GetLineIntersectionPoint(Vec2 point1Start, Vec2 point1End, Vec2 point2Start,
                                                        Vec2 point3End);
    static bool IsFacingDirection(Vec3 directionA, Vec3 directionB) { return glm::dot(directionA, directionB) > 0; }
    /// Every whole cell within the radius of the centre, row by row from the lowest.
    static void IterateOnCircle(Vec2i center, float radius, const std::function<void(int, int)>& toPerfrom);
};

}  // namespace rotfang
