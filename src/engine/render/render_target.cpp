/*
 * Moves pixels between PNG files, program memory and OpenGL framebuffers. A `RenderTarget` is
 * drawn into after `Bind`, settled by `Resolve` into a texture that shaders can sample, and
 * brought into a `Picture` by `Read`. With one sample the drawn and the readable framebuffer are
 * the same object, and comparing their ids is how the other methods tell the two cases apart.
 * `Create`, `Resolve` and `Read` may leave framebuffer 0 bound, so `Bind` comes after them and
 * right before drawing.
 */
#include "engine/render/render_target.hpp"

#include "engine/core/frame_events.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/window.hpp"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <SDL_image.h>

#include <memory>

namespace rotfang {

namespace {

constexpr float ByteScale = 255.0f;

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePointer = std::unique_ptr<SDL_Surface, SurfaceFree>;

}  // namespace

Color Picture::At(int x, int y) const {
    // Four bytes a pixel, row after row: in a picture 4 wide, column 1 of row 2 starts at (2 * 4 +
    // 1) * 4 = 36. The column and row must lie inside `size`, as nothing checks them here.
    const auto index =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(size.x) + static_cast<std::size_t>(x)) * 4;
    const auto channel = [&](std::size_t at) { return static_cast<float>(rgba[at]) / ByteScale; };
    return {channel(index), channel(index + 1), channel(index + 2), channel(index + 3)};
}

bool Picture::SavePng(const std::filesystem::path& path) const {
    // SDL wants a writable pointer, though it only reads the pixels.
    std::vector<std::uint8_t> pixels = rgba;
    // The surface borrows these pixels instead of copying them, so `pixels` is declared first and
    // outlives it.
    SurfacePointer surface(
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), size.x, size.y, 32, size.x * 4, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        Log::Error("Could not make a picture of {}x{}: {}", size.x, size.y, SDL_GetError());
        return false;
    }
    if (IMG_SavePNG(surface.get(), path.string().c_str()) != 0) {
        Log::Error("Could not write the picture {}: {}", path.string(), IMG_GetError());
        return false;
    }
    return true;
}

Picture Picture::LoadPng(const std::filesystem::path& path) {
    SurfacePointer loaded(IMG_Load(path.string().c_str()));
    if (!loaded) {
        return {};
    }
    // Files come in many pixel layouts; this brings them to the four bytes, red first, that `rgba`
    // holds.
    SurfacePointer converted(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!converted) {
        return {};
    }
    Picture picture;
    picture.size = {converted->w, converted->h};
    picture.rgba.resize(static_cast<std::size_t>(converted->w) * static_cast<std::size_t>(converted->h) * 4);
    const auto* source = static_cast<const std::uint8_t*>(converted->pixels);
    // Copied row by row because a surface's `pitch` may be longer than its width times 4, while
    // `rgba` has no padding.
    for (int row = 0; row < converted->h; ++row) {
        std::copy_n(source + static_cast<std::ptrdiff_t>(row) * converted->pitch, converted->w * 4,
                    picture.rgba.begin() + static_cast<std::ptrdiff_t>(row) * converted->w * 4);
    }
    return picture;
}

RenderTarget::RenderTarget(glm::ivec2 size, int samples) : _size(glm::max(size, glm::ivec2{1})), _samples(samples) {
    Create();
}

RenderTarget::~RenderTarget() {
    Release();
}

void RenderTarget::Resize(glm::ivec2 size) {
    // Limited before the comparison, so asking for 0x0 on a 1x1 target changes nothing. A real
    // change makes new OpenGL objects, and ids fetched earlier from the getters no longer hold.
    size = glm::max(size, glm::ivec2{1});
    if (size == _size) {
        return;
    }
    Release();
    _size = size;
    Create();
}

void RenderTarget::Create() {
    FrameEvents::Note(FrameEvents::Kind::TargetMade, fmt::format("{}x{}x{}", _size.x, _size.y, _samples));
    GLint maxSamples = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Keeps the count within what the driver offers: 8 asked with a maximum of 4 gives 4, and 0
    // gives 1.
    _samples = std::clamp(_samples, 1, std::max(maxSamples, 1));

    glGenTextures(1, &_colorTexture);
    glBindTexture(GL_TEXTURE_2D, _colorTexture);
    // Storage made this way cannot change size, which is why `Resize` builds everything again.
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, _size.x, _size.y);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &_resolveFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _resolveFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _colorTexture, 0);

    glGenRenderbuffers(1, &_depthBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, _depthBuffer);
    // A framebuffer's attachments must agree in sample count, so the depth buffer is multisampled
    // along with the colour buffer and belongs to the framebuffer drawn into. The readable one
    // then has colour alone.
    if (_samples > 1) {
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, GL_DEPTH_COMPONENT24, _size.x, _size.y);
        glGenRenderbuffers(1, &_colorBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, _colorBuffer);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, GL_RGBA8, _size.x, _size.y);
        glGenFramebuffers(1, &_drawFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, _drawFramebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _colorBuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depthBuffer);
    } else {
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, _size.x, _size.y);
        // The readable framebuffer is still bound from above and takes the depth buffer itself.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depthBuffer);
        _drawFramebuffer = _resolveFramebuffer;
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        throw PlatformError(fmt::format("OpenGL ES cannot draw into a picture of {}x{}", _size.x, _size.y));
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderTarget::Release() {
    // With one sample both names hold the same id, which is deleted once, below. Ids of 0, such as
    // an unused `_colorBuffer`, are ignored by OpenGL.
    if (_drawFramebuffer != _resolveFramebuffer) {
        glDeleteFramebuffers(1, &_drawFramebuffer);
    }
    glDeleteFramebuffers(1, &_resolveFramebuffer);
    glDeleteRenderbuffers(1, &_colorBuffer);
    glDeleteRenderbuffers(1, &_depthBuffer);
    glDeleteTextures(1, &_colorTexture);
    _drawFramebuffer = _resolveFramebuffer = _colorBuffer = _depthBuffer = _colorTexture = 0;
}

void RenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, _drawFramebuffer);
    glViewport(0, 0, _size.x, _size.y);
}

void RenderTarget::Resolve() const {
    if (_drawFramebuffer == _resolveFramebuffer) {
        return;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _drawFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _resolveFramebuffer);
    // Colour alone is settled; depth stays in the multisampled buffer.
    glBlitFramebuffer(0, 0, _size.x, _size.y, 0, 0, _size.x, _size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

Picture RenderTarget::Read() const {
    Resolve();
    Picture picture;
    picture.size = _size;
    picture.rgba.resize(static_cast<std::size_t>(_size.x) * static_cast<std::size_t>(_size.y) * 4);
    std::vector<std::uint8_t> bottomUp(picture.rgba.size());
    glBindFramebuffer(GL_FRAMEBUFFER, _resolveFramebuffer);
    // Rows are packed without padding, to fit the buffer's size. An alignment of 8, for instance,
    // would stretch a row of 3 pixels from 12 bytes to 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _size.x, _size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const auto row = static_cast<std::size_t>(_size.x) * 4;
    for (int y = 0; y < _size.y; ++y) {
        // OpenGL returns the bottom row first and `Picture` starts at the top, so rows swap ends:
        // at height 3, row 0 comes from row 2 and row 1 stays.
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(_size.y - 1 - y) * row),
                    row, picture.rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * row));
    }
    return picture;
}

}  // namespace rotfang
