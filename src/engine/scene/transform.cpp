/*
 * Stores only values relative to the parent and works out world values by climbing the parent
 * chain on each call, with nothing cached. World setters convert into the parent's space and go
 * through the local setters, which raise the version.
 */
#include "engine/scene/transform.hpp"

#include "engine/scene/scene_object.hpp"

#include <glm/gtc/matrix_transform.hpp>

namespace rotfang {

Transform* Transform::Parent() const {
    SceneObject* parent = _owner->Parent();
    return parent != nullptr ? &parent->GetTransform() : nullptr;
}

void Transform::SetLocalPosition(Vec3 position) {
    _localPosition = position;
    Touch();
}

void Transform::SetLocalRotation(Quat rotation) {
    // mat4_cast expects a unit quaternion; any other length would distort the matrix.
    _localRotation = glm::normalize(rotation);
    Touch();
}

void Transform::SetLocalScale(Vec3 scale) {
    _localScale = scale;
    Touch();
}

Mat4 Transform::LocalToWorld() const {
    Mat4 local =
        glm::translate(Mat4(1), _localPosition) * glm::mat4_cast(_localRotation) * glm::scale(Mat4(1), _localScale);
    const Transform* parent = Parent();
    return parent != nullptr ? parent->LocalToWorld() * local : local;
}

Vec3 Transform::Position() const {
    const Transform* parent = Parent();
    return parent != nullptr ? parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(Vec3 position) {
    const Transform* parent = Parent();
    // With an unrotated parent at x = 10 and scale 2, world x = 14 becomes local (14 - 10) / 2 =
    // 2.
    SetLocalPosition(parent != nullptr ? parent->InverseTransformPoint(position) : position);
}

Quat Transform::Rotation() const {
    const Transform* parent = Parent();
    return parent != nullptr ? parent->Rotation() * _localRotation : _localRotation;
}

void Transform::SetRotation(Quat rotation) {
    const Transform* parent = Parent();
    SetLocalRotation(parent != nullptr ? glm::inverse(parent->Rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(Vec3 position, Quat rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vec3 Transform::LossyScale() const {
    const Transform* parent = Parent();
    return parent != nullptr ? parent->LossyScale() * _localScale : _localScale;
}

// With 3 here and 4 in the parent the result is 7, so a parent's change shows in its descendants
// without visiting them. Compare for equality with an earlier value; the number itself has no
// other meaning.
std::uint64_t Transform::Version() const {
    const Transform* parent = Parent();
    return parent != nullptr ? _version + parent->Version() : _version;
}

}  // namespace rotfang
