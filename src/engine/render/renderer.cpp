#include "engine/render/renderer.hpp"

#include "engine/core/log.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/blob_shadow.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/effects_pass.hpp"
#include "engine/render/gl_program.hpp"
#include "engine/render/interface_pass.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/offscreen_context.hpp"
#include "engine/render/post_effects.hpp"
#include "engine/render/shaders.hpp"
#include "engine/render/shadow_frustum.hpp"
#include "engine/render/skinned_model.hpp"
#include "engine/render/view_culling.hpp"
#include "engine/render/world_bend.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"

#include <GLES3/gl3.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <array>
#include <cmath>
#include <unordered_set>

namespace rotfang {

namespace {

constexpr int MaxPointLights = 4;
/// Fitted to the casters the camera sees, 512 texels hold a room as sharply as 1024 held all of it.
constexpr int ShadowMapSize = 512;
/// Three.js-like Phong's faint highlight, as a share of the sun.
constexpr float UnitSpecular = 0.018f;
constexpr float PropSpecular = 0.004f;
constexpr std::string_view EmissionKeyword = "_EMISSION";
constexpr std::string_view EmissionName = "_EmissionColor";
const Color Ink = Color::FromHex("#1A1433").value_or(Color::Black);
const Color BlobColor = Color::FromHex("#120C30").value_or(Color::Black);
/// The bars beside the game's picture in a window of another shape.
const Color BarColor = Ink;

Vec3 Linear(Color color) {
    return glm::pow(Vec3{color.r, color.g, color.b}, Vec3{2.2f});
}

/// The loaded scenes and the scene kept across loads.
std::vector<Scene*> DrawnScenes() {
    SceneManager& scenes = Application::Current().Scenes();
    std::vector<Scene*> drawn = scenes.LoadedScenes();
    Scene* kept = &scenes.KeptScene();
    if (std::ranges::find(drawn, kept) == drawn.end()) {
        drawn.push_back(kept);
    }
    return drawn;
}

template <typename T>
std::vector<T*> ActiveComponents() {
    std::vector<T*> found;
    for (Scene* scene : DrawnScenes()) {
        for (T* component : scene->FindAll<T>()) {
            if (component->IsActiveAndEnabled()) {
                found.push_back(component);
            }
        }
    }
    return found;
}

/// The world box around a mesh's box moved by a matrix.
Bounds WorldBounds(const Bounds& local, const Mat4& model) {
    Bounds world{Vec3(model * Vec4(local.center, 1)), Vec3{0}};
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 sign{corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, corner & 4 ? 1.0f : -1.0f};
        world.Encapsulate(Vec3(model * Vec4(local.center + local.extents * sign, 1)));
    }
    return world;
}

/// A square of side 1 on the floor, facing up.
MeshData FloorQuad() {
    MeshData quad;
    quad.positions = {{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}};
    quad.normals.assign(4, axis::Up);
    quad.outlineNormals.assign(4, axis::Up);
    quad.indices = {0, 2, 1, 0, 3, 2};
    return quad;
}

/// A joint matrix that squashes a part to one point, so that its triangles draw nothing.
Mat4 Squashed() {
    Mat4 squashed{0};
    squashed[3][3] = 1;
    return squashed;
}

}  // namespace

struct Renderer::DrawItem {
    MeshRenderer* renderer = nullptr;
    const GpuMesh* mesh = nullptr;
    /// The skin it draws through, with its joints; null for a single part.
    const SkinnedModel::Group* skin = nullptr;
    Mat4 model{1};
    Bounds bounds;
    int queue = Material::OpaqueQueue;
    bool transparent = false;
    bool unlit = false;
    bool unit = false;
    bool shadowCatcher = false;
    bool castsShadow = true;
    float shininess = 36;
    float outline = 0;
    Color color;
    Color emission;
    float distance = 0;
    std::size_t order = 0;
};

struct Renderer::FrameLights {
    bool hasSun = false;
    Vec3 sunForward{0, -1, 0};
    Vec3 sunColor{0};
    int pointCount = 0;
    std::array<Vec4, MaxPointLights> pointPositions{};
    std::array<Vec3, MaxPointLights> pointColors{};
};

