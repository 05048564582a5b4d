#pragma once

#include "engine/core/math.hpp"
#include "engine/render/render_target.hpp"
#include "engine/scene/application.hpp"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace rotfang {

class Camera;
class GlProgram;
class GpuMesh;
class InterfacePass;
class MeshRenderer;
class OffscreenContext;
class Window;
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
    /// Samples per pixel of the game's picture (1: no multisampling).
    int samples = 1;
    RenderQuality quality = RenderQuality::High;
    /// The window to show the picture on, with its context current; null to draw offscreen.
    Window* window = nullptr;
};

/// What the last frame drew.
struct RenderStats {
    int drawCalls = 0;
    std::size_t triangles = 0;
};

/// Draws every camera of the loaded scenes, lowest depth first, into its render target or into the
/// game's picture, which it then shows in the window's rectangle. Without a window it makes an offscreen
/// context, so that tests, pictures and benchmarks draw the same as the game.
class Renderer : public EngineSystem {
public:
    explicit Renderer(RendererOptions options = {});
    ~Renderer() override;

    /// The running application's renderer, or null.
    static Renderer* Current();

    void Draw() override;

    /// Draws one camera now.
    void Render(Camera& camera);

    /// Waits until the graphics card has drawn everything asked of it, for timing.
    void Finish();

    RenderTarget& MainTarget() { return *_mainTarget; }
    void SetResolution(glm::ivec2 resolution);
    RenderQuality Quality() const { return _quality; }
    void SetQuality(RenderQuality quality) { _quality = quality; }
    AmbientLighting& Ambient() { return _ambient; }
    const RenderStats& LastStats() const { return _stats; }

private:
    struct DrawItem;
    struct FrameLights;

    const GpuMesh& Upload(const SharedMesh& mesh);
    std::vector<DrawItem> Collect(std::uint32_t cullingMask);
    FrameLights CollectLights();
    Mat4 DrawShadows(const std::vector<DrawItem>& items, const FrameLights& lights);
    void DrawSurfaces(std::vector<DrawItem>& items, const Camera& camera, float aspect, const FrameLights& lights,
                      const Mat4& shadowMatrix, bool shadows);
    void DrawOutlines(const std::vector<DrawItem>& items, const Mat4& viewProjection);
    void DrawBlobs(std::uint32_t cullingMask, const Mat4& viewProjection);
    void Present();
    /// Draws the interface over the game's picture, after the scene and its effects.
    void DrawInterface(const std::vector<Camera*>& cameras);

    Window* _window;
    std::unique_ptr<OffscreenContext> _offscreen;
    std::unique_ptr<RenderTarget> _mainTarget;
    std::unique_ptr<GlProgram> _surface;
    std::unique_ptr<GlProgram> _outline;
    std::unique_ptr<GlProgram> _shadow;
    std::unique_ptr<GlProgram> _blob;
    std::unique_ptr<GpuMesh> _blobQuad;
    std::unique_ptr<InterfacePass> _interface;
    unsigned _shadowFramebuffer = 0;
    unsigned _shadowTexture = 0;
    RenderQuality _quality;
    AmbientLighting _ambient;
    RenderStats _stats;
    std::unordered_map<std::uint64_t, std::unique_ptr<GpuMesh>> _meshes;
    bool _drewMainTarget = false;
};

}  // namespace rotfang
