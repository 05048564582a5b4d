#pragma once

#include "engine/content/fields.hpp"
#include "engine/scene/component.hpp"

#include <cstdint>
#include <utility>
#include <vector>

namespace rotfang {

class Camera;
class SceneObject;

/// Opens the base under its loading cover. The first frame draws the cover alone (the cameras see nothing
/// then, so that it comes at once); at its end the cameras see the base again and the warm-up's object is
/// switched on, so that the next frames, still covered, draw the ground, buildings and raiders and the
/// warm-up's programs for the first time; then the cover fades.
class BaseLoader final : public Component {
public:
    static void Describe(Fields<BaseLoader>& fields);

    void Start() override;

private:
    void Uncover();

    /// Switched on after the first frame: it holds the warm-up.
    Ref<SceneObject> _warmUp;
    /// Frames drawn under the cover after the first, before it starts to fade: one draws the scene, the
    /// next the warm-up's pending programs.
    int _coveredFrames = 2;
    std::vector<std::pair<Ref<Camera>, std::uint32_t>> _cameras;
};

}  // namespace rotfang