Renderer::Renderer(RendererOptions options)
    : _window(options.window), _samples(std::max(options.samples, 1)), _quality(options.quality) {
    if (_window == nullptr) {
        _offscreen = OffscreenContext::Create();
    }
    _mainTarget = std::make_unique<RenderTarget>(options.resolution);
    _pictureTarget = _mainTarget.get();
    _post = std::make_unique<PostChain>();
    _surface = std::make_unique<GlProgram>("surface", shaders::Bent(shaders::SurfaceVertex), shaders::SurfaceFragment);
    _outline = std::make_unique<GlProgram>("outline", shaders::Bent(shaders::OutlineVertex), shaders::FlatFragment);
    _shadow = std::make_unique<GlProgram>("shadow", shaders::ShadowVertex, shaders::ShadowFragment);
    _skinnedSurface = std::make_unique<GlProgram>(
        "skinned surface", shaders::Bent(shaders::Skinned(shaders::SurfaceVertex)), shaders::SurfaceFragment);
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
    _surface.reset();
    _outline.reset();
    _shadow.reset();
    _skinnedSurface.reset();
    _skinnedOutline.reset();
    _skinnedShadow.reset();
    _blob.reset();
    _blobQuad.reset();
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
    glFinish();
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
    if (_window != nullptr) {
        SetResolution(_window->DrawableViewport().size);
    }
    _stats = {};
    _drewMainTarget = false;
    _phaseStart = std::chrono::steady_clock::now();
    // The scene has a picture of its own when it is multisampled (high quality only) or has effects that
    // read it.
    const PostSettings post = PostSettings::FromVolumes();
    const int samples = _quality == RenderQuality::High ? _samples : 1;
    if (samples > 1 || PostChain::ReadsScene(post)) {
        if (!_sceneTarget || _sceneTarget->Samples() != samples || _sceneTarget->Size() != _mainTarget->Size()) {
            _sceneTarget = std::make_unique<RenderTarget>(_mainTarget->Size(), samples);
        }
        _pictureTarget = _sceneTarget.get();
    } else {
        _sceneTarget.reset();
    }
    std::vector<Camera*> cameras = ActiveComponents<Camera>();
    // Sorting by place as well keeps cameras of one depth in the order found (no stable sort: its buffer
    // helper is deprecated in this standard library).
    std::vector<std::pair<float, std::size_t>> order;
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        order.emplace_back(cameras[i]->Depth(), i);
    }
    std::ranges::sort(order);
    std::vector<Camera*> sorted;
    for (const auto& [depth, index] : order) {
        sorted.push_back(cameras[index]);
    }
    cameras = std::move(sorted);
    for (Camera* camera : cameras) {
        Render(*camera);
    }
    if (_drewMainTarget && _pictureTarget != _mainTarget.get()) {
        _post->Apply(*_sceneTarget, *_mainTarget, post);
    } else if (_drewMainTarget) {
        _post->Overlay(*_mainTarget, post);
    }
    FinishPhase(_stats.postMs);
    _pictureTarget = _mainTarget.get();
    DrawInterface(cameras);
    // With no camera on the game's picture, the window keeps its own background.
    if (_window != nullptr && _drewMainTarget) {
        ShowOn(0, _window->DrawableSize());
    }
}

void Renderer::ShowOn(unsigned framebuffer, glm::ivec2 surfaceSize) {
    const Viewport viewport = Viewport::Fit(surfaceSize);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, surfaceSize.x, surfaceSize.y);
    glClearColor(BarColor.r, BarColor.g, BarColor.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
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
    }
    return *uploaded;
}

const GpuMesh& Renderer::Upload(const SkinnedModel::Group& group) {
    std::unique_ptr<GpuMesh>& uploaded = _skinMeshes[group.id];
    if (!uploaded) {
        uploaded = std::make_unique<GpuMesh>(group.mesh);
    }
    return *uploaded;
}

