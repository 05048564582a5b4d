#pragma once

#include "engine/core/math.hpp"
#include "engine/ui/draw_list.hpp"

#include <array>
#include <memory>
#include <unordered_map>

namespace rotfang {

class GlProgram;
class RenderTarget;
class TextureCache;

/// Draws the interface's draw list into a render target: the cache's pictures as GL textures (uploaded
/// again when their version changes, only the changed rows where the cache can tell them, freed when they
/// go), quads in list order with premultiplied alpha blending, screen runs clipped by scissor and world runs
/// through the scene camera.
class InterfacePass {
public:
    InterfacePass();
    ~InterfacePass();
    InterfacePass(const InterfacePass&) = delete;
    InterfacePass& operator=(const InterfacePass&) = delete;

    /// Brings the GL textures in line with the cache: new and changed pictures are uploaded, removed ones freed.
    void Sync(const TextureCache& textures);

    /// Draws the list over what the target holds. `screenPixels` is the screen the list was laid out for, and
    /// is stretched over the whole target; `worldViewProjection` carries world canvases, which are skipped
    /// without one. The textures are brought in line first unless `sync` is false (they were when the list
    /// was laid out). Returns the number of draw calls.
    int Draw(const UiDrawList& list, const TextureCache& textures, RenderTarget& target, Vec2 screenPixels,
             const Mat4* worldViewProjection, bool sync = true);

    /// Has the next draw first draw, with quads of no size, a picture of each kind of shape (each side a power
    /// of two or not) over the picture and in the world, so that the software renderer builds its code for each
    /// then, under a loading cover, rather than at the first picture of that shape in play.
    void WarmNextDraw() { _warmPending = true; }

    /// GL textures held, for tests.
    size_t TextureCount() const { return _textures.size(); }

private:
    struct Uploaded {
        unsigned texture = 0;
        std::uint64_t version = 0;
        glm::ivec2 size{0};
    };
    void Upload(TextureId id, const TextureCache& textures, Uploaded& uploaded);
    void Free(Uploaded& uploaded);
    void Warm();

    std::unique_ptr<GlProgram> _program;
    unsigned _vertexArray = 0;
    unsigned _vertexBuffer = 0;
    unsigned _indexBuffer = 0;
    size_t _indexQuads = 0;
    const TextureCache* _cache = nullptr;
    std::unordered_map<TextureId, Uploaded> _textures;
    bool _warmPending = false;
    /// One small picture for each shape the warm-up draws.
    std::array<unsigned, 4> _warmTextures{};
};

}  // namespace rotfang
