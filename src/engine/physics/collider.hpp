#pragma once

#include "engine/content/fields.hpp"
#include "engine/core/math.hpp"
#include "engine/physics/collision.hpp"
#include "engine/scene/component.hpp"

#include <cstdint>

namespace rotfang {

class Rigidbody;

/// The plain description of a collider's shape, in the collider's own space before scaling.
struct ColliderShape {
    enum class Kind : std::uint8_t { Box, Sphere, Capsule };

    Kind kind = Kind::Box;
    Vec3 center{0};
    Vec3 size{1};         ///< Box: full size along each axis.
    float radius = 0.5f;  ///< Sphere and capsule.
    float height = 2;     ///< Capsule: end to end, caps included.
    int direction = 1;    ///< Capsule: the axis it lies along (0 X, 1 Y, 2 Z).
};

/// A solid or trigger shape on a scene object. With a `Rigidbody` on its object or on a parent it moves
/// with that body (several colliders make one compound body); without one it is static, though it follows
/// its transform when that is moved by hand. A trigger reports overlaps and pushes nothing.
class Collider : public Component {
public:
    static void Describe(Fields<Collider>& fields);

    void OnEnable() override;
    void OnDisable() override;

    bool IsTrigger() const { return _isTrigger; }
    void SetTrigger(bool isTrigger);
    Vec3 Center() const { return _center; }
    void SetCenter(Vec3 center);

    /// The body this collider moves with, or null when it is static.
    Rigidbody* AttachedRigidbody() const;
    /// The world box around the collider.
    Bounds GetBounds() const;

    virtual ColliderShape Shape() const = 0;

protected:
    Collider() = default;
    /// Tells the physics world that the shape changed.
    void ShapeChanged();

private:
    Vec3 _center{0};
    bool _isTrigger = false;
};

class BoxCollider : public Collider {
public:
    static void Describe(Fields<BoxCollider>& fields);

    Vec3 Size() const { return _size; }
    void SetSize(Vec3 size);
    ColliderShape Shape() const override;

private:
    Vec3 _size{1};
};

class SphereCollider : public Collider {
public:
    static void Describe(Fields<SphereCollider>& fields);

    float Radius() const { return _radius; }
    void SetRadius(float radius);
    ColliderShape Shape() const override;

private:
    float _radius = 0.5f;
};

/// A capsule, upright unless told otherwise; its height counts the rounded ends.
class CapsuleCollider : public Collider {
public:
    static void Describe(Fields<CapsuleCollider>& fields);

    float Radius() const { return _radius; }
    void SetRadius(float radius);
    float Height() const { return _height; }
    void SetHeight(float height);
    /// The axis the capsule lies along: 0 X, 1 Y, 2 Z.
    int Direction() const { return _direction; }
    void SetDirection(int axis);
    ColliderShape Shape() const override;

private:
    float _radius = 0.5f;
    float _height = 2;
    int _direction = 1;
};

}  // namespace rotfang
