#include "engine/render/renderer.hpp"

#include "engine/render/renderer_frame.hpp"

#include "engine/core/log.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/drawn_components.hpp"
#include "engine/render/effects_pass.hpp"
#include "engine/render/gl_program.hpp"
#include "engine/render/interface_pass.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/offscreen_context.hpp"
#include "engine/render/post_effects.hpp"
#include "engine/render/shaders.hpp"
#include "engine/render/skinned_model.hpp"
#include "engine/render/view_culling.hpp"
#include "engine/render/world_bend.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/ui_system.hpp"

#include <GLES3/gl3.h>

namespace rotfang {

using namespace render_frame;

Renderer::Renderer(RendererOptions options)
    : _window(options.window),
      _overlapFrames(options.overlapFrames),
      _frameEnd(std::make_unique<FrameEnd>()),
      _samples(std::max(options.samples, 1)),
      _quality(options.quality),
      _claimed(std::make_unique<Claims>()),
      _worlds(std::make_unique<WorldMatrices>()) {
    if (_window == nullptr) {
        _offscreen = OffscreenContext::Create();
    }
    _mainTarget = std::make_unique<RenderTarget>(options.resolution);
    _pictureTarget = _mainTarget.get();
    _post = std::make_unique<PostChain>();
    for (int kind = 0; kind < shaders::SurfaceKinds; ++kind) {
        const std::string fragment = shaders::SurfaceFragmentFor(static_cast<shaders::SurfaceKind>(kind));
        const std::string name =
            fmt::format("surface {}", shaders::SurfaceKindName(static_cast<shaders::SurfaceKind>(kind)));
        _surfaces[static_cast<std::size_t>(kind)] =
            std::make_unique<GlProgram>(name, shaders::Bent(shaders::SurfaceVertex), fragment);
        _skinnedSurfaces[static_cast<std::size_t>(kind)] = std::make_unique<GlProgram>(
            "skinned " + name, shaders::Bent(shaders::Skinned(shaders::SurfaceVertex)), fragment);
    }
    _outline = std::make_unique<GlProgram>("outline", shaders::Bent(shaders::OutlineVertex), shaders::FlatFragment);
    _shadow = std::make_unique<GlProgram>("shadow", shaders::ShadowVertex, shaders::ShadowFragment);
    _skinnedOutline = std::make_unique<GlProgram>(
        "skinned outline", shaders::Bent(shaders::Skinned(shaders::OutlineVertex)), shaders::FlatFragment);
    _skinnedShadow =
        std::make_unique<GlProgram>("skinned shadow", shaders::Skinned(shaders::ShadowVertex), shaders::ShadowFragment);
    _blob = std::make_unique<GlProgram>("blob shadow", shaders::Bent(shaders::BlobVertex), shaders::BlobFragment);
    _blobQuad = std::make_unique<GpuMesh>(FloorQuad());
    _interface = std::make_unique<InterfacePass>();

    glGenTextures(1, &_shadowTexture);
    glBindTexture(GL_TEXTURE_2D, _shadowTexture);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT24, ShadowMapSize, ShadowMapSize);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &_shadowFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _shadowTexture, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        throw PlatformError("OpenGL ES cannot draw a shadow map");
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    auto effects = std::make_unique<EffectsPass>();
    _effects = effects.get();
    AddPass(std::move(effects));
}

Renderer::~Renderer() {
    _passes.clear();
    GlobalProperties::Reset();
    _meshes.clear();
    _skinMeshes.clear();
    glDeleteFramebuffers(1, &_shadowFramebuffer);
    glDeleteTextures(1, &_shadowTexture);
    for (std::unique_ptr<GlProgram>& program : _surfaces) {
        program.reset();
    }
    for (std::unique_ptr<GlProgram>& program : _skinnedSurfaces) {
        program.reset();
    }
    _outline.reset();
    _shadow.reset();
    _skinnedOutline.reset();
    _skinnedShadow.reset();
    _blob.reset();
    _blobQuad.reset();
    _warmSkin.reset();
    _post.reset();
    _sceneTarget.reset();
    _interface.reset();
    _mainTarget.reset();
}

