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
/// upper left, a camera a little above the model's front and to one side, framing it whole, and a floor
/// that shows only the model's shadow.
struct ModelStage {
    Camera* camera = nullptr;
    SceneObject* sun = nullptr;
    SceneObject* floor = nullptr;
};
/// `fill` is the share of the picture the model's box fills along its tighter side.
ModelStage StageModel(Scene& scene, const SceneObject& model, float aspect, float fill = 0.72f);

/// The brighter ambient and sun of a portrait, where a room's would look dull.
inline constexpr float PortraitAmbient = 0.57f;
inline constexpr float PortraitSun = 0.83f;

}  // namespace rotfang
