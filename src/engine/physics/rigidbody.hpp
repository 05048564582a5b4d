#pragma once

#include "engine/content/fields.hpp"
#include "engine/core/math.hpp"
#include "engine/physics/collision.hpp"
#include "engine/scene/component.hpp"

#include <optional>

namespace rotfang {

/// Makes its object move under forces and contacts, with the colliders on the object and its children as
/// one body. A kinematic body is moved by `MovePosition` and `MoveRotation` (or its transform) and pushes
/// others without being pushed. Drag divides the velocity by 1 + drag x step each step.
class Rigidbody : public Component {
public:
    static void Describe(Fields<Rigidbody>& fields);

    void OnEnable() override;
    void OnDisable() override;

    float Mass() const { return _mass; }
    void SetMass(float mass);
    float Drag() const { return _drag; }
    void SetDrag(float drag) { _drag = std::max(drag, 0.0f); }
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag) { _angularDrag = std::max(drag, 0.0f); }
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity) { _useGravity = useGravity; }
    bool IsKinematic() const { return _isKinematic; }
    void SetKinematic(bool isKinematic);
    CollisionDetectionMode DetectionMode() const { return _detectionMode; }
    void SetDetectionMode(CollisionDetectionMode mode);
    RigidbodyConstraints Constraints() const { return _constraints; }
    void SetConstraints(RigidbodyConstraints constraints);

    /// Metres per second.
    Vec3 Velocity() const { return _velocity; }
    void SetVelocity(Vec3 velocity);
    /// Radians per second about each world axis.
    Vec3 AngularVelocity() const { return _angularVelocity; }
    void SetAngularVelocity(Vec3 velocity);

    /// The body's pose; setting it moves the body at once, as a jump.
    Vec3 Position() const;
    void SetPosition(Vec3 position);
    Quat Rotation() const;
    void SetRotation(Quat rotation);

    /// Linear impulses and velocity changes act at once, and so do angular velocity changes; forces,
    /// accelerations and torque impulses (which need the body's inertia) act in the next step.
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    /// A push away from a centre, weaker with distance to nothing at the radius (a radius of 0 does not
    /// weaken it). The upwards modifier lowers the centre by that many metres, which lifts the push.
    void AddExplosionForce(float force, Vec3 center, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);
    /// Moves the body to a pose in the next step. A kinematic body travels there, pushing what it meets;
    /// any other body is placed there.
    void MovePosition(Vec3 position);
    void MoveRotation(Quat rotation);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const { return _sleeping; }

private:
    friend class Physics;
    friend class BodySync;

    void SettingsChanged();

    float _mass = 1;
    float _drag = 0;
    float _angularDrag = 0.05f;
    bool _useGravity = true;
    bool _isKinematic = false;
    CollisionDetectionMode _detectionMode = CollisionDetectionMode::Discrete;
    RigidbodyConstraints _constraints = RigidbodyConstraints::None;

    Vec3 _velocity{0};
    Vec3 _angularVelocity{0};
    Vec3 _pendingAcceleration{0};
    Vec3 _pendingTorque{0};          ///< Divided by the inertia at the step.
    Vec3 _pendingAngularImpulse{0};  ///< Likewise.
    Vec3 _pendingAngularAcceleration{0};
    std::optional<Vec3> _targetPosition;
    std::optional<Quat> _targetRotation;
    bool _sleeping = false;
    bool _sleepRequested = false;
    bool _wakeRequested = false;
};

/// Constraints are written as one name or a list of them: `constraints: [FreezePositionY, FreezeRotation]`.
template <>
struct ValueKind<RigidbodyConstraints> : AssignedValue<RigidbodyConstraints> {
    static void Read(const Node& node, RigidbodyConstraints& value, ReadContext& context);
    static Node Write(RigidbodyConstraints value, WriteContext& context);

private:
    static RigidbodyConstraints ReadOne(const Node& node);
};

}  // namespace rotfang