Renderer::DrawItem Renderer::ItemFor(MeshRenderer& renderer) {
    const MaterialPropertyBlock& globals = GlobalProperties::Values();
    const Material& material = renderer.DrawnMaterial();
    const MaterialPropertyBlock& block = renderer.PropertyBlock();
    DrawItem item;
    item.renderer = &renderer;
    item.queue = material.RenderQueue();
    item.transparent = material.Transparent() || item.queue >= Material::TransparentQueue;
    item.unlit = material.Unlit();
    item.unit = material.Unit();
    item.shadowCatcher = material.ShadowCatcher();
    item.transparent = item.transparent || item.shadowCatcher;
    item.castsShadow = renderer.CastsShadow() && !item.transparent;
    item.shininess = material.Shininess();
    item.outline = renderer.OutlineWidth();
    item.color = renderer.MainColor();
    const bool emissive =
        block.Keyword(EmissionKeyword)
            .value_or(material.IsKeywordEnabled(EmissionKeyword) || globals.Keyword(EmissionKeyword).value_or(false));
    // The renderer's block, then the material's own value, then the global one, then the authored one.
    item.emission = Color::Black;
    if (emissive) {
        std::optional<Color> emission = block.GetColor(EmissionName);
        emission = emission ? emission : material.Properties().GetColor(EmissionName);
        emission = emission ? emission : globals.GetColor(EmissionName);
        item.emission = emission.value_or(material.EmissionColor());
    }
    return item;
}

namespace {

/// Whether a part can draw through a skin at all: opaque, lit and without overrides of its own.
bool Skinnable(const MeshRenderer& renderer, const Color& color, bool transparent, bool unlit) {
    return !transparent && !unlit && color.a >= 1 && !renderer.HasPropertyBlock();
}

}  // namespace

void Renderer::BuildSkin(SkinnedModel& skin, const std::vector<MeshRenderer*>& renderers) {
    skin.Clear();
    std::vector<SkinnedModel::Part>& parts = skin.Parts();
    std::vector<SkinnedModel::Group>& groups = skin.Groups();
    // The group still taking parts for each material.
    std::unordered_map<const Material*, int> open;
    for (MeshRenderer* renderer : renderers) {
        SkinnedModel::Part& part = parts.emplace_back();
        part.renderer = renderer;
        part.meshId = renderer->Mesh().id;
        const DrawItem item = ItemFor(*renderer);
        if (renderer->Mesh().data.indices.empty() || !Skinnable(*renderer, item.color, item.transparent, item.unlit)) {
            continue;
        }
        part.material = &renderer->DrawnMaterial();
        part.color = item.color;
        part.emission = item.emission;
        part.outline = item.outline;
        part.castsShadow = item.castsShadow;
        auto found = open.find(part.material);
        if (found == open.end() || groups[static_cast<std::size_t>(found->second)].jointCount == shaders::MaxJoints) {
            groups.emplace_back().id = SkinnedModel::NextId();
            found = open.insert_or_assign(part.material, static_cast<int>(groups.size() - 1)).first;
        }
        SkinnedModel::Group& group = groups[static_cast<std::size_t>(found->second)];
        part.group = found->second;
        part.joint = group.jointCount++;
        group.mesh.Append(renderer->Mesh().data, {static_cast<float>(part.joint), part.castsShadow ? 1.0f : 0.0f},
                          Linear(part.color), Vec4(Linear(part.emission), part.outline));
    }
}