Renderer* Renderer::Current() {
    return Application::Exists() ? Application::Current().FindSystem<Renderer>() : nullptr;
}

RenderPass& Renderer::AddPass(std::unique_ptr<RenderPass> pass) {
    return *_passes.emplace_back(std::move(pass));
}

void Renderer::Finish() {
    FinishOpenFrame();
    glFinish();
}

void Renderer::Present() {
    if (_window != nullptr && !_overlapFrames) {
        _window->Present();
        _framesShown++;
    }
}

void Renderer::SetResolution(glm::ivec2 resolution) {
    _mainTarget->Resize(resolution);
}

void Renderer::FinishPhase(double& milliseconds) {
    if (!_timePhases) {
        return;
    }
    glFinish();
    const auto now = std::chrono::steady_clock::now();
    milliseconds += std::chrono::duration<double, std::milli>(now - _phaseStart).count();
    _phaseStart = now;
}

void Renderer::Draw() {
    if (!_drawing) {
        return;
    }
    const DrawnComponents::Scope drawn;
    _stats = {};
    _drewMainTarget = false;
    _phaseStart = std::chrono::steady_clock::now();
    // The scene has a picture of its own when it is multisampled (high quality only) or has effects that
    // read it.
    const PostSettings post = PostSettings::FromVolumes();
    const int samples = _quality == RenderQuality::High ? _samples : 1;
    // A pending warm-up (`WarmPrograms`) draws the pass that reads the scene too, in the first frame that
    // draws the game's picture.
    const bool warming = _warmPostPending;
    const bool ownScene = samples > 1 || PostChain::ReadsScene(post) || warming;
    const glm::ivec2 size = _window != nullptr ? _window->DrawableViewport().size : _mainTarget->Size();
    const bool sceneTargetChanges =
        ownScene ? !_sceneTarget || _sceneTarget->Samples() != samples || _sceneTarget->Size() != size
                 : _sceneTarget != nullptr;
    // The frame left open is drawn in these pictures: it ends before they change.
    if (sceneTargetChanges || glm::max(size, glm::ivec2{1}) != _mainTarget->Size()) {
        FinishOpenFrame();
    }
    SetResolution(size);
    if (ownScene) {
        if (sceneTargetChanges) {
            _sceneTarget = std::make_unique<RenderTarget>(_mainTarget->Size(), samples);
        }
        _pictureTarget = _sceneTarget.get();
    } else {
        _sceneTarget.reset();
        _pictureTarget = _mainTarget.get();
    }
    std::vector<Camera*>& cameras = _cameras;
    cameras.assign(drawn.Of<Camera>().begin(), drawn.Of<Camera>().end());
    // By depth, those of one depth in the order found: a frame has a few cameras, so an insertion sort
    // serves (the standard stable sort's buffer helper is deprecated in this standard library).
    for (std::size_t i = 1; i < cameras.size(); ++i) {
        for (std::size_t j = i; j > 0 && cameras[j - 1]->Depth() > cameras[j]->Depth(); --j) {
            std::swap(cameras[j - 1], cameras[j]);
        }
    }
    for (Camera* camera : cameras) {
        Render(*camera);
    }
    // No camera drew the game's picture: the frame before ends now.
    FinishOpenFrame();

    FrameEnd& end = *_frameEnd;
    end.open = true;
    end.drewPicture = _drewMainTarget;
    end.ownScene = _pictureTarget != _mainTarget.get();
    // A camera drawn on its own between frames draws into the game's picture itself.
    _pictureTarget = _mainTarget.get();
    end.warming = warming && end.drewPicture && end.ownScene;
    if (end.warming) {
        _warmPostPending = false;
    }
    end.post = post;
    // World canvases stand in the scene of the last camera that drew the game's picture.
    end.worldViewProjection.reset();
    for (Camera* camera : cameras) {
        if (!camera->TargetTexture()) {
            const glm::ivec2 picture = _mainTarget->Size();
            end.worldViewProjection =
                camera->ViewProjection(static_cast<float>(picture.x) / static_cast<float>(picture.y));
        }
    }
    UiSystem* interface = UiSystem::Find();
    end.interface =
        interface != nullptr && !interface->DrawList().Commands().empty() ? &interface->DrawList() : nullptr;
    end.synced = false;
    if (end.interface != nullptr) {
        end.screenPixels = interface->ScreenPixels();
        end.textures = &interface->Textures();
    }
    if (!_overlapFrames) {
        CloseFrame(end);
        return;
    }
    if (end.interface != nullptr) {
        // The next frame lays its interface out anew; this frame's is kept, and its pictures are brought in
        // line now, so that the next frame's changes to them do not show in it.
        end.kept = *end.interface;
        end.interface = &end.kept;
        _interface->Sync(*end.textures);
        end.synced = true;
    }
    // The scene goes to the rasteriser's threads now, rather than when the next frame binds another picture.
    glFlush();
}

