#pragma once

#include "engine/core/math.hpp"

#include <optional>

namespace rotfang {

class Camera;
class Scene;
class SceneObject;

/// The box around everything an object and its children draw, in the world; empty when they draw nothing.
std::optional<Bounds> DrawnBounds(const SceneObject& root);

/// The standard light and camera of a portrait of one model, as on the cast sheet: the sun from the
/// upper left, and a camera a little above the model's front, framing it whole.
struct ModelStage {
    Camera* camera = nullptr;
    SceneObject* sun = nullptr;
};
ModelStage StageModel(Scene& scene, const SceneObject& model, float aspect);

}  // namespace rotfang
