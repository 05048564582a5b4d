#include "engine/render/model_picture.hpp"

#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/model_stage.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/render_target.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/renderer_frame.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/scene/lifecycle.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/texture_cache.hpp"
#include "engine/ui/ui_system.hpp"

#include <memory>

namespace rotfang {

namespace {

constexpr int PictureSamples = 4;
/// Pixels per interface unit of the finished picture: drawn at twice the size it is usually shown.
constexpr float PixelsPerUnit = 2;
const Color ClearBackground = Color{0, 0, 0, 0};

/// The resolved picture holds colour already weighed by coverage at the edges; the interface blends
/// straight alpha, so the colour is given back its full strength there.
CpuImage ToStraightAlpha(const Picture& picture) {
    CpuImage image(picture.size.x, picture.size.y);
    image.pixels = picture.rgba;
    for (std::size_t at = 0; at + 3 < image.pixels.size(); at += 4) {
        const int alpha = image.pixels[at + 3];
        if (alpha == 0 || alpha == 255) {
            continue;
        }
        for (std::size_t channel = 0; channel < 3; ++channel) {
            image.pixels[at + channel] =
                static_cast<std::uint8_t>(std::min(255, image.pixels[at + channel] * 255 / alpha));
        }
    }
    return image;
}

}  // namespace

bool ModelPictures::Ensure(const ModelPictureRequest& request, const SceneObject& model, const TypeRegistry& types) {
    UiSystem* interface = UiSystem::Find();
    Renderer* renderer = Renderer::Current();
    if (interface == nullptr) {
        return false;
    }
    if (interface->Textures().HasNamed(request.name)) {
        return true;
    }
    Scene* scene = Application::Exists() ? Scenes().ActiveScene() : nullptr;
    if (renderer == nullptr || scene == nullptr) {
        return false;
    }

    SceneObject& stand = scene->CreateObject("Portrait Stand");
    SceneObject& copy = Instantiate(model, Placement{.parent = &stand, .position = Vec3{0}}, types);
    // A model kept to be copied may be switched off; its portrait is not.
    copy.SetActive(true);
    // The portrait shows the model at rest: what its parts set off as they woke (a gun's muzzle flash)
    // would be drawn, and framed, as part of it.
    for (ParticleSystem* effect : copy.GetComponentsInChildren<ParticleSystem>(true)) {
        effect->Stop(false);
        effect->Clear(false);
    }
    if (request.dress) {
        request.dress(copy);
    }
    stand.GetTransform().SetRotation(Euler(Vec3{0, request.yaw, 0}));
    for (MeshRenderer* part : stand.GetComponentsInChildren<MeshRenderer>()) {
        part->GetSceneObject().SetLayer(PortraitLayer);
    }
    const float aspect = static_cast<float>(request.pixels.x) / static_cast<float>(request.pixels.y);
    const ModelStage stage = StageModel(*scene, copy, aspect, request.fill);
    // The portrait shows the model alone: no floor, and a background the card's own shows through.
    DestroyImmediate(*stage.floor);
    stage.camera->SetClearColor(ClearBackground);
    stage.camera->SetCullingMask(1u << PortraitLayer);
    auto target = std::make_shared<RenderTarget>(request.pixels, PictureSamples);
    stage.camera->SetTargetTexture(target);

    // A frame is lit by the first sun it finds, which would be the room's or the menu's, from wherever
    // that scene has it: the portrait is lit by its own stage's alone.
    std::vector<Light*> otherSuns;
    for (Light* light : render_frame::ActiveComponents<Light>()) {
        if (light->Kind() == LightKind::Sun && &light->GetSceneObject() != stage.sun) {
            light->SetEnabled(false);
            otherSuns.push_back(light);
        }
    }
    const float ambient = renderer->Ambient().intensity;
    renderer->Ambient().intensity = PortraitAmbient;
    renderer->Render(*stage.camera);
    renderer->Ambient().intensity = ambient;
    for (Light* light : otherSuns) {
        light->SetEnabled(true);
    }
    const Picture picture = target->Read();

    DestroyImmediate(stage.camera->GetSceneObject());
    DestroyImmediate(*stage.sun);
    DestroyImmediate(stand);
    interface->Textures().AddNamed(request.name, ToStraightAlpha(picture), Vec2(request.pixels) / PixelsPerUnit);
    return true;
}

}  // namespace rotfang
