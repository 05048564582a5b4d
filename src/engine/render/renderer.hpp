#pragma once

#include "engine/core/math.hpp"
#include "engine/render/render_pass.hpp"
#include "engine/render/render_target.hpp"
#include "engine/render/shaders.hpp"
#include "engine/render/skinned_model.hpp"
#include "engine/scene/application.hpp"

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>

namespace rotfang {

class Camera;
class EffectsPass;
class GlProgram;
class GpuMesh;
class InterfacePass;
class Light;
class MeshRenderer;
class OffscreenContext;
class PostChain;
class Window;
class SceneObject;
struct SharedMesh;

/// High draws a shadow map from the sun; low leaves shadows to the blobs under units.
enum class RenderQuality { Low, High };

/// The light that comes from everywhere: the sky's and the ground's, and the rim on the far edges.
struct AmbientLighting {
    Color sky = Color::FromHex("#B4C4FF").value_or(Color::White);
    Color ground = Color::FromHex("#8A70A8").value_or(Color::White);
    float intensity = 0.46f;
    Color rim = Color::FromHex("#A0E1FF").value_or(Color::White);
    float rimStrength = 0.55f;
};

struct RendererOptions {
    /// The game's picture in pixels when there is no window; with one, its drawable rectangle.
    glm::ivec2 resolution{540, 960};
    /// Samples per pixel of the scene at high quality (1: no multisampling); low quality draws one.
    int samples = 1;
    RenderQuality quality = RenderQuality::High;
    /// The window to show the picture on, with its context current; null to draw offscreen.
    Window* window = nullptr;
    /// Finishes each frame in the next one: a frame hands its scene to the rasteriser's threads and returns,
    /// and the next frame, once it has stepped and set up its shadow map, settles that scene's samples,
    /// draws the interface over it and shows it. The rasteriser draws the scene while the game steps and
    /// collects the next frame, where otherwise the game's thread waited for it, and every picture reaches
    /// the window a frame later. `Finish` and `MainTarget` finish the frame still open.
    bool overlapFrames = false;
};

/// What the last frame drew.
struct RenderStats {
    int drawCalls = 0;
    std::size_t triangles = 0;
    /// The corners of the scene's meshes run through a vertex shader, draw by draw.
    std::size_t vertices = 0;
    /// Milliseconds of each phase, waited for one by one; only while phase timing is on.
    double collectMs = 0;
    double shadowMs = 0;
    double surfaceMs = 0;
    double outlineMs = 0;
    double postMs = 0;
    /// Milliseconds the game's thread spent finding what to draw, without waiting for the drawing.
    double gatherMs = 0;
    /// Milliseconds the game's thread spent ending a frame whose scene was drawn: waiting for the scene,
    /// settling its samples, laying the interface over it and, in the window, copying it there and showing it.
    /// With overlapping frames that is the frame before, ended in this one's drawing.
    double frameEndMs = 0;
};

/// Draws every camera of the loaded scenes, lowest depth first, into its render target or into the
/// game's picture, lays the post effects over that picture, and shows it in the window's rectangle. Without a window it
/// makes an offscreen context, so that tests, pictures and benchmarks draw the same as the game.
class Renderer : public EngineSystem {
public:
    explicit Renderer(RendererOptions options = {});
    ~Renderer() override;

    /// The running application's renderer, or null.
    static Renderer* Current();

    void Draw() override;

    /// Draws one camera now.
    void Render(Camera& camera);

    /// Finishes the frame left open (see `RendererOptions::overlapFrames`) and waits until the graphics card
    /// has drawn everything asked of it, for timing.
    void Finish();
    /// Puts the frame just drawn on the window. With overlapping frames the next frame's drawing puts it
    /// there, so this does nothing; nor does it without a window.
    void Present();
    bool OverlapsFrames() const { return _overlapFrames; }
    /// The pictures put on the window so far.
    int FramesShown() const { return _framesShown; }

