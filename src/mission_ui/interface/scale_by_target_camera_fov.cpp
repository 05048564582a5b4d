/*
 * Remembers the object's authored scale on waking and rescales it from the main camera's field of
 * view whenever it is enabled.
 */
#include "mission_ui/interface/scale_by_target_camera_fov.hpp"

#include "engine/render/camera.hpp"
#include "engine/scene/transform.hpp"
#include "toolkit/interface/screen_projection.hpp"

namespace rotfang {

void ScaleByTargetCameraFov::Describe(Fields<ScaleByTargetCameraFov>& fields) {
    fields.Add("targetFov", &ScaleByTargetCameraFov::_targetFov);
}

void ScaleByTargetCameraFov::Awake() {
    _originalScale = GetTransform().LocalScale();
}

void ScaleByTargetCameraFov::OnEnable() {
    const Camera* camera = screen_projection::MainCamera();
    // Without a camera, or with a field of view that cannot be divided by, the scale stays as it
    // is.
    if (camera == nullptr || camera->FieldOfView() <= 0) {
        return;
    }
    // Starts from the remembered scale, so repeated enabling does not compound.
    GetTransform().SetLocalScale(_originalScale * (_targetFov / camera->FieldOfView()));
}

}  // namespace rotfang