void Renderer::FinishOpenFrame() {
    if (_frameEnd->open) {
        CloseFrame(*_frameEnd);
    }
}

void Renderer::CloseFrame(FrameEnd& end) {
    end.open = false;
    const auto start = std::chrono::steady_clock::now();
    if (end.drewPicture && end.ownScene && end.warming) {
        // The effects' pass too, into the game's picture: a scene may show no effect under its cover.
        _sceneTarget->Bind();
        _effects->Warm();
        _post->Warm(*_sceneTarget, *_mainTarget, end.post);
    } else if (end.drewPicture && end.ownScene) {
        _post->Apply(*_sceneTarget, *_mainTarget, end.post);
    } else if (end.drewPicture) {
        _post->Overlay(*_mainTarget, end.post);
    }
    FinishPhase(_stats.postMs);
    DrawInterface(end);
    // The picture covers the window's rectangle whole, so the window is cleared only when there is none:
    // then it shows its own background.
    if (_window != nullptr && end.drewPicture) {
        ShowOn(0, _window->DrawableSize());
    } else if (_window != nullptr) {
        _window->Clear();
    }
    if (_window != nullptr && _overlapFrames) {
        _window->Present();
        _framesShown++;
    }
    _stats.frameEndMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void Renderer::ShowOn(unsigned framebuffer, glm::ivec2 surfaceSize) {
    const Viewport viewport = Viewport::Fit(surfaceSize);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, surfaceSize.x, surfaceSize.y);
    // Only a surface of another shape has bars to paint; the picture covers the rest.
    if (viewport.size != surfaceSize) {
        glClearColor(BarColor.r, BarColor.g, BarColor.b, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _mainTarget->ReadFramebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    const glm::ivec2 size = _mainTarget->Size();
    glBlitFramebuffer(0, 0, size.x, size.y, viewport.origin.x, viewport.origin.y, viewport.origin.x + viewport.size.x,
                      viewport.origin.y + viewport.size.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

const GpuMesh& Renderer::Upload(const SharedMesh& mesh) {
    std::unique_ptr<GpuMesh>& uploaded = _meshes[mesh.id];
    if (!uploaded) {
        uploaded = std::make_unique<GpuMesh>(mesh.data);
        mesh.uploaded = true;
    }
    return *uploaded;
}

int Renderer::Prepare(const SceneObject& object) {
    WarmPrograms();
    int handed = 0;
    for (MeshRenderer* renderer : object.GetComponentsInChildren<MeshRenderer>(true)) {
        const SharedMesh& mesh = renderer->Mesh();
        if (!mesh.data.indices.empty() && !_meshes.contains(mesh.id)) {
            Upload(mesh);
            handed++;
        }
    }
    return handed;
}

void Renderer::WarmPrograms() {
    const int samples = _quality == RenderQuality::High ? _samples : 1;
    if (std::ranges::find(_warmedSamples, samples) == _warmedSamples.end()) {
        _warmedSamples.push_back(samples);
        _warmPending = true;
        // The surfaces warm in the next picture drawn, which may be a card's; the post effects in the game's.
        _warmPostPending = true;
        _interface->WarmNextDraw();
    }
}

const GpuMesh& Renderer::Upload(const SkinnedModel::Group& group) {
    std::unique_ptr<GpuMesh>& uploaded = _skinMeshes[group.id];
    if (!uploaded) {
        uploaded = std::make_unique<GpuMesh>(group.mesh);
    }
    return *uploaded;
}

void Renderer::Render(Camera& camera) {
    const DrawnComponents::Scope drawn;
    RenderTarget& target = camera.TargetTexture() ? *camera.TargetTexture() : *_pictureTarget;
    _drewMainTarget = _drewMainTarget || &target == _pictureTarget;
    const glm::ivec2 size = target.Size();
    const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
    const auto gatherStart = std::chrono::steady_clock::now();
    std::vector<DrawItem>& items = _items;
    Collect(camera.CullingMask(), items);
    const FrameLights lights = CollectLights(camera.ViewProjection(aspect));
    _stats.gatherMs +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - gatherStart).count();
    FinishPhase(_stats.collectMs);

    const bool shadows = _quality == RenderQuality::High && lights.hasSun &&
                         std::ranges::any_of(items, [](const DrawItem& item) { return item.castsShadow; });
    const Mat4 shadowMatrix = shadows ? DrawShadows(items, lights, camera.ViewProjection(aspect)) : Mat4{1};
    FinishPhase(_stats.shadowMs);
    // What lies off screen may still cast a shadow into view, but draws nothing itself. The rest is put in
    // order now, while the rasteriser may still draw the frame before.
    const Mat4 viewProjection = camera.ViewProjection(aspect);
    std::erase_if(items, [&](const DrawItem& item) {
        return OutsideView(item.bounds, viewProjection, WorldBend::Origin(), WorldBend::Strength());
    });
    OrderSurfaces(items, camera, lights, shadowMatrix, shadows);
    if (&target == _pictureTarget || &target == _mainTarget.get()) {
        // The frame before is still drawn in the game's picture. Its end waits for the rasteriser to draw
        // its scene, which it has done while this frame stepped, collected and set up its shadow map; that
        // wait also covers the map, which the surfaces below read.
        FinishOpenFrame();
    }

    target.Bind();
    _binnedSinceHandOn = 0;
    glDepthMask(GL_TRUE);
    const Color clear = camera.ClearColor();
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    switch (camera.ClearMode()) {
        case CameraClear::Color:
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClear::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClear::Nothing:
            break;
    }
    DrawSurfaces(items, camera, aspect, lights, shadowMatrix, shadows);

    const Mat4 view = camera.ViewMatrix();
    const Mat4 inverseView = glm::inverse(view);
    const RenderPassContext context{.camera = camera,
                                    .view = view,
                                    .projection = camera.ProjectionMatrix(aspect),
                                    .viewProjection = camera.ViewProjection(aspect),
                                    .eye = camera.GetTransform().Position(),
                                    .cameraRight = Vec3(inverseView[0]),
                                    .cameraUp = Vec3(inverseView[1]),
                                    .cameraForward = Vec3(inverseView[2]),
                                    .orthographic = camera.GetProjection() == Projection::Orthographic,
                                    .targetSize = size,
                                    .cullingMask = camera.CullingMask(),
                                    .stats = _stats};
    for (const std::unique_ptr<RenderPass>& pass : _passes) {
        pass->Draw(context);
    }
}

}  // namespace rotfang