    /// The game's picture, as shown: after the post effects, never multisampled; the frame left open is
    /// finished first.
    RenderTarget& MainTarget() {
        FinishOpenFrame();
        return *_mainTarget;
    }
    /// Copies the game's picture into a surface of any shape, centred at the largest size that fits,
    /// with ink bars on the other sides; the window gets it so each frame.
    void ShowOn(unsigned framebuffer, glm::ivec2 surfaceSize);
    /// Waits for each phase of drawing to end and times it, into the stats (slower; for measuring).
    void SetPhaseTiming(bool timing) { _timePhases = timing; }
    /// While off, frames go undrawn: a scripted run that keeps only some pictures plays faster between them.
    void SetDrawing(bool drawing) { _drawing = drawing; }
    void SetResolution(glm::ivec2 resolution);
    void SetQuality(RenderQuality quality) { _quality = quality; }
    AmbientLighting& Ambient() { return _ambient; }
    const RenderStats& LastStats() const { return _stats; }
    /// Hands every mesh that the object and its children draw, shown or hidden, to the graphics card now,
    /// so that the first frame that draws a copy of it does not wait on the upload, and warms the programs
    /// (`WarmPrograms`). Gives the meshes handed.
    int Prepare(const SceneObject& object);
    /// Has the next frame draw once with every surface program, opaque and blended, into the scene's own
    /// picture (triangles of no size, so nothing shows), so that the software renderer builds its code for
    /// each then, under a loading cover, rather than in the frame that first needs it; that frame also
    /// draws the scene through the post effects' pass that reads it (`PostChain::Warm`). Once for each
    /// number of samples.
    void WarmPrograms();
    /// The meshes held on the graphics card; those of meshes no renderer holds any more are freed each frame.
    std::size_t UploadedMeshes() const { return _meshes.size() + _skinMeshes.size(); }
    /// Adds drawing that runs in every camera after its surfaces, in the order added. The renderer starts
    /// with the effects pass (particles, lines, trails, floor sprites).
    RenderPass& AddPass(std::unique_ptr<RenderPass> pass);
    EffectsPass& Effects() { return *_effects; }

private:
    struct DrawItem;
    struct FrameLights;
    class Claims;
    class WorldMatrices;

    const GpuMesh& Upload(const SharedMesh& mesh);
    const GpuMesh& Upload(const SkinnedModel::Group& group);
    /// How a renderer draws on its own: its material's state and its colours.
    DrawItem ItemFor(MeshRenderer& renderer);
    void BuildSkin(SkinnedModel& skin, const std::vector<MeshRenderer*>& renderers);
    /// Gives each part of a skin the solid siblings that hide some of its triangles.
    static void FindCovers(std::vector<SkinnedModel::Part>& parts);
    /// Whether a part drawn as the item is drawn can share a group of a skin with it: one draw sets the same
    /// queue, finish and lighting for all of a group.
    static bool SameGroup(const SkinnedModel::Part& part, const DrawItem& item);
    /// One item for each group of each skinned model, with this frame's joints; the parts drawn so are
    /// claimed, and left out of drawing on their own.
    void CollectSkins(std::uint32_t cullingMask, std::vector<DrawItem>& items, Claims& claimed);
    /// One skin's items; false, with nothing added, when a part drawn through it has lost the cover that
    /// hid some of its triangles.
    bool CollectSkin(SkinnedModel& skin, std::uint32_t cullingMask, std::vector<DrawItem>& items, Claims& claimed);
    /// Whether each part drawn this frame (with its matrix in `models`) still has its covers drawn around it
    /// as when the skin was built.
    static bool CoversHold(const std::vector<SkinnedModel::Part>& parts,
                           const std::vector<std::optional<Mat4>>& models);
    /// Switches to the item's program (skinned or plain) unless it is current, and gives it the item's
    /// joints or model matrix; the pass then sets its own values on the returned program.
    /// The surface program an item draws with: unlit, a shadow catcher, or lit with or without the sun's
    /// shadow map and the lamps.
    static shaders::SurfaceKind SurfaceKindOf(const DrawItem& item, bool shadowed, bool lamps);
    static GlProgram& ProgramFor(const DrawItem& item, GlProgram& plain, GlProgram& skinned, const GlProgram*& current);
    static void SetJoints(GlProgram& program, const SkinnedModel::Group& skin);
    /// Gives the surface program the colours and glows that differ from those a skin was built with.
    static void SetJointLooks(GlProgram& program, const SkinnedModel::Group& skin);
    /// Gives the surface program the point lights whose bits are set, packed first.
    static void SetPointLights(GlProgram& program, const FrameLights& lights, unsigned reaching);
    /// Fills `items` with what the camera's layers draw this frame.
    void Collect(std::uint32_t cullingMask, std::vector<DrawItem>& items);
    /// The sun, and the point lights that reach the camera's view: when there are more than a frame lights,
    /// those that reach farthest.
    FrameLights CollectLights(const Mat4& viewProjection);
    Mat4 DrawShadows(const std::vector<DrawItem>& items, const FrameLights& lights, const Mat4& cameraViewProjection);
    /// Works out each item's program and lamps and puts the items in the order they are drawn.
    void OrderSurfaces(std::vector<DrawItem>& items, const Camera& camera, const FrameLights& lights,
                       const Mat4& shadowMatrix, bool shadows);
    /// Draws the ordered items' surfaces, then their ink before anything blended.
    void DrawSurfaces(const std::vector<DrawItem>& items, const Camera& camera, float aspect, const FrameLights& lights,
                      const Mat4& shadowMatrix, bool shadows);
    void DrawOutlines(const std::vector<DrawItem>& items, const Mat4& viewProjection);
    /// Draws the pending warm-up of the surface programs in the scene's state (see `WarmPrograms`).
    void WarmSurfaces();
    void DrawBlobs(std::uint32_t cullingMask, const Mat4& viewProjection);
    /// Counts a draw of the scene's surfaces or ink, and hands what has been set up so far on to the rasteriser
    /// once enough corners have been (see `HandOnEvery`).
    void CountBinned(std::size_t vertices);
    void FinishPhase(double& milliseconds);
    /// What the end of a frame needs, once its scene is drawn: kept to the next frame when frames overlap.
    struct FrameEnd;
    /// The end of the frame whose scene was drawn: its post effects, its interface and the window.
    void CloseFrame(FrameEnd& end);
    /// Ends the frame left open, if there is one.
    void FinishOpenFrame();
    /// Draws the interface over the game's picture, after the scene and its effects; onto the night sky when
    /// no camera drew the picture.
    void DrawInterface(FrameEnd& end);

