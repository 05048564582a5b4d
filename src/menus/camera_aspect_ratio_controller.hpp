#pragma once

#include "engine/content/fields.hpp"
#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace rotfang {

class Camera;

/// Sizes its object's camera to the screen once, on the first frame it is asked to: a perspective camera
/// keeps the aspect of a target size whatever the screen's shape, and an orthographic one becomes pixel
/// exact, one world unit a screen pixel with the origin at the screen's lower left corner, its picture
/// texture the screen's size.
///
///     CameraAspectRatioController: {active: true, targetSize: [500, 500]}
class CameraAspectRatioController : public Component {
public:
    static void Describe(Fields<CameraAspectRatioController>& fields);

    void Update() override;

    void SetCameraDimensions();
    bool IsActive() const { return _active; }
    void SetActive(bool active) { _active = active; }

private:
    bool _active = false;
    Vec2 _targetSize{500, 500};
    Ref<Camera> _camera;
};

}  // namespace rotfang
