#pragma once

#include "engine/render/particle_system.hpp"
#include "engine/render/render_pass.hpp"

#include <map>
#include <memory>
#include <span>
#include <vector>

namespace rotfang {

class GlProgram;
struct Picture;

/// Draws what the scene's effects components hold, for every camera: floor sprites over the floor first,
/// then particle systems, lines and trails, farthest first, each in one batch. Particles are sprites
/// facing the camera; lines and trails are bands turned towards it. Shapes are drawn by the shader, so
/// no picture is needed but a floor sprite's own.
class EffectsPass : public RenderPass {
public:
    /// One corner of a drawn triangle. `kind` picks the shape the shader draws; `params` shape it.
    struct Vertex {
        Vec3 position{0};
        glm::vec2 uv{0};
        Vec4 color{1};
        Vec3 shape{0};
    };

    EffectsPass();
    ~EffectsPass() override;
    EffectsPass(const EffectsPass&) = delete;
    EffectsPass& operator=(const EffectsPass&) = delete;

    void Draw(const RenderPassContext& context) override;
    /// Draws into the bound target one triangle of no size with each blending, over the floor and not, so
    /// that the software renderer builds its code for the pass then (under a cover), not at the first
    /// effect a scene shows.
    void Warm();

private:
    struct Batch {
        std::size_t first = 0;
        std::size_t count = 0;
        float distance = 0;
        bool additive = false;
        unsigned texture = 0;
        std::size_t order = 0;
    };

    void CollectFloorSprites(const RenderPassContext& context);
    void CollectParticles(const RenderPassContext& context);
    void CollectLines(const RenderPassContext& context);
    void CollectTrails(const RenderPassContext& context);
    void EndBatch(Vec3 place, bool additive, const RenderPassContext& context, std::vector<Batch>& into,
                  unsigned texture = 0);
    void Ribbon(std::span<const Vec3> points, std::span<const float> widths, std::span<const Color> colors,
                const RenderPassContext& context);
    unsigned TextureFor(const std::shared_ptr<const Picture>& picture);
    void Upload();
    void DrawBatches(const std::vector<Batch>& batches, RenderStats& stats);
    /// The program and the state every draw of the pass shares: depth tested but not written, blended, both
    /// sides drawn, the floor's offset set (switched on by the caller); `EndDrawing` puts it back.
    void BeginDrawing(const Mat4& viewProjection);
    void EndDrawing();

    std::unique_ptr<GlProgram> _program;
    unsigned _vertexArray = 0;
    unsigned _vertexBuffer = 0;
    std::size_t _bufferCapacity = 0;
    std::vector<Vertex> _vertices;
    std::size_t _batchStart = 0;
    std::vector<Batch> _floor;
    std::vector<Batch> _blended;
    std::map<std::shared_ptr<const Picture>, unsigned> _textures;
    /// Scratch lists reused from frame to frame.
    std::vector<Vec3> _points;
    std::vector<float> _widths;
    std::vector<Color> _colors;
};

}  // namespace rotfang