void Renderer::CollectSkins(std::uint32_t cullingMask, std::vector<DrawItem>& items,
                            std::unordered_set<const MeshRenderer*>& claimed) {
    for (SkinnedModel* skin : ActiveComponents<SkinnedModel>()) {
        const std::vector<MeshRenderer*> renderers = skin->GetSceneObject().GetComponentsInChildren<MeshRenderer>(true);
        const std::vector<SkinnedModel::Part>& built = skin->Parts();
        const bool same =
            std::ranges::equal(renderers, built, [](MeshRenderer* renderer, const SkinnedModel::Part& part) {
                return renderer == part.renderer && renderer->Mesh().id == part.meshId;
            });
        if (!same || built.empty()) {
            BuildSkin(*skin, renderers);
        }
        std::vector<SkinnedModel::Group>& groups = skin->Groups();
        std::vector<DrawItem> groupItems(groups.size());
        std::vector<bool> drawn(groups.size(), false);
        for (SkinnedModel::Group& group : groups) {
            group.joints.fill(Squashed());
            group.casters.clear();
        }
        for (const SkinnedModel::Part& part : skin->Parts()) {
            MeshRenderer& renderer = *part.renderer;
            if (part.group < 0 || claimed.contains(&renderer) || !renderer.IsActiveAndEnabled() ||
                (cullingMask & (1u << renderer.GetSceneObject().Layer())) == 0) {
                continue;
            }
            const DrawItem item = ItemFor(renderer);
            // A part changed since the skin was built draws on its own until it looks the same again.
            if (&renderer.DrawnMaterial() != part.material || item.color != part.color ||
                item.emission != part.emission || item.outline != part.outline ||
                item.castsShadow != part.castsShadow ||
                !Skinnable(renderer, item.color, item.transparent, item.unlit)) {
                continue;
            }
            claimed.insert(&renderer);
            const auto index = static_cast<std::size_t>(part.group);
            SkinnedModel::Group& group = groups[index];
            const Mat4 model = renderer.GetTransform().LocalToWorld();
            group.joints[static_cast<std::size_t>(part.joint)] = model;
            const Bounds bounds = WorldBounds(renderer.Mesh().data.GetBounds(), model);
            if (item.castsShadow) {
                group.casters.push_back(bounds);
            }
            DrawItem& groupItem = groupItems[index];
            if (!drawn[index]) {
                groupItem = item;
                groupItem.renderer = nullptr;
                groupItem.skin = &group;
                groupItem.mesh = &Upload(group);
                groupItem.model = skin->GetTransform().LocalToWorld();
                groupItem.bounds = bounds;
                drawn[index] = true;
            } else {
                groupItem.bounds.Encapsulate(bounds);
                groupItem.castsShadow = groupItem.castsShadow || item.castsShadow;
                groupItem.outline = std::max(groupItem.outline, item.outline);
            }
        }
        for (std::size_t index = 0; index < groups.size(); ++index) {
            if (drawn[index]) {
                groupItems[index].order = items.size();
                items.push_back(groupItems[index]);
            }
        }
    }
}

std::vector<Renderer::DrawItem> Renderer::Collect(std::uint32_t cullingMask) {
    for (const std::uint64_t id : SkinnedModel::TakeReleased()) {
        _skinMeshes.erase(id);
    }
    std::vector<DrawItem> items;
    std::unordered_set<const MeshRenderer*> claimed;
    CollectSkins(cullingMask, items, claimed);
    for (MeshRenderer* renderer : ActiveComponents<MeshRenderer>()) {
        if ((cullingMask & (1u << renderer->GetSceneObject().Layer())) == 0 || claimed.contains(renderer)) {
            continue;
        }
        const SharedMesh& mesh = renderer->Mesh();
        if (mesh.data.indices.empty()) {
            continue;
        }
        DrawItem item = ItemFor(*renderer);
        item.order = items.size();
        item.mesh = &Upload(mesh);
        item.model = renderer->GetTransform().LocalToWorld();
        item.bounds = WorldBounds(item.mesh->GetBounds(), item.model);
        items.push_back(item);
    }
    return items;
}

Renderer::FrameLights Renderer::CollectLights() {
    FrameLights lights;
    for (Light* light : ActiveComponents<Light>()) {
        const Vec3 color = Linear(light->GetColor()) * light->Intensity();
        if (light->Kind() == LightKind::Sun) {
            if (!lights.hasSun) {
                lights.hasSun = true;
                lights.sunForward = glm::normalize(light->GetTransform().Forward());
                lights.sunColor = color;
            }
        } else if (lights.pointCount < MaxPointLights) {
            const auto index = static_cast<std::size_t>(lights.pointCount++);
            lights.pointPositions[index] = Vec4(light->GetTransform().Position(), std::max(light->Range(), 1e-3f));
            lights.pointColors[index] = color;
        }
    }
    return lights;
}

Mat4 Renderer::DrawShadows(const std::vector<DrawItem>& items, const FrameLights& lights,
                           const Mat4& cameraViewProjection) {
    std::vector<Bounds> casters;
    for (const DrawItem& item : items) {
        if (item.castsShadow && item.skin != nullptr) {
            casters.insert(casters.end(), item.skin->casters.begin(), item.skin->casters.end());
        } else if (item.castsShadow) {
            casters.push_back(item.bounds);
        }
    }
    const Mat4 viewProjection = FitShadowFrustum(casters, lights.sunForward, cameraViewProjection);

    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFramebuffer);
    glViewport(0, 0, ShadowMapSize, ShadowMapSize);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    _skinnedShadow->Use();
    _skinnedShadow->Set("uViewProjection", viewProjection);
    _shadow->Use();
    _shadow->Set("uViewProjection", viewProjection);
    const GlProgram* current = _shadow.get();
    for (const DrawItem& item : items) {
        if (!item.castsShadow) {
            continue;
        }
        ProgramFor(item, *_shadow, *_skinnedShadow, current);
        item.mesh->Draw();
        _stats.drawCalls++;
        _stats.triangles += item.mesh->TriangleCount();
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    // Depth from -1..1 and places from -1..1 to the map's 0..1 is done in the shader.
    return viewProjection;
}

