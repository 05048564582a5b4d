/*
 * Stages one model for a portrait: the world box of what it draws decides where a camera, a sun
 * and a shadow-catching floor go. StageModel takes that box from DrawnBounds, turns its size into
 * a camera distance and adds the three objects to the caller's scene. The box is measured once, so
 * a model that moves or grows afterwards is not framed anew.
 */
#include "engine/render/model_stage.hpp"

#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"

#include <cmath>

namespace rotfang {

namespace {

/// From the model's front and a little to its right, slightly above, far enough that the perspective is
/// gentle.
constexpr Vec3 ViewDirection{16, 12, 37};
constexpr float FieldOfView = 18;
/// From the upper left of the picture: the camera looks back along -Z, where +X is on its left.
constexpr Vec3 SunTowards{0.36f, 0.78f, 0.55f};
const Color SunColor = Color::FromHex("#FFE4BC").value_or(Color::White);
const Color Backdrop = Color::FromHex("#6A62B4").value_or(Color::Black);
const Color FloorShadow = Color::FromHex("#120C30").value_or(Color::Black).WithAlpha(0.3f);
constexpr float FloorSize = 60;

}  // namespace

std::optional<Bounds> DrawnBounds(const SceneObject& root) {
    std::optional<Bounds> bounds;
    for (MeshRenderer* renderer : root.GetComponentsInChildren<MeshRenderer>()) {
        const Bounds local = renderer->Mesh().data.GetBounds();
        const Mat4 model = renderer->GetTransform().LocalToWorld();
        // The three low bits of the index pick the sides: 5 is binary 101, so +X, -Y, +Z. All
        // eight corners count, since a rotated box may reach furthest at a different one.
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 sign{corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, corner & 4 ? 1.0f : -1.0f};
            const Vec3 point = Vec3(model * Vec4(local.center + local.extents * sign, 1));
            if (bounds) {
                bounds->Encapsulate(point);
            } else {
                // Starts at the first point with no size, so that the origin is not drawn into the
                // box.
                bounds = Bounds{point, Vec3{0}};
            }
        }
    }
    for (ParticleSystem* system : root.GetComponentsInChildren<ParticleSystem>()) {
        const Mat4 toWorld = system->SimulationToWorld();
        for (const Particle& particle : system->Particles()) {
            // A sprite turns with the camera, so half its size counts along every axis.
            const Bounds sprite{Vec3(toWorld * Vec4(particle.position, 1)), Vec3{system->SizeOf(particle) * 0.5f}};
            if (bounds) {
                bounds->Encapsulate(sprite.Min());
            } else {
                bounds = Bounds{sprite.Min(), Vec3{0}};
            }
            bounds->Encapsulate(sprite.Max());
        }
    }
    return bounds;
}

ModelStage StageModel(Scene& scene, const SceneObject& model, float aspect, float fill) {
    // A model that draws nothing is framed as a box two units a side, standing on y = 0.
    const Bounds bounds = DrawnBounds(model).value_or(Bounds{Vec3{0, 1, 0}, Vec3{1}});
    const float halfView = std::tan(glm::radians(FieldOfView) * 0.5f);
    // A half height of 1 at a fill of 0.72 needs 1 / 0.72 / 0.158, about 8.8 units. `fill` and
    // `aspect` are divisors and must be above zero.
    const float byHeight = bounds.extents.y / fill / halfView;
    const float byWidth = std::max(bounds.extents.x, bounds.extents.z) / fill / (halfView * aspect);
    // The larger distance fits both sides; the half depth added to it makes the fit hold at the
    // box's near face rather than at its centre.
    const float distance = std::max(byHeight, byWidth) + std::max(bounds.extents.x, bounds.extents.z);

    SceneObject& eye = scene.CreateObject("Stage Camera");
    eye.GetTransform().SetPosition(bounds.center + glm::normalize(ViewDirection) * distance);
    eye.GetTransform().LookAt(bounds.center);
    Camera& camera = eye.AddComponent<Camera>();
    camera.SetFieldOfView(FieldOfView);
    // Planes that scale with the distance suit a tiny model as well as a huge one.
    camera.SetClipPlanes(distance * 0.2f, distance * 3);
    camera.SetClearColor(Backdrop);

    SceneObject& sun = scene.CreateObject("Stage Sun");
    // SunTowards points at the sun, and the light shines the opposite way.
    sun.GetTransform().SetForward(-glm::normalize(SunTowards));
    Light& light = sun.AddComponent<Light>();
    light.SetColor(SunColor);
    light.SetIntensity(PortraitSun);

    SceneObject& floor = scene.CreateObject("Stage Floor");
    floor.GetTransform().SetPosition({bounds.center.x, bounds.Min().y - 0.01f, bounds.center.z});
    MeshRenderer& plane = floor.AddComponent<MeshRenderer>();
    plane.SetShape({.primitive = Primitive::Box, .size = {FloorSize, 0.01f, FloorSize}});
    Material& material = plane.GetMaterial();
    material.SetName("Stage Floor");
    material.SetColorName(FloorShadow.ToHex());
    material.SetShadowCatcher(true);
    return {&camera, &sun, &floor};
}

}  // namespace rotfang
