/*
 * Turns an authored shape plus a position and rotation into physics overlap queries and returns
 * the colliders found. The shape data computes its own scaled reach, and the casting class moves
 * the origin forward, drops it to height 0 and picks the query by shape type. A cone is a sphere
 * query filtered by direction, and the search for a free spot repeats the capsule query over
 * growing rings. The returned pointers are borrowed from the physics scene.
 */
#include "toolkit/physics/physics_casting.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/scene_object.hpp"

#include <algorithm>
#include <stdexcept>

namespace rotfang {

namespace {

constexpr Vec3 Forward{0, 0, 1};
constexpr float BoxCastHalfHeight = 5;
constexpr float ClientBoxHalfHeight = 0.5f;

// Keeps one entry per hit in the order given, so a collider hit twice would appear twice.
std::vector<Collider*> CollidersOf(const std::vector<RaycastHit>& hits) {
    std::vector<Collider*> colliders;
    colliders.reserve(hits.size());
    for (const RaycastHit& hit : hits) {
        colliders.push_back(hit.collider);
    }
    return colliders;
}

}  // namespace

// The scale multiplier is not listed here; it starts at 1 and changes through SetScaleMultiplier.
void PhysicsCastData::Describe(Fields<PhysicsCastData>& fields) {
    fields.Add("castDistanceFromOrigin", &PhysicsCastData::_castDistanceFromOrigin);
    fields.Add("type", &PhysicsCastData::_type);
    fields.Add("boxSize", &PhysicsCastData::_boxSize);
    fields.Add("capsuleHeight", &PhysicsCastData::_capsuleHeight);
    fields.Add("capsuleRadius", &PhysicsCastData::_capsuleRadius);
    fields.Add("coneAngle", &PhysicsCastData::_coneAngle);
    fields.Add("coneRange", &PhysicsCastData::_coneRange);
    fields.Add("sphereRadius", &PhysicsCastData::_sphereRadius);
}

float PhysicsCastData::ActualRange() const {
    float reach = 0;
    switch (_type) {
        case PhysicsCastType::Box:
            reach = _boxSize.y;
            break;
        case PhysicsCastType::Cone:
            reach = _coneRange;
            break;
        case PhysicsCastType::Sphere:
            reach = _sphereRadius;
            break;
        // A capsule lands here too, so callers must check the type before asking for a range.
        default:
            throw std::out_of_range(fmt::format("A shape of type {} has no range", static_cast<int>(_type)));
    }
    // The multiplier scales the cast distance as well as the shape: a sphere of radius 2 at
    // distance 1 with multiplier 1.5 reaches 4.5.
    return (reach + _castDistanceFromOrigin) * _scaleMultiplier;
}

void PhysicsCastData::SetScaleMultiplier(float scaleMultiplier) {
    _scaleMultiplier = std::clamp(scaleMultiplier, MinScaleMultiplier, MaxScaleMultiplier);
}

std::optional<std::vector<Collider*>> PhysicsCastData::Cast(Vec3 position, Quat rotation, int layerMask) const {
    return PhysicsCastingUtil::Cast(*this, position, rotation, layerMask);
}

const std::array<Vec3, 8> PhysicsCastingUtil::DirectionMap = {
    Vec3{-1, 0, 0}, Vec3{-1, 0, 1}, Vec3{0, 0, 1},  Vec3{1, 0, 1},
    Vec3{1, 0, 0},  Vec3{1, 0, -1}, Vec3{0, 0, -1}, Vec3{-1, 0, -1},
};

std::optional<std::vector<Collider*>> PhysicsCastingUtil::Cast(const PhysicsCastData& data, Vec3 origin, Quat rotation,
                                                               int layerMask) {
    const Vec3 forward = rotation * Forward;
    Vec3 center = origin + forward * data.CastDistanceFromOrigin();
    // Flattened after the move, so the caller's height is ignored, and a rotation that tilts
    // forward up or down shortens the step along the ground.
    center.y = 0;
    switch (data.Type()) {
        case PhysicsCastType::Box:
            // An overlap box is placed by its middle, hence the half range forward. Only the depth
            // follows the scale multiplier; the width stays as authored.
            return BoxCast(center + forward * (data.ActualRange() / 2), rotation,
                           {data.BoxSize().x, data.ScaledBoxDepth()}, layerMask);
        case PhysicsCastType::Cone:
            return ConeCast(center, rotation, data.ActualRange(), data.ConeAngle(), layerMask);
        case PhysicsCastType::Sphere:
            return OverlapSphere(center, data.ActualRange(), layerMask);
        case PhysicsCastType::Capsule:
            // Uses the authored height and radius unscaled and avoids ActualRange, which throws
            // for this type.
            return CapsuleCast(center, data.CapsuleHeight(), data.CapsuleRadius(), layerMask);
    }
    // Reached only when the type holds a value outside the enum's four, since each case above
    // returns.
    throw std::out_of_range(fmt::format("Unknown shape type {}", static_cast<int>(data.Type())));
}

// The size's y is the depth along Z, and the query takes half extents: a size of (4, 6) becomes
// (2, 5, 3).
std::vector<Collider*> PhysicsCastingUtil::BoxCast(Vec3 center, Quat rotation, Vec2 size, int layerMask) {
    return Physics::OverlapBox(center, {size.x / 2, BoxCastHalfHeight, size.y / 2}, rotation, layerMask);
}

std::optional<std::vector<Collider*>> PhysicsCastingUtil::ConeCast(Vec3 origin, Quat rotation, float range, float angle,
                                                                   int layerMask) {
    const std::vector<Collider*> candidates = OverlapSphere(origin, range, layerMask);
    // No value means nothing was in range, while an empty list further down means something was
    // but none of it lay in the cone; callers must handle both.
    if (candidates.empty()) {
        return std::nullopt;
    }
    const Vec3 forward = rotation * Forward;
    // Linear in the angle rather than a cosine: 45 gives 0.5, which keeps directions up to 60
    // degrees off forward, 90 gives 0 and 180 gives -1, which keeps everything.
    const float threshold = 1 - angle / 90;
    std::vector<Collider*> kept;
    for (Collider* candidate : candidates) {
        // The direction goes to the object's position, not to the collider's nearest point, and
        // includes any height difference from the origin.
        const Vec3 offset = candidate->GetSceneObject().GetTransform().Position() - origin;
        const float length = glm::length(offset);
        // Avoids dividing by zero for an object standing on the origin. Its dot product is then 0,
        // so it is kept only for angles of 90 or more.
        const Vec3 direction = length < 0.00001f ? Vec3{0} : offset / length;
        if (glm::dot(forward, direction) >= threshold) {
            kept.push_back(candidate);
        }
    }
    return kept;
}

std::vector<Collider*> PhysicsCastingUtil::OverlapSphere(Vec3 center, float radius, int layerMask) {
    return Physics::OverlapSphere(center, radius, layerMask);
}

std::vector<Collider*> PhysicsCastingUtil::CapsuleCast(Vec3 center, float height, float radius, int layerMask) {
    // The two end points lie half the height below and above the centre: height 2 around y = 0
    // gives -1 and 1.
    const Vec3 half{0, height / 2, 0};
    return Physics::OverlapCapsule(center - half, center + half, radius, layerMask);
}

std::vector<Collider*> PhysicsCastingUtil::ClientBoxCast(Vec3 center, Quat rotation, Vec2 size, int layerMask) {
    return CollidersOf(
        Physics::BoxCastAll(center, {size.x / 2, ClientBoxHalfHeight, size.y / 2}, Forward, rotation, 0, layerMask));
}

std::vector<Collider*> PhysicsCastingUtil::ClientSphereCast(Vec3 center, float radius, int layerMask) {
    return CollidersOf(Physics::SphereCastAll(center, radius, Forward, 0, layerMask));
}

std::vector<Collider*> PhysicsCastingUtil::ClientCapsuleCast(Vec3 point1, Vec3 point2, float radius, int layerMask) {
    return CollidersOf(Physics::CapsuleCastAll(point1, point2, radius, Forward, 0, layerMask));
}

Vec3 PhysicsCastingUtil::FindNearestCollisionFreeCapsuleCast(Vec3 origin, float height, float radius, int maxRounds,
                                                             int layerMask) {
    if (CapsuleCast(origin, height, radius, layerMask).empty()) {
        return origin;
    }
    for (int ring = 1; ring <= maxRounds; ++ring) {
        // Eight spots per ring, left first, so the map's order settles ties. Diagonals lie farther
        // out: on ring 2 they are about 2.83 away, and one of them is tried before the right side
        // at 2. The worst case costs 1 + 8 × maxRounds queries.
        for (const Vec3& direction : DirectionMap) {
            const Vec3 candidate = origin + direction * static_cast<float>(ring);
            if (CapsuleCast(candidate, height, radius, layerMask).empty()) {
                return candidate;
            }
        }
    }
    Log::Warning("FindNearestCollisionFreeCapsuleCast failed to find after {} rounds.", maxRounds);
    // This origin is known to be occupied, and the return value alone does not tell it from a free
    // one.
    return origin;
}

}  // namespace rotfang
