#pragma once

#include "engine/core/math.hpp"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace rotfang {

/// Pixels in the memory of the program: 8-bit RGBA rows from the top.
struct Picture {
    glm::ivec2 size{0};
    std::vector<std::uint8_t> rgba;

    /// The pixel at a column and row from the top left.
    Color At(int x, int y) const;
    /// Writes a PNG; false (with the reason logged) when the file cannot be written.
    bool SavePng(const std::filesystem::path& path) const;
    /// Reads a PNG (or any picture SDL_image reads); empty when it cannot.
    static Picture LoadPng(const std::filesystem::path& path);
};

/// A framebuffer to draw into: colour and depth, optionally multisampled (drawn into a multisampled
/// buffer and resolved into a plain one for reading and showing).
class RenderTarget {
public:
    RenderTarget(glm::ivec2 size, int samples = 1);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    glm::ivec2 Size() const { return _size; }
    int Samples() const { return _samples; }
    /// Changes the size, dropping what was drawn.
    void Resize(glm::ivec2 size);

    /// Makes it the target of drawing, over its whole size.
    void Bind() const;
    /// Settles what was drawn into the readable buffer (a no-op without multisampling).
    void Resolve() const;
    /// What was drawn, resolved and read back.
    Picture Read() const;
    /// The buffer drawn into: the multisampled one, or the readable one when there is no multisampling.
    unsigned DrawFramebuffer() const { return _drawFramebuffer; }
    /// The resolved buffer, for copying to a window.
    unsigned ReadFramebuffer() const { return _resolveFramebuffer; }
    unsigned ColorTexture() const { return _colorTexture; }

private:
    void Create();
    void Release();

    glm::ivec2 _size;
    int _samples;
    unsigned _drawFramebuffer = 0;
    unsigned _resolveFramebuffer = 0;
    unsigned _colorTexture = 0;
    unsigned _colorBuffer = 0;
    unsigned _depthBuffer = 0;
};

}  // namespace rotfang