    Window* _window;
    bool _overlapFrames;
    int _framesShown = 0;
    std::unique_ptr<FrameEnd> _frameEnd;
    std::unique_ptr<OffscreenContext> _offscreen;
    std::unique_ptr<RenderTarget> _mainTarget;
    /// Where cameras draw the game's picture when it is multisampled or has post effects.
    std::unique_ptr<RenderTarget> _sceneTarget;
    RenderTarget* _pictureTarget = nullptr;
    std::unique_ptr<PostChain> _post;
    int _samples;
    /// The surface's programs by `shaders::SurfaceKind`, for single parts and for skins.
    std::array<std::unique_ptr<GlProgram>, shaders::SurfaceKinds> _surfaces;
    std::array<std::unique_ptr<GlProgram>, shaders::SurfaceKinds> _skinnedSurfaces;
    std::unique_ptr<GlProgram> _outline;
    std::unique_ptr<GlProgram> _shadow;
    std::unique_ptr<GlProgram> _skinnedOutline;
    std::unique_ptr<GlProgram> _skinnedShadow;
    std::unique_ptr<GlProgram> _blob;
    std::unique_ptr<GpuMesh> _blobQuad;
    std::unique_ptr<InterfacePass> _interface;
    unsigned _shadowFramebuffer = 0;
    unsigned _shadowTexture = 0;
    RenderQuality _quality;
    AmbientLighting _ambient;
    RenderStats _stats;
    std::unordered_map<std::uint64_t, std::unique_ptr<GpuMesh>> _meshes;
    std::unordered_map<std::uint64_t, std::unique_ptr<GpuMesh>> _skinMeshes;
    bool _drewMainTarget = false;
    /// The samples a pixel that the programs have been warmed for, and whether the next frame warms them.
    std::vector<int> _warmedSamples;
    bool _warmPending = false;
    bool _warmPostPending = false;
    std::unique_ptr<GpuMesh> _warmSkin;
    std::vector<std::unique_ptr<RenderPass>> _passes;
    EffectsPass* _effects = nullptr;
    bool _timePhases = false;
    bool _drawing = true;
    std::chrono::steady_clock::time_point _phaseStart;
    /// Kept from frame to frame, so that collecting and drawing allocate nothing once they have grown.
    std::vector<DrawItem> _items;
    std::unique_ptr<Claims> _claimed;
    std::unique_ptr<WorldMatrices> _worlds;
    std::vector<MeshRenderer*> _skinParts;
    std::vector<DrawItem> _groupItems;
    std::vector<char> _groupDrawn;
    std::vector<const MeshRenderer*> _claiming;
    std::vector<std::optional<Mat4>> _partModels;
    std::vector<Bounds> _casters;
    std::vector<Camera*> _cameras;
    std::vector<Light*> _lamps;
    /// The corners of the scene set up since it was last handed on to the rasteriser.
    std::size_t _binnedSinceHandOn = 0;
};

}  // namespace rotfang
