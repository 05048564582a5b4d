/*
 * Fits a camera to the screen on request. Update runs the sizing in the first frame that finds the
 * flag set, then clears the flag even if the sizing failed, so an error is logged once and not
 * every frame.
 */
#include "menus/camera_aspect_ratio_controller.hpp"

#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_target.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "toolkit/interface/screen_projection.hpp"

namespace rotfang {

void CameraAspectRatioController::Describe(Fields<CameraAspectRatioController>& fields) {
    fields.Add("active", &CameraAspectRatioController::_active);
    fields.Add("targetSize", &CameraAspectRatioController::_targetSize);
}

void CameraAspectRatioController::Update() {
    if (_active) {
        SetCameraDimensions();
        _active = false;
    }
}

void CameraAspectRatioController::SetCameraDimensions() {
    _camera = GetComponent<Camera>();
    Camera* camera = _camera.Get();
    if (camera == nullptr) {
        Log::Error("{} has no camera to size", GetSceneObject().Name());
        return;
    }
    if (camera->GetProjection() == Projection::Perspective) {
        // Guards the division below; the default 500 by 500 gives an aspect of 1.
        if (_targetSize.y <= 0) {
            Log::Error("The target size of {} has no height", GetSceneObject().Name());
            return;
        }
        camera->SetFixedAspect(_targetSize.x / _targetSize.y);
        return;
    }
    const Vec2 screen = screen_projection::ScreenPixels();
    // The orthographic size is half the height: a 1080 by 1920 screen gives 960, and the centre
    // set below is (540, 960), which puts the lower left corner at the origin. Depth is kept.
    camera->SetOrthographicSize(screen.y * 0.5f);
    // A camera without a texture of its own draws the game's picture, which is the screen's size already.
    if (const std::shared_ptr<RenderTarget>& target = camera->TargetTexture()) {
        target->Resize(glm::ivec2(static_cast<int>(screen.x), static_cast<int>(screen.y)));
    }
    Transform& transform = GetTransform();
    transform.SetPosition(Vec3(screen.x * 0.5f, screen.y * 0.5f, transform.Position().z));
}

}  // namespace rotfang
