/*
 * Holds the authored shape of each collider and keeps the physics world informed of it. Enabling
 * registers the collider and disabling unregisters it; in between, the setters store the new value
 * and pass through `ShapeChanged`, which asks for a refresh. The subclasses differ only in the
 * `ColliderShape` they fill in, and the world bounds are worked out from that description.
 */
#include "engine/physics/collider.hpp"

#include "engine/physics/physics.hpp"
#include "engine/scene/scene_object.hpp"

#include <array>
#include <cmath>

namespace rotfang {

namespace {

/// The largest authored radius or height, in metres: anything more is a slip of the keyboard.
constexpr float MaxSize = 1000;

}  // namespace

void Collider::Describe(Fields<Collider>& fields) {
    fields.Add("center", &Collider::_center);
    fields.Add("isTrigger", &Collider::_isTrigger);
}

void BoxCollider::Describe(Fields<BoxCollider>& fields) {
    fields.Inherit<Collider>();
    fields.Add("size", &BoxCollider::_size);
}

void SphereCollider::Describe(Fields<SphereCollider>& fields) {
    fields.Inherit<Collider>();
    fields.Bounded("radius", &SphereCollider::_radius, 0.0f, MaxSize);
}

void CapsuleCollider::Describe(Fields<CapsuleCollider>& fields) {
    fields.Inherit<Collider>();
    fields.Bounded("radius", &CapsuleCollider::_radius, 0.0f, MaxSize);
    fields.Bounded("height", &CapsuleCollider::_height, 0.0f, MaxSize);
    fields.Bounded("direction", &CapsuleCollider::_direction, 0, 2);
}

void Collider::OnEnable() {
    Physics::Register(*this);
}

void Collider::OnDisable() {
    Physics::Unregister(*this);
}

// Setting the value it already has costs no refresh, unlike the other setters, which refresh on
// each call.
void Collider::SetTrigger(bool isTrigger) {
    if (_isTrigger != isTrigger) {
        _isTrigger = isTrigger;
        ShapeChanged();
    }
}

void Collider::SetCenter(Vec3 center) {
    _center = center;
    ShapeChanged();
}

// A disabled collider is not registered, so there is nothing to refresh; the new value stays in
// the field, and `OnEnable` registers the collider later.
void Collider::ShapeChanged() {
    if (!IsActiveAndEnabled()) {
        return;
    }
    Physics::Refresh(*this);
}

// Searches from the collider's own object up through its parents, and the nearest active and
// enabled body wins. A disabled body is passed over, so the collider may belong to one further up,
// or to none.
Rigidbody* Collider::AttachedRigidbody() const {
    for (const SceneObject* object = &GetSceneObject(); object != nullptr; object = object->Parent()) {
        if (Rigidbody* body = object->GetComponent<Rigidbody>(); body != nullptr && body->IsActiveAndEnabled()) {
            return body;
        }
    }
    return nullptr;
}

// Boxes the shape in its own space, then takes the eight corners of that box to world space and
// encloses them. The result encloses the shape but can be larger than needed: a rotated sphere
// still gets the box around its rotated cube.
Bounds Collider::GetBounds() const {
    const ColliderShape shape = Shape();
    Vec3 extents{0};
    switch (shape.kind) {
        case ColliderShape::Kind::Box:
            // A negative size along an axis counts as its positive twin, so the extents are never
            // below zero.
            extents = glm::abs(shape.size) * 0.5f;
            break;
        case ColliderShape::Kind::Sphere:
            extents = Vec3(shape.radius);
            break;
        case ColliderShape::Kind::Capsule:
            extents = Vec3(shape.radius);
            // The rounded ends alone reach one radius from the centre, so a capsule of height 0.5
            // and radius 0.5 still extends 0.5 along its axis, not 0.25.
            extents[shape.direction] = std::max(shape.height * 0.5f, shape.radius);
            break;
    }
    const Transform& transform = GetTransform();
    const Mat4 toWorld = transform.LocalToWorld();
    Bounds bounds{Vec3(toWorld * Vec4(shape.center, 1)), Vec3(0)};
    for (int corner = 0; corner < 8; ++corner) {
        // Each of the three low bits picks the side along one axis: corner 5, binary 101, gives
        // (1, -1, 1).
        const Vec3 sign{(corner & 1) != 0 ? 1 : -1, (corner & 2) != 0 ? 1 : -1, (corner & 4) != 0 ? 1 : -1};
        bounds.Encapsulate(Vec3(toWorld * Vec4(shape.center + sign * extents, 1)));
    }
    return bounds;
}

void BoxCollider::SetSize(Vec3 size) {
    _size = size;
    ShapeChanged();
}

ColliderShape BoxCollider::Shape() const {
    return {.kind = ColliderShape::Kind::Box, .center = Center(), .size = _size};
}

void SphereCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

ColliderShape SphereCollider::Shape() const {
    return {.kind = ColliderShape::Kind::Sphere, .center = Center(), .radius = _radius};
}

void CapsuleCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    _height = height;
    ShapeChanged();
}

// The clamp keeps the direction usable as a vector index, which `GetBounds` relies on: an axis of
// 5 becomes 2.
void CapsuleCollider::SetDirection(int axis) {
    _direction = std::clamp(axis, 0, 2);
    ShapeChanged();
}

ColliderShape CapsuleCollider::Shape() const {
    return {.kind = ColliderShape::Kind::Capsule,
            .center = Center(),
            .radius = _radius,
            .height = _height,
            .direction = _direction};
}

}  // namespace rotfang
