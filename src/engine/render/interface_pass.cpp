/*
 * Draws a list of interface quads into a render target, one GL draw for each command that has
 * something to show. Draw first brings the GL textures in line with the texture cache through
 * Sync, which calls Upload for new or changed pictures, then sends the vertices and walks the
 * commands in list order. Screen commands use a pixel projection and the scissor, world commands
 * the camera's matrix, the depth test and clipping in the shader. Colours are premultiplied both
 * in the textures and in the fragment shader, which the blending relies on. Warm runs once, inside
 * the first Draw that has indices to use.
 */
#include "engine/render/interface_pass.hpp"

#include "engine/core/frame_events.hpp"
#include "engine/render/gl_program.hpp"
#include "engine/render/render_target.hpp"
#include "engine/ui/texture_cache.hpp"

#include <GLES3/gl3.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <vector>

namespace rotfang {

namespace {

// vLocal passes the position on before the matrix is applied, so the fragment shader can clip in
// canvas units even on a tilted canvas.
constexpr std::string_view InterfaceVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aPosition;
    gl_Position = uMatrix * vec4(aPosition, 0.0, 1.0);
}
)";

// Textures hold premultiplied texels, so that filtering never bleeds the colour of clear ones into edges.
constexpr std::string_view InterfaceFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
uniform vec4 uClip;
uniform int uClipped;
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
out vec4 fragColor;
void main() {
    if (uClipped != 0 && (vLocal.x < uClip.x || vLocal.y < uClip.y || vLocal.x >= uClip.z || vLocal.y >= uClip.w)) {
        discard;
    }
    fragColor = texture(uTexture, vUv) * vec4(vColor.rgb * vColor.a, vColor.a);
}
)";

/// The first pixel whose centre lies at or past an edge.
int FirstCentre(float edge) {
    // Pixel 10 has its centre at 10.5: an edge at 10.5 gives ceil(10.0) = 10, and one at 10.6
    // gives ceil(10.1) = 11.
    return static_cast<int>(std::ceil(edge - 0.5f));
}

}  // namespace

