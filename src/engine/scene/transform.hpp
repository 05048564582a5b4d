#pragma once

#include "engine/core/math.hpp"

namespace rotfang {

class SceneObject;

/// Where a scene object is: a position, rotation and scale relative to its parent, and the same seen
/// from the world. Every scene object has exactly one.
class Transform {
public:
    explicit Transform(SceneObject& owner) : _owner(&owner) {}

    SceneObject& GetSceneObject() const { return *_owner; }
    Transform* Parent() const;

    Vec3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vec3 position);
    Quat LocalRotation() const { return _localRotation; }
    void SetLocalRotation(Quat rotation);
    Vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vec3 scale);
    Vec3 LocalEulerAngles() const { return rotfang::EulerAngles(_localRotation); }
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Euler(degrees)); }

    Vec3 Position() const;
    void SetPosition(Vec3 position);
    Quat Rotation() const;
    void SetRotation(Quat rotation);
    Vec3 EulerAngles() const { return rotfang::EulerAngles(Rotation()); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Euler(degrees)); }
    /// The scale seen from the world, ignoring any shear.
    Vec3 LossyScale() const;
    void SetPositionAndRotation(Vec3 position, Quat rotation);

    Vec3 Forward() const { return Rotation() * axis::Forward; }
    Vec3 Right() const { return Rotation() * axis::Right; }
    Vec3 Up() const { return Rotation() * axis::Up; }
    void SetForward(Vec3 forward) { SetRotation(LookRotation(forward)); }
    void LookAt(Vec3 target, Vec3 up = axis::Up) { SetRotation(LookRotation(target - Position(), up)); }
    void Translate(Vec3 offset) { SetPosition(Position() + offset); }
    void Rotate(Vec3 eulerDegrees) { SetLocalRotation(_localRotation * Euler(eulerDegrees)); }

    Mat4 LocalToWorld() const;
    Mat4 WorldToLocal() const { return glm::inverse(LocalToWorld()); }
    Vec3 TransformPoint(Vec3 point) const { return Vec3(LocalToWorld() * Vec4(point, 1)); }
    Vec3 InverseTransformPoint(Vec3 point) const { return Vec3(WorldToLocal() * Vec4(point, 1)); }
    Vec3 InverseTransformDirection(Vec3 direction) const { return glm::inverse(Rotation()) * direction; }

    /// Counts every change of this transform or of one of its parents; readers compare it with the
    /// value they saw last.
    std::uint64_t Version() const;

private:
    friend class SceneObject;

    void Touch() { _version++; }

    SceneObject* _owner;
    Vec3 _localPosition{0};
    Quat _localRotation = Identity;
    Vec3 _localScale{1};
    std::uint64_t _version = 0;
};

}  // namespace rotfang
