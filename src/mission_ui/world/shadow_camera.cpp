#include "mission_ui/world/shadow_camera.hpp"

#include "engine/core/run_long.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/render/render_target.hpp"

namespace rotfang {
namespace {

struct RoomPresence {
    bool hasRooms = false;
};

}  // namespace

void ShadowCamera::Describe(Fields<ShadowCamera>& fields) {
    fields.Inherit<MonoSingleton<ShadowCamera>>();
}

void ShadowCamera::SetHasRooms(bool hasRooms) {
    RunLong<RoomPresence>().hasRooms = hasRooms;
}

void ShadowCamera::Start() {
    _camera = GetComponent<Camera>();
    UpdateMatrix();
    if (!RunLong<RoomPresence>().hasRooms) {
        SetEnabled(false);
    }
}

void ShadowCamera::OnNewRoom(Vec3 center) {
    SetEnabled(true);
    _target = center;
    Transform& transform = GetTransform();
    const Vec3 toTarget = _target - transform.Position();
    if (glm::length(toTarget) > 0) {
        transform.SetForward(toTarget);
    }
    UpdateMatrix();
}

void ShadowCamera::UpdateMatrix() {
    const Camera* camera = _camera.Get();
    if (camera == nullptr) {
        return;
    }
    float aspect = 1;
    if (const std::shared_ptr<RenderTarget>& target = camera->TargetTexture()) {
        aspect = static_cast<float>(target->Size().x) / static_cast<float>(std::max(1, target->Size().y));
    }
    GlobalProperties::Values().SetMatrix(MatrixName, camera->ViewProjection(aspect));
}

Mat4 ShadowCamera::PublishedMatrix() const {
    return GlobalProperties::Values().Matrix(MatrixName).value_or(Mat4{1});
}

}  // namespace rotfang