void Renderer::Render(Camera& camera) {
    RenderTarget& target = camera.TargetTexture() ? *camera.TargetTexture() : *_pictureTarget;
    _drewMainTarget = _drewMainTarget || &target == _pictureTarget;
    const glm::ivec2 size = target.Size();
    const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
    std::vector<DrawItem> items = Collect(camera.CullingMask());
    const FrameLights lights = CollectLights();
    FinishPhase(_stats.collectMs);

    const bool shadows = _quality == RenderQuality::High && lights.hasSun &&
                         std::ranges::any_of(items, [](const DrawItem& item) { return item.castsShadow; });
    const Mat4 shadowMatrix = shadows ? DrawShadows(items, lights, camera.ViewProjection(aspect)) : Mat4{1};
    FinishPhase(_stats.shadowMs);
    // What lies off screen may still cast a shadow into view, but draws nothing itself.
    const Mat4 viewProjection = camera.ViewProjection(aspect);
    std::erase_if(items, [&](const DrawItem& item) {
        return OutsideView(item.bounds, viewProjection, WorldBend::Origin(), WorldBend::Strength());
    });

    target.Bind();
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

void Renderer::DrawBlobs(std::uint32_t cullingMask, const Mat4& viewProjection) {
    if (_quality != RenderQuality::Low) {
        return;
    }
    _blob->Use();
    WorldBend::Apply(*_blob);
    _blob->Set("uViewProjection", viewProjection);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    for (BlobShadow* blob : ActiveComponents<BlobShadow>()) {
        if ((cullingMask & (1u << blob->GetSceneObject().Layer())) == 0) {
            continue;
        }
        const Vec3 position = blob->GetTransform().Position();
        const Mat4 model = glm::scale(glm::translate(Mat4{1}, {position.x, blob->Height(), position.z}),
                                      Vec3{blob->Radius() * 2, 1, blob->Radius() * 2});
        _blob->Set("uModel", model);
        _blob->Set("uColor", BlobColor.WithAlpha(blob->Opacity()).ToVec4());
        _blobQuad->Draw();
        _stats.drawCalls++;
        _stats.triangles += _blobQuad->TriangleCount();
    }
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void Renderer::DrawSurfaces(std::vector<DrawItem>& items, const Camera& camera, float aspect, const FrameLights& lights,
                            const Mat4& shadowMatrix, bool shadows) {
    const Mat4 view = camera.ViewMatrix();
    const Mat4 viewProjection = camera.ProjectionMatrix(aspect) * view;
    const Vec3 eye = camera.GetTransform().Position();
    for (DrawItem& item : items) {
        item.distance = glm::length(Vec3(item.model[3]) - eye);
    }
    // Opaque by queue, front to back within it; blended by queue, back to front.
    std::ranges::sort(items, [](const DrawItem& a, const DrawItem& b) {
        if (a.transparent != b.transparent) {
            return !a.transparent;
        }
        if (a.queue != b.queue) {
            return a.queue < b.queue;
        }
        if (a.distance != b.distance) {
            return a.transparent ? a.distance > b.distance : a.distance < b.distance;
        }
        return a.order < b.order;
    });

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Space is left-handed, so a face that is counter-clockwise about its outward normal shows clockwise.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);

    for (GlProgram* program : {_skinnedSurface.get(), _surface.get()}) {
        program->Use();
        WorldBend::Apply(*program);
        program->Set("uViewProjection", viewProjection);
        program->Set("uView", view);
        program->Set("uCameraPosition", eye);
        program->Set("uSunDirection", -lights.sunForward);
        program->Set("uSunColor", lights.hasSun ? lights.sunColor : Vec3{0});
        program->Set("uSkyColor", Linear(_ambient.sky) * _ambient.intensity);
        program->Set("uGroundColor", Linear(_ambient.ground) * _ambient.intensity);
        program->Set("uRimColor", Linear(_ambient.rim));
        program->Set("uRimStrength", _ambient.rimStrength);
        program->Set("uPointCount", lights.pointCount);
        glUniform4fv(program->Location("uPointPositions"), MaxPointLights, glm::value_ptr(lights.pointPositions[0]));
        glUniform3fv(program->Location("uPointColors"), MaxPointLights, glm::value_ptr(lights.pointColors[0]));
        program->Set("uShadowOn", shadows ? 1.0f : 0.0f);
        program->Set("uShadowTexel", 1.0f / static_cast<float>(ShadowMapSize));
        program->Set("uShadowMatrix", shadowMatrix);
        program->Set("uShadowMap", 0);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _shadowTexture);
    const GlProgram* current = _surface.get();

    bool blending = false;
    bool outlinesDone = false;
    for (const DrawItem& item : items) {
        if (item.transparent && !outlinesDone) {
            // Ink goes on before anything blended is laid over it.
            FinishPhase(_stats.surfaceMs);
            DrawOutlines(items, viewProjection);
            DrawBlobs(camera.CullingMask(), viewProjection);
            FinishPhase(_stats.outlineMs);
            outlinesDone = true;
            _surface->Use();
            current = _surface.get();
        }
        if (item.transparent && !blending) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            blending = true;
        }
        GlProgram& program = ProgramFor(item, *_surface, *_skinnedSurface, current);
        if (item.skin != nullptr) {
            program.Set("uAlpha", 1.0f);
        } else {
            program.Set("uNormalMatrix", glm::transpose(glm::inverse(glm::mat3(item.model))));
            program.Set("uAlbedo", Linear(item.color));
            program.Set("uAlpha", item.color.a);
            program.Set("uEmission", Linear(item.emission));
        }
        program.Set("uUnit", item.unit ? 1.0f : 0.0f);
        program.Set("uUnlit", item.unlit ? 1.0f : 0.0f);
        program.Set("uShadowCatcher", item.shadowCatcher ? 1.0f : 0.0f);
        program.Set("uShininess", item.shininess);
        program.Set("uSpecular", item.unit ? UnitSpecular : PropSpecular);
        item.mesh->Draw();
        _stats.drawCalls++;
        _stats.triangles += item.mesh->TriangleCount();
    }
    if (!outlinesDone) {
        FinishPhase(_stats.surfaceMs);
        DrawOutlines(items, viewProjection);
        DrawBlobs(camera.CullingMask(), viewProjection);
        FinishPhase(_stats.outlineMs);
    }
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    FinishPhase(_stats.surfaceMs);
}

