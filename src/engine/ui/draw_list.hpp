#pragma once

#include "engine/core/math.hpp"

#include <cstdint>
#include <vector>

namespace rotfang {

/// Identifies a picture in the `TextureCache`; 0 is plain white, for untextured quads.
using TextureId = std::uint32_t;

struct UiVertex {
    Vec2 position{0};
    Vec2 uv{0};
    Vec4 color{1};  ///< Straight alpha, multiplied with the texture.
};

/// Where a run of quads is drawn: in screen pixels from the lower left, or in a world-space canvas's own units,
/// which `canvasToWorld` carries into the world.
enum class UiSpace : std::uint8_t { Screen, World };

/// A run of quads that share one texture and one clip rectangle, drawn in list order.
struct UiDrawCommand {
    TextureId texture = 0;
    UiSpace space = UiSpace::Screen;
    Mat4 canvasToWorld{1};
    /// In the same units as the vertices; a command without clipping has `clipped` false.
    Rect clip;
    bool clipped = false;
    std::uint32_t firstQuad = 0;
    std::uint32_t quadCount = 0;
};

/// What the interface draws in one frame: quads of four vertices (lower left, upper left, upper right, lower
/// right; a triangle repeats its last corner), in canvas order and back to front within a canvas.
class UiDrawList {
public:
    void Clear();
    /// Starts a new command when the texture, clip or space differs from the last one.
    void Quad(TextureId texture, const UiVertex (&corners)[4]);
    void SetClip(std::optional<Rect> clip);
    void SetSpace(UiSpace space, const Mat4& canvasToWorld);

    const std::vector<UiVertex>& Vertices() const { return _vertices; }
    const std::vector<UiDrawCommand>& Commands() const { return _commands; }
    size_t QuadCount() const { return _vertices.size() / 4; }

private:
    std::vector<UiVertex> _vertices;
    std::vector<UiDrawCommand> _commands;
    std::optional<Rect> _clip;
    UiSpace _space = UiSpace::Screen;
    Mat4 _canvasToWorld{1};
    bool _stateChanged = true;
};

}  // namespace rotfang