// The vertex array remembers the index buffer bound while it is bound itself, but not the
// GL_ARRAY_BUFFER binding. That is why Draw binds the vertex buffer again and never the index
// buffer.
InterfacePass::InterfacePass()
    : _program(std::make_unique<GlProgram>("interface", InterfaceVertex, InterfaceFragment)) {
    glGenVertexArrays(1, &_vertexArray);
    glBindVertexArray(_vertexArray);
    glGenBuffers(1, &_vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glGenBuffers(1, &_indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    constexpr auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    FloatAttribute(0, 2, stride, offsetof(UiVertex, position));
    FloatAttribute(1, 2, stride, offsetof(UiVertex, uv));
    FloatAttribute(2, 4, stride, offsetof(UiVertex, color));
    glBindVertexArray(0);
}

InterfacePass::~InterfacePass() {
    for (auto& [id, uploaded] : _textures) {
        Free(uploaded);
    }
    glDeleteTextures(static_cast<GLsizei>(_warmTextures.size()), _warmTextures.data());
    glDeleteBuffers(1, &_vertexBuffer);
    glDeleteBuffers(1, &_indexBuffer);
    glDeleteVertexArrays(1, &_vertexArray);
}

void InterfacePass::Free(Uploaded& uploaded) {
    glDeleteTextures(1, &uploaded.texture);
    uploaded.texture = 0;
}

namespace {

/// Rows of an image with their colours multiplied by their alpha.
std::vector<std::uint8_t> Premultiplied(const CpuImage& image, RowSpan rows) {
    // Offsets are in bytes, four to a pixel: rows 2 and 3 of an image 8 wide run from 64 to 128.
    const auto begin = static_cast<std::size_t>(rows.first) * static_cast<std::size_t>(image.width) * 4;
    const auto end = begin + static_cast<std::size_t>(rows.count) * static_cast<std::size_t>(image.width) * 4;
    std::vector<std::uint8_t> premultiplied(end - begin);
    for (std::size_t i = begin; i < end; i += 4) {
        const unsigned alpha = image.pixels[i + 3];
        for (std::size_t k = 0; k < 3; k++) {
            // Adding 127 before the division rounds to the nearest: 200 at alpha 128 is 25727 /
            // 255 = 100, and alpha 255 leaves a colour as it was.
            premultiplied[i - begin + k] = static_cast<std::uint8_t>((image.pixels[i + k] * alpha + 127) / 255);
        }
        premultiplied[i - begin + 3] = static_cast<std::uint8_t>(alpha);
    }
    return premultiplied;
}

}  // namespace

// Sends rows alone when the texture exists, its size is unchanged and the cache can tell which
// rows changed since the uploaded version; otherwise it sends the whole image.
void InterfacePass::Upload(TextureId id, const TextureCache& textures, Uploaded& uploaded) {
    const CpuImage& image = textures.Image(id);
    const glm::ivec2 size{image.width, image.height};
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // A glyph added to an atlas changes a few rows of it: only those go again.
    if (const std::optional<RowSpan> changed = textures.ChangedRowsSince(id, uploaded.version);
        uploaded.texture != 0 && uploaded.size == size && changed) {
        if (changed->count > 0) {
            FrameEvents::Note(FrameEvents::Kind::TextureUploaded,
                              fmt::format("{}x{} of {}x{}", image.width, changed->count, image.width, image.height));
            glBindTexture(GL_TEXTURE_2D, uploaded.texture);
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, changed->first, image.width, changed->count, GL_RGBA, GL_UNSIGNED_BYTE,
                            Premultiplied(image, *changed).data());
        }
        // The version moves on even when no row changed, or Sync would come back here on each
        // frame.
        uploaded.version = textures.Version(id);
        return;
    }
    FrameEvents::Note(FrameEvents::Kind::TextureUploaded, fmt::format("{}x{}", image.width, image.height));
    // A picture that changed size keeps its texture name; glTexImage2D below gives it new storage.
    if (uploaded.texture == 0) {
        glGenTextures(1, &uploaded.texture);
    }
    glBindTexture(GL_TEXTURE_2D, uploaded.texture);
    // Rows go up from the image's first, so that v counts from the top as the interface's coordinates do.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 Premultiplied(image, {0, image.height}).data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    uploaded.version = textures.Version(id);
    uploaded.size = size;
}

// Draws invisible quads with each warm texture, with and without the depth test. It relies on Draw
// having bound the vertex array, put the program in use and filled the index buffer with at least
// one quad. It leaves its own vertices in the vertex buffer and its own matrix in the program.
void InterfacePass::Warm() {
    _warmPending = false;
    // The software renderer builds code for each shape of picture a program samples (a side of a power of two
    // or not), as well as for each test of depth.
    if (_warmTextures[0] == 0) {
        // The textures are made once and kept until the destructor, so a later call would only
        // draw.
        glGenTextures(static_cast<GLsizei>(_warmTextures.size()), _warmTextures.data());
        const std::array<glm::ivec2, 4> shapes{{{2, 2}, {2, 3}, {3, 2}, {3, 3}}};
        // The largest picture, 3 by 3, of four bytes a pixel.
        constexpr std::size_t Bytes = 36;
        const std::vector<std::uint8_t> clear(Bytes, 0);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            glBindTexture(GL_TEXTURE_2D, _warmTextures[i]);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, shapes[i].x, shapes[i].y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         clear.data());
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        }
    }
    // One quad of no size: all four corners at the origin.
    const std::array<UiVertex, 4> corners{};
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners.data(), GL_STREAM_DRAW);
    _program->Set("uMatrix", Mat4{1});
    _program->Set("uClipped", 0);
    glDisable(GL_SCISSOR_TEST);
    for (const bool world : {false, true}) {
        if (world) {
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LEQUAL);
        } else {
            glDisable(GL_DEPTH_TEST);
        }
        for (const unsigned texture : _warmTextures) {
            glBindTexture(GL_TEXTURE_2D, texture);
            glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
        }
    }
}

