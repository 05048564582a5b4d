/*
 * Sweeps the capsule through the world and slides it along what blocks it, moving the transform
 * directly. Each pass casts the capsule along the motion still left, advances to just short of the
 * nearest blocking hit, and turns the rest of the motion along that surface for the next pass. The
 * transform is written once, after the last pass, so all sweeps of one move work from a local
 * position.
 */
#include "engine/physics/character_controller.hpp"

#include "engine/physics/physics.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"

#include <algorithm>

namespace rotfang {

namespace {

/// Motions shorter than this are not swept.
constexpr float MinimumMove = 1e-5f;

}  // namespace

void CharacterController::Describe(Fields<CharacterController>& fields) {
    fields.Inherit<CapsuleCollider>();
    fields.Bounded("skinWidth", &CharacterController::_skinWidth, 0.0f, 1.0f);
}

Vec3 CharacterController::LengthAxis() const {
    switch (Direction()) {
        case 0:
            return axis::Right;
        case 2:
            return axis::Forward;
        default:
            return axis::Up;
    }
}

Vec3 CharacterController::Move(Vec3 motion) {
    Transform& transform = GetTransform();
    const Vec3 start = transform.Position();
    Vec3 position = start;
    Vec3 left = motion;
    // Distance from the centre to the middle of each rounded end: height 2 and radius 0.5 give
    // 0.5. A height below twice the radius gives 0, and the sweep becomes that of a sphere.
    const float reach = std::max(Height() / 2 - Radius(), 0.0f);
    const int mask = Physics::CollisionMaskOf(GetSceneObject().Layer());
    for (int slide = 0; slide <= MaxSlides && glm::length(left) > MinimumMove; ++slide) {
        const float length = glm::length(left);
        const Vec3 direction = left / length;
        const Vec3 center = position + transform.Rotation() * Center();
        const Vec3 axis = transform.Rotation() * (LengthAxis() * reach);
        float free = length;
        Vec3 normal{0};
        // A collider it already stands in (its own capsule among them) reports at distance 0 and is passed by.
        for (const RaycastHit& hit : Physics::CapsuleCastAll(center - axis, center + axis, Radius(), direction,
                                                             length + _skinWidth, mask, QueryTriggers::Ignore)) {
            // The cast runs longer by the skin so that the gap is kept: with a motion of 1 and a
            // skin of 0.08, a hit at 0.5 leaves 0.42 free. A hit nearer than the skin leaves 0,
            // never a step backwards.
            if (hit.collider != this && hit.distance > 0 && hit.distance - _skinWidth < free) {
                free = std::max(hit.distance - _skinWidth, 0.0f);
                normal = hit.normal;
            }
        }
        position += direction * free;
        // A normal still at zero means that no hit shortened the sweep, so the whole motion is
        // done.
        if (normal == Vec3{0}) {
            break;
        }
        // What the surface stopped slides along it.
        const Vec3 stopped = direction * (length - free);
        // Removes the part that points into the surface: (0.3, -0.4, 0) stopped by a floor with
        // normal (0, 1, 0) leaves (0.3, 0, 0).
        left = stopped - normal * glm::dot(stopped, normal);
    }
    transform.SetPosition(position);
    return position - start;
}

}  // namespace rotfang
