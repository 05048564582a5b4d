/*
 * Turns world points into screen pixels with the camera's view and projection matrices, and goes
 * back by working out the half extents of the view at the wanted depth. The conversions take the
 * screen size from one place, so a point survives the round trip only while that size and the
 * camera stay the same.
 */
#include "toolkit/interface/screen_projection.hpp"

#include "engine/platform/viewport.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/ui_system.hpp"

#include <glm/gtc/matrix_transform.hpp>

namespace rotfang::screen_projection {

namespace {

float Aspect() {
    const Vec2 pixels = ScreenPixels();
    // A height of zero gives an aspect of 1 instead of a division by zero.
    return pixels.y > 0 ? pixels.x / pixels.y : 1;
}

}  // namespace

Vec2 ScreenPixels() {
    if (const UiSystem* ui = UiSystem::Find()) {
        return ui->ScreenPixels();
    }
    return ScreenPoints;
}

Camera* MainCamera() {
    if (!Application::Exists()) {
        return nullptr;
    }
    Camera* best = nullptr;
    for (Scene* scene : Scenes().LoadedScenes()) {
        for (Camera* camera : scene->FindAll<Camera>()) {
            if (!camera->IsActiveAndEnabled() || camera->TargetTexture() != nullptr) {
                continue;
            }
            // The strict comparison keeps the first camera found when several share the lowest
            // depth.
            if (best == nullptr || camera->Depth() < best->Depth()) {
                best = camera;
            }
        }
    }
    return best;
}

Vec3 WorldToScreenPoint(const Camera& camera, Vec3 world) {
    const Vec4 view = camera.ViewMatrix() * Vec4(world, 1);
    const Vec4 clip = camera.ProjectionMatrix(Aspect()) * view;
    // In perspective w is 0 for a point in the camera's own plane; the tiny length keeps the
    // division finite.
    const float w = clip.w == 0 ? TinyLength : clip.w;
    const Vec2 ndc{clip.x / w, clip.y / w};
    // Maps -1 to 1 onto 0 to 1, then onto pixels: an ndc x of 0 on a screen 1080 wide gives 540.
    const Vec2 screen = (ndc * 0.5f + Vec2(0.5f)) * ScreenPixels();
    return {screen.x, screen.y, view.z};
}

Vec3 ScreenToWorldPoint(const Camera& camera, Vec3 screen) {
    const Vec2 pixels = ScreenPixels();
    const Vec2 ndc = Vec2(screen.x, screen.y) / pixels * 2.0f - Vec2(1);
    const float aspect = camera.FixedAspect().value_or(Aspect());
    Vec2 halfExtent{0};
    if (camera.GetProjection() == Projection::Orthographic) {
        halfExtent = {camera.OrthographicSize() * aspect, camera.OrthographicSize()};
    } else {
        const float tanHalf = std::tan(camera.FieldOfView() * Deg2Rad / 2);
        // The visible area grows with depth: a 90 degree field of view has a tanHalf of 1, so at
        // depth 10 the half height is 10. At depth 0 each pixel falls on the camera's position.
        halfExtent = Vec2(tanHalf * aspect, tanHalf) * screen.z;
    }
    const Vec3 view{ndc.x * halfExtent.x, ndc.y * halfExtent.y, screen.z};
    return Vec3(glm::inverse(camera.ViewMatrix()) * Vec4(view, 1));
}

Vec2 ScreenToViewportPoint(Vec2 screen) {
    return screen / ScreenPixels();
}

}  // namespace rotfang::screen_projection
