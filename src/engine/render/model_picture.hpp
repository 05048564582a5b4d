#pragma once

#include "engine/core/math.hpp"

#include <functional>
#include <string>

namespace rotfang {

class SceneObject;
class TypeRegistry;

/// How a model is drawn for the interface: the picture's name (which images show it by), its size in
/// pixels, the turn about the vertical that shows the model's best side (a gun lies side on), the share of
/// the picture its box fills, and what is done to the copy before it is framed (a card's finer version of
/// the model's parts).
struct ModelPictureRequest {
    std::string name;
    glm::ivec2 pixels{256, 256};
    float yaw = 0;
    float fill = 0.72f;
    std::function<void(SceneObject&)> dress;
};

/// Draws a model once on the portrait stage, the same as the cast sheet, into a picture with a clear
/// background, and hands it to the interface under the request's name. Cards and portraits then show the
/// model's own primitives rather than an icon that stands for it.
class ModelPictures {
public:
    /// The layer that only the portrait camera draws, so that nothing of the scene around shows in it.
    static constexpr int PortraitLayer = 31;

    /// True when a picture of that name is ready, drawing it from a copy of `model` (made with the types of
    /// `types`) the first time. False, drawing nothing, where there is no renderer or interface (tests, the
    /// content check).
    static bool Ensure(const ModelPictureRequest& request, const SceneObject& model, const TypeRegistry& types);
};

}  // namespace rotfang
