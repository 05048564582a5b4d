/*
 * Holds a body's settings and motion and collects what is asked of it until the physics step takes
 * it up. Settings that are built into the Bullet body go through `SettingsChanged`, which asks
 * `Physics` for a refresh. Velocities change on the spot, while forces, move targets and sleep or
 * wake requests wait in fields that `BodySync` can reach as a friend. The constraint reader and
 * writer translate between flag sets and names in content.
 */
#include "engine/physics/rigidbody.hpp"

#include "engine/physics/physics.hpp"
#include "engine/scene/scene_object.hpp"

#include <array>

namespace rotfang {

namespace {
/// Below this a body has no sensible mass.
constexpr float MinimumMass = 1e-7f;
/// Bounds for authored values, in kilograms and per second: past them a body is a typing slip.
constexpr float MaximumMass = 1e9f;
constexpr float MaximumDrag = 1e6f;
/// The single flags, for writing a set that has no name of its own.
constexpr std::array SingleConstraints{
    RigidbodyConstraints::FreezePositionX, RigidbodyConstraints::FreezePositionY, RigidbodyConstraints::FreezePositionZ,
    RigidbodyConstraints::FreezeRotationX, RigidbodyConstraints::FreezeRotationY, RigidbodyConstraints::FreezeRotationZ,
};

}  // namespace

void Rigidbody::Describe(Fields<Rigidbody>& fields) {
    fields.Bounded("mass", &Rigidbody::_mass, MinimumMass, MaximumMass);
    fields.Bounded("drag", &Rigidbody::_drag, 0.0f, MaximumDrag);
    fields.Bounded("angularDrag", &Rigidbody::_angularDrag, 0.0f, MaximumDrag);
    fields.Add("useGravity", &Rigidbody::_useGravity);
    fields.Add("isKinematic", &Rigidbody::_isKinematic);
    fields.Add("collisionDetection", &Rigidbody::_detectionMode);
    fields.Add("constraints", &Rigidbody::_constraints);
}

void ValueKind<RigidbodyConstraints>::Read(const Node& node, RigidbodyConstraints& value, ReadContext& /*context*/) {
    if (!node.IsSequence()) {
        value = ReadOne(node);
        return;
    }
    // Flags gather in a local, so a bad name halfway through the list leaves `value` as it was. An
    // empty list gives `None`.
    RigidbodyConstraints all = RigidbodyConstraints::None;
    for (const Node& item : node.Items()) {
        all = all | ReadOne(item);
    }
    value = all;
}

RigidbodyConstraints ValueKind<RigidbodyConstraints>::ReadOne(const Node& node) {
    // Null is refused along with lists, so a list inside the list fails too.
    if (!node.IsScalar() || node.IsNull()) {
        content_detail::ThrowWrongKind(node, "a name or a list of names");
    }
    const std::optional<RigidbodyConstraints> found = EnumFromName<RigidbodyConstraints>(node.Text());
    if (!found) {
        content_detail::ThrowUnknownName(node, "RigidbodyConstraints",
                                         content_detail::EnumNameList<RigidbodyConstraints>());
    }
    return *found;
}

Node ValueKind<RigidbodyConstraints>::Write(RigidbodyConstraints value, WriteContext& /*context*/) {
    // A set with a name of its own is written as that name. Otherwise its single flags are listed
    // in the order of `SingleConstraints`, and `Read` joins them into the same set again.
    if (const std::string_view name = EnumName(value); !name.empty()) {
        return Node::String(std::string(name));
    }
    Node list = Node::Sequence();
    for (const RigidbodyConstraints flag : SingleConstraints) {
        if (Has(value, flag)) {
            list.Push(Node::String(std::string(EnumName(flag))));
        }
    }
    return list;
}

void Rigidbody::OnEnable() {
    Physics::Register(*this);
}

void Rigidbody::OnDisable() {
    Physics::Unregister(*this);
}

void Rigidbody::SettingsChanged() {
    // A disabled body is not registered; its new settings wait in the fields until it is enabled.
    // The drag and gravity setters do not come here, because `RebuildBody` does not build those
    // values in.
    if (IsActiveAndEnabled()) {
        Physics::Refresh(*this);
    }
}

void Rigidbody::SetMass(float mass) {
    // The floor keeps the divisions by `_mass` in `AddForce` away from zero.
    _mass = std::max(mass, MinimumMass);
    SettingsChanged();
}

void Rigidbody::SetKinematic(bool isKinematic) {
    // Setting the same value again costs no rebuild.
    if (_isKinematic != isKinematic) {
        _isKinematic = isKinematic;
        SettingsChanged();
    }
}

void Rigidbody::SetDetectionMode(CollisionDetectionMode mode) {
    _detectionMode = mode;
    SettingsChanged();
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    _constraints = constraints;
    SettingsChanged();
}

void Rigidbody::SetVelocity(Vec3 velocity) {
    _velocity = velocity;
    WakeUp();
}

void Rigidbody::SetAngularVelocity(Vec3 velocity) {
    _angularVelocity = velocity;
    WakeUp();
}

Vec3 Rigidbody::Position() const {
    return GetTransform().Position();
}

void Rigidbody::SetPosition(Vec3 position) {
    GetTransform().SetPosition(position);
    // An earlier `MovePosition` target would otherwise carry the body off again in the next step.
    // A rotation target is left waiting.
    _targetPosition.reset();
    if (IsActiveAndEnabled()) {
        Physics::Teleport(*this);
    }
}

Quat Rigidbody::Rotation() const {
    return GetTransform().Rotation();
}

void Rigidbody::SetRotation(Quat rotation) {
    GetTransform().SetRotation(rotation);
    _targetRotation.reset();
    if (IsActiveAndEnabled()) {
        Physics::Teleport(*this);
    }
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    if (_isKinematic) {
        return;
    }
    // With mass 2 and a force of 10, `Force` adds 5 to the pending acceleration and `Impulse` adds
    // 5 to the velocity at once. The mass is read now, so a later `SetMass` does not rescale what
    // is already pending.
    switch (mode) {
        case ForceMode::Force:
            _pendingAcceleration += force / _mass;
            break;
        case ForceMode::Acceleration:
            _pendingAcceleration += force;
            break;
        case ForceMode::Impulse:
            _velocity += force / _mass;
            break;
        case ForceMode::VelocityChange:
            _velocity += force;
            break;
    }
    // A zero force does not wake the body, so calling this every frame with nothing to add lets it
    // sleep.
    if (force != Vec3(0)) {
        WakeUp();
    }
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
    if (_isKinematic) {
        return;
    }
    // Turning depends on the inertia, which is not known here, so `Force` and `Impulse` are stored
    // undivided, each in its own sum. The other two modes need no inertia.
    switch (mode) {
        case ForceMode::Force:
            _pendingTorque += torque;
            break;
        case ForceMode::Acceleration:
            _pendingAngularAcceleration += torque;
            break;
        case ForceMode::Impulse:
            _pendingAngularImpulse += torque;
            break;
        case ForceMode::VelocityChange:
            _angularVelocity += torque;
            break;
    }
    if (torque != Vec3(0)) {
        WakeUp();
    }
}

void Rigidbody::AddExplosionForce(float force, Vec3 center, float radius, float upwardsModifier, ForceMode mode) {
    const Vec3 position = Position();
    const float distance = glm::length(position - center);
    if (radius > 0 && distance >= radius) {
        return;
    }
    // Distance is measured from the real centre and only the direction from the lowered one. Take
    // force 100, radius 6, modifier 4 and a body 3 to the side: the falloff is 1 - 3 / 6 = 0.5,
    // the direction (3, 4) / 5 = (0.6, 0.8), and the push 30 sideways and 40 up.
    const float falloff = radius > 0 ? 1 - distance / radius : 1;
    const Vec3 lowered = center - axis::Up * upwardsModifier;
    const Vec3 direction = Normalized(position - lowered);
    AddForce(direction * (force * falloff), mode);
}

void Rigidbody::MovePosition(Vec3 position) {
    // Only the latest target is kept, and position and rotation are held apart, so either can be
    // moved alone.
    _targetPosition = position;
    WakeUp();
}

void Rigidbody::MoveRotation(Quat rotation) {
    _targetRotation = glm::normalize(rotation);
    WakeUp();
}

void Rigidbody::Sleep() {
    // Sleep and wake requests cancel each other, so the last call before the step wins.
    // `_sleeping` is untouched, so `IsSleeping` does not change here. The velocity is lost even if
    // `WakeUp` follows.
    _sleepRequested = true;
    _wakeRequested = false;
    _velocity = Vec3(0);
    _angularVelocity = Vec3(0);
}

void Rigidbody::WakeUp() {
    _wakeRequested = true;
    _sleepRequested = false;
}

}  // namespace rotfang