void InterfacePass::Sync(const TextureCache& textures) {
    // Caches are told apart by address. Ids start from 0 in each, so keeping the old textures
    // would show one interface's pictures in another.
    if (_cache != &textures) {
        // Another interface's pictures share no ids with the last one's.
        for (auto& [id, uploaded] : _textures) {
            Free(uploaded);
        }
        _textures.clear();
        _cache = &textures;
    }
    for (auto it = _textures.begin(); it != _textures.end();) {
        // Textures whose picture has gone or lost its pixels are freed first; erase hands back the
        // next entry, so the loop steps forward only when it keeps one.
        if (it->first >= textures.Count() || textures.Image(it->first).pixels.empty()) {
            Free(it->second);
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
    for (TextureId id = 0; id < textures.Count(); id++) {
        if (textures.Image(id).pixels.empty()) {
            continue;
        }
        Uploaded& uploaded = _textures[id];
        // A picture is sent when it has no texture yet or its version differs from the uploaded
        // one, so an unchanged picture costs one comparison.
        if (uploaded.texture == 0 || uploaded.version != textures.Version(id)) {
            Upload(id, textures, uploaded);
        }
    }
}

// Returns the number of GL draws made. With `sync` false the textures stay as the last Sync left
// them, so pictures changed since then show their older pixels.
int InterfacePass::Draw(const UiDrawList& list, const TextureCache& textures, RenderTarget& target, Vec2 screenPixels,
                        const Mat4* worldViewProjection, bool sync) {
    // An empty list returns before the target is bound or any GL state is touched.
    if (list.Commands().empty()) {
        return 0;
    }
    if (sync) {
        Sync(textures);
    }
    const glm::ivec2 size = target.Size();
    target.Bind();

    // Quads become two triangles each through a shared index buffer, grown as the list grows.
    const size_t quads = list.QuadCount();
    // The vertex array must be bound before the index upload, since GL_ELEMENT_ARRAY_BUFFER means
    // the buffer that array holds.
    glBindVertexArray(_vertexArray);
    // Indices depend only on a quad's number, so a shorter list reuses the buffer as it is. Quad 1
    // has base 4 and gives 4, 5, 6 and 4, 6, 7.
    if (quads > _indexQuads) {
        std::vector<std::uint32_t> indices;
        indices.reserve(quads * 6);
        for (std::uint32_t quad = 0; quad < quads; quad++) {
            const std::uint32_t base = quad * 4;
            indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        _indexQuads = quads;
    }
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.Vertices().size() * sizeof(UiVertex)),
                 list.Vertices().data(), GL_STREAM_DRAW);

    glDisable(GL_CULL_FACE);
    // Depth is never written, so quads of the interface cannot hide one another and their order in
    // the list decides.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // The source factor is one because the shader's colour is already multiplied by its alpha;
    // GL_SRC_ALPHA would darken soft edges a second time.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    _program->Use();
    _program->Set("uTexture", 0);
    glActiveTexture(GL_TEXTURE0);
    // Commands may hold no quads at all, and Warm needs six indices, so it waits for a list that
    // has made some.
    if (_warmPending && _indexQuads > 0) {
        Warm();
        // Warm has put its own four corners into the buffer, so the list's vertices go in again
        // before the commands draw.
        glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.Vertices().size() * sizeof(UiVertex)),
                     list.Vertices().data(), GL_STREAM_DRAW);
    }

    // At least one pixel each way keeps the division below and the projection finite when the
    // screen has no size.
    const Vec2 pixels = glm::max(screenPixels, Vec2{1});
    // Target pixels to one interface pixel: a target 1920 wide for a screen 960 wide gives 2. Only
    // the scissor needs it, as the projection scales by itself.
    const Vec2 scale = Vec2(size) / pixels;
    // y = 0 lands on the target's first row, where glScissor also starts counting, so clip
    // rectangles need no flipping.
    const Mat4 screen = glm::ortho(0.0f, pixels.x, 0.0f, pixels.y, -1.0f, 1.0f);
    int drawCalls = 0;
    for (const UiDrawCommand& command : list.Commands()) {
        if (command.quadCount == 0) {
            continue;
        }
        const bool world = command.space == UiSpace::World;
        // Without a camera matrix the world commands are passed over, and the screen ones still
        // draw.
        if (world && worldViewProjection == nullptr) {
            continue;
        }
        if (world) {
            // In the world, the canvas is hidden behind what stands in front of it; clipping is in its own
            // units, so it is done per fragment.
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LEQUAL);
            glDisable(GL_SCISSOR_TEST);
            _program->Set("uMatrix", *worldViewProjection * command.canvasToWorld);
            _program->Set("uClipped", command.clipped ? 1 : 0);
            // The shader keeps fragments from the minimum up to, but not including, the maximum,
            // so two clips that share an edge never both draw a fragment on it.
            _program->Set("uClip", Vec4(command.clip.Min(), command.clip.Max()));
        } else {
            glDisable(GL_DEPTH_TEST);
            _program->Set("uMatrix", screen);
            _program->Set("uClipped", 0);
            if (command.clipped) {
                // Both edges round by pixel centres, as GL fills triangles. A clip from 10, 5
                // wide, at scale 1.5 spans 15 to 22.5 and keeps pixels 15 to 21; a neighbour
                // starting at 22.5 begins with pixel 22, leaving no gap or overlap.
                const int x0 = FirstCentre(command.clip.x * scale.x);
                const int y0 = FirstCentre(command.clip.y * scale.y);
                const int x1 = FirstCentre((command.clip.x + command.clip.width) * scale.x);
                const int y1 = FirstCentre((command.clip.y + command.clip.height) * scale.y);
                glEnable(GL_SCISSOR_TEST);
                // glScissor refuses a negative size, so a clip turned inside out becomes an empty
                // one.
                glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
        }
        const auto found = _textures.find(command.texture);
        // Picture 0 stands in for one that has no texture here, so it must be uploaded itself:
        // `at` throws when it is missing.
        glBindTexture(GL_TEXTURE_2D, found != _textures.end() ? found->second.texture : _textures.at(0).texture);
        // Six indices to a quad and four bytes to an index: a command starting at quad 3 reads
        // from byte 72.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.quadCount * 6), GL_UNSIGNED_INT,
                       // GL takes the offset into the bound index buffer in the place of a pointer.
                       reinterpret_cast<const void*>(  // NOLINT(performance-no-int-to-ptr)
                           static_cast<std::uintptr_t>(command.firstQuad) * 6 * sizeof(std::uint32_t)));
        drawCalls++;
    }
    // Puts back fixed values, not those found on entry: scissor and blending off, depth test and
    // depth writes on. Culling stays off and the depth function and blend factors stay as set, so
    // a later pass must set its own.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    return drawCalls;
}

}  // namespace rotfang
