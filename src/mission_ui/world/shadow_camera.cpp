/*
 * Keeps one global material matrix in step with a camera that turns towards each new room. Start
 * finds the camera, gives it a target where needed, publishes the matrix once, and then subscribes
 * to the provider's rooms or disables the component. Each room event then runs OnNewRoom, which
 * turns the transform before it publishes, so the matrix is taken from the new pose.
 */
#include "mission_ui/world/shadow_camera.hpp"

#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/render/render_target.hpp"
#include "engine/render/renderer.hpp"
#include "missions/rooms/room_instance.hpp"
#include "missions/rooms/room_provider.hpp"

namespace rotfang {

void ShadowCamera::Describe(Fields<ShadowCamera>& fields) {
    fields.Inherit<MonoSingleton<ShadowCamera>>();
    fields.Bounded("textureSize", &ShadowCamera::_textureSize, 64, 4096);
}

void ShadowCamera::Start() {
    _camera = GetComponent<Camera>();
    // A texture needs the renderer's drawing context; without one (a test, a tool) there is nothing to draw.
    if (Camera* camera = _camera.Get(); camera != nullptr && !camera->TargetTexture() && Renderer::Current()) {
        camera->SetTargetTexture(std::make_shared<RenderTarget>(glm::ivec2{_textureSize}));
    }
    UpdateMatrix();
    IRoomProvider* provider = RoomProvider::Current();
    if (provider == nullptr) {
        SetEnabled(false);
        return;
    }
    // The bounds centre is local to the room, so it is brought to world space before OnNewRoom
    // compares it with the camera's position.
    provider->NewRoomGenerated().Add(
        this, [this](RoomInstance& room) { OnNewRoom(room.GetTransform().TransformPoint(room.GetBounds().center)); });
}

void ShadowCamera::OnNewRoom(Vec3 center) {
    SetEnabled(true);
    _target = center;
    Transform& transform = GetTransform();
    const Vec3 toTarget = _target - transform.Position();
    // A centre exactly at the camera gives no direction to face, so the old one stays.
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
        // A 512 by 256 target gives 2; a height of 0 counts as 1 to keep the division defined.
        aspect = static_cast<float>(target->Size().x) / static_cast<float>(std::max(1, target->Size().y));
    }
    GlobalProperties::Values().SetMatrix(MatrixName, camera->ViewProjection(aspect));
}

Mat4 ShadowCamera::PublishedMatrix() const {
    return GlobalProperties::Values().Matrix(MatrixName).value_or(Mat4{1});
}

}  // namespace rotfang