void Renderer::DrawOutlines(const std::vector<DrawItem>& items, const Mat4& viewProjection) {
    for (GlProgram* program : {_skinnedOutline.get(), _outline.get()}) {
        program->Use();
        WorldBend::Apply(*program);
        program->Set("uViewProjection", viewProjection);
        program->Set("uColor", Ink.ToVec4());
    }
    const GlProgram* current = _outline.get();
    glCullFace(GL_FRONT);
    for (const DrawItem& item : items) {
        if (item.outline <= 0 || item.transparent) {
            continue;
        }
        GlProgram& program = ProgramFor(item, *_outline, *_skinnedOutline, current);
        if (item.skin == nullptr) {
            program.Set("uOutlineWidth", item.outline);
        }
        item.mesh->Draw();
        _stats.drawCalls++;
        _stats.triangles += item.mesh->TriangleCount();
    }
    glCullFace(GL_BACK);
}

GlProgram& Renderer::ProgramFor(const DrawItem& item, GlProgram& plain, GlProgram& skinned, const GlProgram*& current) {
    GlProgram& program = item.skin != nullptr ? skinned : plain;
    if (&program != current) {
        program.Use();
        current = &program;
    }
    if (item.skin != nullptr) {
        SetJoints(program, *item.skin);
    } else {
        program.Set("uModel", item.model);
    }
    return program;
}

void Renderer::SetJoints(GlProgram& program, const SkinnedModel::Group& skin) {
    glUniformMatrix4fv(program.Location("uJoints"), skin.jointCount, GL_FALSE, glm::value_ptr(skin.joints[0]));
}

}  // namespace rotfang
