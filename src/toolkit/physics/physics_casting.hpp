#pragma once

#include "engine/content/fields.hpp"
#include "engine/core/math.hpp"
#include "engine/physics/physics.hpp"

#include <array>
#include <optional>
#include <vector>

namespace rotfang {

enum class PhysicsCastType { Box = 0, Cone = 1, Sphere = 2, Capsule = 3 };

/// An authored attack or area shape, placed ahead of its caller and dropped to the ground plane.
class PhysicsCastData {
public:
    static constexpr float MinScaleMultiplier = 0.1f;
    static constexpr float MaxScaleMultiplier = 5;

    static void Describe(Fields<PhysicsCastData>& fields);

    float CastDistanceFromOrigin() const { return _castDistanceFromOrigin; }
    PhysicsCastType Type() const { return _type; }
    Vec2 BoxSize() const { return _boxSize; }
    float CapsuleHeight() const { return _capsuleHeight; }
    float CapsuleRadius() const { return _capsuleRadius; }
    float ConeAngle() const { return _coneAngle; }
    float ScaleMultiplier() const { return _scaleMultiplier; }

    /// The reach from the caller's origin (the box's depth, the cone's range or the sphere's radius, plus
    /// the cast distance), times the scale multiplier. A capsule has none: it throws.
    float ActualRange() const;
    /// The box's depth, times the scale multiplier.
    float ScaledBoxDepth() const { return _boxSize.y * _scaleMultiplier; }
    /// Clamped to 0.1 .. 5; it scales the shape's reach.
    void SetScaleMultiplier(float scaleMultiplier);

    /// The colliders inside the shape; none for a cone with nothing in reach.
    std::optional<std::vector<Collider*>> Cast(Vec3 position, Quat rotation, int layerMask) const;

private:
    PhysicsCastType _type = PhysicsCastType::Box;
    float _castDistanceFromOrigin = 0;
    Vec2 _boxSize{1, 1};
    float _capsuleHeight = 2;
    float _capsuleRadius = 0.5f;
    float _coneAngle = 45;
    float _coneRange = 1;
    float _sphereRadius = 1;
    float _scaleMultiplier = 1;
};

/// Overlap questions on the ground plane: authored shapes, spheres, upright capsules, and the nearest free
/// spot for a capsule. None sorts its result.
class PhysicsCastingUtil {
public:
    /// Left, left+forward, forward, right+forward, right, right+back, back, left+back; diagonals unnormalised.
    static const std::array<Vec3, 8> DirectionMap;

    static std::optional<std::vector<Collider*>> Cast(const PhysicsCastData& physicsCastData, Vec3 origin,
                                                      Quat rotation, int layerMask);
    /// A box 10 high centred at `center`.
    static std::vector<Collider*> BoxCast(Vec3 center, Quat rotation, Vec2 size, int layerMask);
    /// What lies within the range and within the angle of forward (the threshold is 1 - angle / 90 on the
    /// dot product); none when nothing is within the range at all.
    static std::optional<std::vector<Collider*>> ConeCast(Vec3 origin, Quat rotation, float range, float angle,
                                                          int layerMask);
    static std::vector<Collider*> OverlapSphere(Vec3 center, float radius, int layerMask);
    static std::vector<Collider*> CapsuleCast(Vec3 center, float height, float radius, int layerMask);
    /// Zero-length sweeps along the world forward axis; the box is 1 high.
    static std::vector<Collider*> ClientBoxCast(Vec3 center, Quat rotation, Vec2 size, int layerMask);
    static std::vector<Collider*> ClientSphereCast(Vec3 center, float radius, int layerMask);
    static std::vector<Collider*> ClientCapsuleCast(Vec3 point1, Vec3 point2, float radius, int layerMask);
    /// The origin when free, else the first free spot on rings around it; the origin, after a warning,
    /// when none of `maxRounds` rings has one.
    static Vec3 FindNearestCollisionFreeCapsuleCast(Vec3 origin, float height, float radius, int maxRounds,
                                                    int layerMask);
};

}  // namespace rotfang
