#pragma once

#include "engine/core/math.hpp"
#include "engine/scene/scene_object.hpp"

namespace rotfang {

class Scene;
class TypeRegistry;

/// Where a copy goes: under a parent, or at the root of a scene (the active one by default).
struct Placement {
    SceneObject* parent = nullptr;
    Scene* scene = nullptr;
    std::optional<Vec3> position;  ///< In the world; the original's local position when absent.
    std::optional<Quat> rotation;
};

/// Copies an object with its children and components, field by field. References inside the original
/// point inside the copy; those outside stay where they were. Every object of the copy is whole before
/// any of its hooks runs. Components must be registered types.
SceneObject& Instantiate(const SceneObject& original, const Placement& placement, const TypeRegistry& types);

}  // namespace rotfang
