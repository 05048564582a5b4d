/*
 * Draws floor marks, particles, lines and trails as blended triangles from one shared vertex
 * buffer. Draw has each Collect method append world-space vertices and close them with EndBatch,
 * which records the range, blending and texture of one component. Upload then sends all vertices
 * at once, and DrawBatches issues one call per batch: floor marks first, in the order found, then
 * the rest from far to near. One shader serves every batch, choosing its shape from a number
 * carried in each vertex. BeginDrawing and EndDrawing enclose the draws and set and restore the
 * OpenGL state.
 */
#include "engine/render/effects_pass.hpp"

#include "engine/render/drawn_components.hpp"
#include "engine/render/floor_sprite.hpp"
#include "engine/render/gl_program.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/render_target.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/renderer_frame.hpp"
#include "engine/render/trail_renderer.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"

#include <GLES3/gl3.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <ranges>

namespace rotfang {

namespace {

/// The shapes the fragment shader draws, by number.
enum ShapeKind : int {
    // These numbers must agree with the tests on `kind` in the fragment shader. CollectParticles
    // sends a system's sprite value unconverted, so that enum has to agree with them too.
    SoftSprite = 0,
    StarSprite = 1,
    DotSprite = 2,
    Band = 3,
    FloorCircle = 10,
    FloorRing = 11,
    FloorShadow = 12,
    FloorArrow = 13,
    FloorTexture = 14,
};

// Positions arrive in world space, so there is no model matrix and components with different
// transforms can share a buffer. The locations 0 to 3 match the attributes set up in the
// constructor.
constexpr std::string_view EffectVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec3 aShape;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
out vec3 vShape;
void main() {
    vUv = aUv;
    vColor = aColor;
    vShape = aShape;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Each shape is worked out from the uv, moved to -1..1 around the centre, and scales only the
// alpha. A ring of width 0.2 has a band of 0.1, so it covers radii 0.8 to 1, while the third shape
// value fills the disc inside it faintly. The arrow points to +y: its shaft runs from -0.9 up into
// the head, which starts at 0.1 and ends in a tip at 0.95. A texture skips the coverage and flips
// v, because the picture's first row is uploaded as v = 0.
constexpr std::string_view EffectFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
in vec3 vShape;
uniform sampler2D uTexture;
out vec4 fragColor;

// Coverage of the inside of a signed distance (negative inside), smoothed over about a pixel.
float Inside(float distance) {
    float pixel = max(fwidth(distance), 1e-5);
    return clamp(0.5 - distance / pixel, 0.0, 1.0);
}

float Arrow(vec2 p) {
    float shaft = max(abs(p.x) - 0.2, abs(p.y + 0.35) - 0.55);
    const float slope = 0.75;
    float head = max(0.1 - p.y, (abs(p.x) - (0.95 - p.y) * slope) / sqrt(1.0 + slope * slope));
    return min(shaft, head);
}

void main() {
    vec2 p = vUv * 2.0 - 1.0;
    float r = length(p);
    int kind = int(vShape.x + 0.5);
    float coverage = 1.0;
    if (kind == 0) {
        float s = clamp(1.0 - r, 0.0, 1.0);
        coverage = s * s;
    } else if (kind == 1) {
        float core = exp(-r * r * 10.0);
        float rays = max(exp(-abs(p.x) * 16.0) * (1.0 - abs(p.y)), exp(-abs(p.y) * 16.0) * (1.0 - abs(p.x)));
        coverage = clamp(core + rays, 0.0, 1.0);
    } else if (kind == 2) {
        coverage = Inside(r - 0.9);
    } else if (kind == 3) {
        float edge = abs(vUv.y * 2.0 - 1.0);
        coverage = clamp((1.0 - edge) * 3.0, 0.0, 1.0);
    } else if (kind == 10) {
        coverage = Inside(r - 1.0);
    } else if (kind == 11) {
        float band = vShape.y * 0.5;
        coverage = max(Inside(abs(r - (1.0 - band)) - band), vShape.z * Inside(r - 1.0));
    } else if (kind == 12) {
        float s = clamp(1.0 - r, 0.0, 1.0);
        coverage = s * s * (3.0 - 2.0 * s);
    } else if (kind == 13) {
        coverage = Inside(Arrow(p));
    } else if (kind == 14) {
        fragColor = texture(uTexture, vec2(vUv.x, 1.0 - vUv.y)) * vColor;
        return;
    }
    fragColor = vec4(vColor.rgb, vColor.a * coverage);
}
)";

/// This frame's components of a kind on the camera's layers.
template <typename T>
auto Visible(const DrawnComponents::Scope& drawn, std::uint32_t cullingMask) {
    // The filter is lazy and refers to the scope's own list, so the scope must outlive the loop
    // over it. Layer 3 is tested against bit 8 of the mask; a layer has to lie in 0..31 for the
    // shift to be defined.
    return drawn.Of<T>() | std::views::filter([cullingMask](const T* component) {
               return (cullingMask & (1u << component->GetSceneObject().Layer())) != 0;
           });
}

constexpr std::array<glm::vec2, 4> QuadUvs{glm::vec2{0, 0}, glm::vec2{1, 0}, glm::vec2{1, 1}, glm::vec2{0, 1}};

/// Two triangles over four corners given in uv order.
void PushQuad(std::vector<EffectsPass::Vertex>& vertices, const std::array<Vec3, 4>& corners, Vec4 color, Vec3 shape) {
    // The corners go round the edge, so both triangles share the diagonal from 0 to 2. Without an
    // index buffer those two corners are written twice, giving six vertices a quad.
    for (const int corner : {0, 1, 2, 0, 2, 3}) {
        const auto index = static_cast<std::size_t>(corner);
        vertices.push_back({corners[index], QuadUvs[index], color, shape});
    }
}

}  // namespace

// Needs a current OpenGL context, as does the destructor.
EffectsPass::EffectsPass() {
    _program = std::make_unique<GlProgram>("effects", EffectVertex, EffectFragment);
    glGenVertexArrays(1, &_vertexArray);
    glGenBuffers(1, &_vertexBuffer);
    glBindVertexArray(_vertexArray);
    // Bound before the attributes are described, because a vertex array remembers for each
    // attribute the buffer bound at that moment. Upload may later resize this buffer but keeps its
    // name, so the description stays valid.
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    FloatAttribute(0, 3, stride, offsetof(Vertex, position));
    FloatAttribute(1, 2, stride, offsetof(Vertex, uv));
    FloatAttribute(2, 4, stride, offsetof(Vertex, color));
    FloatAttribute(3, 3, stride, offsetof(Vertex, shape));
    glBindVertexArray(0);
}

EffectsPass::~EffectsPass() {
    for (const auto& [picture, texture] : _textures) {
        glDeleteTextures(1, &texture);
    }
    glDeleteBuffers(1, &_vertexBuffer);
    glDeleteVertexArrays(1, &_vertexArray);
}

void EffectsPass::Draw(const RenderPassContext& context) {
    // The vectors are emptied but keep their memory for the next camera or frame. The batch start
    // must go back to 0 with them, or the first batch would begin past its own vertices.
    _vertices.clear();
    _floor.clear();
    _blended.clear();
    _batchStart = 0;
    CollectFloorSprites(context);
    CollectParticles(context);
    CollectLines(context);
    CollectTrails(context);
    if (_vertices.empty()) {
        return;
    }
    // Farthest first; of effects at one place, the one found first (the parent) goes on top.
    std::ranges::sort(_blended, [](const Batch& a, const Batch& b) {
        return a.distance != b.distance ? a.distance > b.distance : a.order > b.order;
    });
    // Must come after all collecting, since batches are ranges in this one buffer, and before
    // drawing, since it also binds the vertex array that the draws read. Sorting moves only the
    // batches, so their ranges still hold.
    Upload();

    BeginDrawing(context.viewProjection);
    // The offset applies to floor marks alone; everything in the second list is drawn afterwards
    // at its true depth.
    glEnable(GL_POLYGON_OFFSET_FILL);
    DrawBatches(_floor, context.stats);
    glDisable(GL_POLYGON_OFFSET_FILL);
    DrawBatches(_blended, context.stats);
    EndDrawing();
}

// Depth is tested but not written: solid things hide effects, while effects do not cut holes in
// one another. Culling is off because ribbons and turned quads may show either side. The vertex
// array is not bound here; Upload has done that.
void EffectsPass::BeginDrawing(const Mat4& viewProjection) {
    _program->Use();
    _program->Set("uViewProjection", viewProjection);
    _program->Set("uTexture", 0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Marks on the floor are pulled towards the eye a little, so that they never fight the floor's depth.
    glPolygonOffset(-1, -4);
}

// Depth writes must come back on, because glClear obeys the depth mask and a later depth clear
// would otherwise do nothing. The depth test and its comparison are left as BeginDrawing set them.
void EffectsPass::EndDrawing() {
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glBindVertexArray(0);
}

// Draws once with each of the four pairings of polygon offset and blending that Draw uses, so that
// work a driver puts off until the first draw in a new state happens here. The three vertices are
// equal, so the triangle has no area and colours no pixel.
void EffectsPass::Warm() {
    _vertices.assign(3, Vertex{});
    Upload();
    BeginDrawing(Mat4{1});
    for (const bool floor : {true, false}) {
        if (floor) {
            glEnable(GL_POLYGON_OFFSET_FILL);
        } else {
            glDisable(GL_POLYGON_OFFSET_FILL);
        }
        for (const bool additive : {false, true}) {
            glBlendFuncSeparate(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
            glDrawArrays(GL_TRIANGLES, 0, 3);
        }
    }
    EndDrawing();
    _vertices.clear();
}

// Closes the run of vertices pushed since the last call. With the start at 12 and 24 vertices now
// present, the batch is first 12, count 12. An empty run adds no batch. Call it after each
// component's vertices, or they would join the next component's batch and take its blending and
// texture. The whole batch is sorted by the distance of the one place given.
void EffectsPass::EndBatch(Vec3 place, bool additive, const RenderPassContext& context, std::vector<Batch>& into,
                           unsigned texture) {
    if (_vertices.size() > _batchStart) {
        into.push_back(
            {_batchStart, _vertices.size() - _batchStart, glm::distance(place, context.eye), additive, texture});
    }
    _batchStart = _vertices.size();
}

void EffectsPass::CollectFloorSprites(const RenderPassContext& context) {
    const DrawnComponents::Scope drawn;
    for (FloorSprite* sprite : Visible<FloorSprite>(drawn, context.cullingMask)) {
        float kind = 0;
        unsigned texture = 0;
        switch (sprite->Shape()) {
            case FloorShape::Circle:
                kind = FloorCircle;
                break;
            case FloorShape::Ring:
                kind = FloorRing;
                break;
            case FloorShape::SoftShadow:
                kind = FloorShadow;
                break;
            case FloorShape::Arrow:
                kind = FloorArrow;
                break;
            case FloorShape::Texture:
                // Left out before any vertex is pushed, so nothing spills into the next sprite's
                // batch.
                if (!sprite->Texture()) {
                    continue;
                }
                kind = FloorTexture;
                texture = TextureFor(sprite->Texture());
                break;
        }
        // Ring width and fill go along with every shape, but the shader reads them only for a
        // ring.
        PushQuad(_vertices, sprite->Corners(), sprite->GetColor().ToVec4(),
                 {kind, sprite->RingWidth(), sprite->Fill()});
        EndBatch(sprite->GetTransform().Position(), sprite->Additive(), context, _floor, texture);
    }
}

void EffectsPass::CollectParticles(const RenderPassContext& context) {
    const DrawnComponents::Scope drawn;
    for (ParticleSystem* system : Visible<ParticleSystem>(drawn, context.cullingMask)) {
        if (system->ParticleCount() == 0) {
            continue;
        }
        // Particle positions are kept in the system's simulation space and brought to world space
        // here; their sizes are not scaled by this matrix.
        const Mat4 toWorld = system->SimulationToWorld();
        const Vec3 shape{static_cast<float>(system->Sprite()), 0, 0};
        for (const Particle& particle : system->Particles()) {
            const Vec3 center{toWorld * Vec4(particle.position, 1)};
            const float half = system->SizeOf(particle) * 0.5f;
            const float angle = glm::radians(particle.rotation);
            // The camera's axes are turned by the particle's angle, so the quad keeps facing the
            // camera. At 90 degrees, right becomes the camera's up and up becomes the camera's
            // left.
            const Vec3 right = (context.cameraRight * std::cos(angle) + context.cameraUp * std::sin(angle)) * half;
            const Vec3 up = (context.cameraUp * std::cos(angle) - context.cameraRight * std::sin(angle)) * half;
            PushQuad(_vertices, {center - right - up, center + right - up, center + right + up, center - right + up},
                     system->ColorOf(particle).ToVec4(), shape);
        }
        // A system is one batch placed at its object, so its particles are drawn in list order and
        // not sorted among themselves.
        EndBatch(system->GetTransform().Position(), system->Blend() == ParticleBlend::Additive, context, _blended);
    }
}

void EffectsPass::CollectLines(const RenderPassContext& context) {
    const DrawnComponents::Scope drawn;
    for (LineRenderer* line : Visible<LineRenderer>(drawn, context.cullingMask)) {
        const std::vector<Vec3> points = line->WorldPositions();
        if (points.size() < 2) {
            continue;
        }
        _widths.clear();
        _colors.clear();
        // Width and colour run along the length travelled, not by point count.
        float total = 0;
        for (std::size_t i = 1; i < points.size(); ++i) {
            total += glm::distance(points[i - 1], points[i]);
        }
        float travelled = 0;
        for (std::size_t i = 0; i < points.size(); ++i) {
            travelled += i == 0 ? 0 : glm::distance(points[i - 1], points[i]);
            // Points at 0, 1 and 4 along a straight line give 0, 0.25 and 1. When all points
            // coincide the total is 0, and every point takes the values at the start instead of
            // dividing by zero.
            const float along = total > 0 ? travelled / total : 0;
            _widths.push_back(line->WidthAt(along));
            _colors.push_back(line->ColorAt(along));
        }
        Ribbon(points, _widths, _colors, context);
        // Sorted by the middle between the two ends, wherever the points between them run.
        EndBatch((points.front() + points.back()) * 0.5f, line->Additive(), context, _blended);
    }
}

void EffectsPass::CollectTrails(const RenderPassContext& context) {
    const DrawnComponents::Scope drawn;
    for (TrailRenderer* trail : Visible<TrailRenderer>(drawn, context.cullingMask)) {
        _points.clear();
        _widths.clear();
        _colors.clear();
        // Kept above zero because ages are divided by it.
        const float time = std::max(trail->Time(), 1e-4f);
        // Adds to the three lists together, since Ribbon reads them by one index. An age of 0.2 in
        // a trail of 0.5 lies at 0.4 of its length; older points are held at 1.
        auto add = [&](Vec3 position, float age) {
            const float along = std::clamp(age / time, 0.0f, 1.0f);
            _points.push_back(position);
            _widths.push_back(trail->WidthAt(along));
            _colors.push_back(trail->ColorAt(along));
        };
        // Newest first, from the object itself while it still lays points.
        if (trail->Emitting()) {
            add(trail->GetTransform().Position(), 0);
        }
        const std::span<const TrailRenderer::Point> laid = trail->Points();
        for (auto point = laid.rbegin(); point != laid.rend(); ++point) {
            // A point on top of the last one kept is dropped, such as one just laid where the
            // object still stands, because a step without length gives the ribbon no direction.
            if (_points.empty() || glm::distance(_points.back(), point->position) > 1e-4f) {
                add(point->position, trail->AgeOf(*point));
            }
        }
        if (_points.size() < 2) {
            continue;
        }
        Ribbon(_points, _widths, _colors, context);
        EndBatch(_points.front(), trail->Additive(), context, _blended);
    }
}

// Builds a strip that turns its flat side to the camera, with six vertices for each step between
// neighbouring points. The three spans must be equally long, and callers pass at least two points.
void EffectsPass::Ribbon(std::span<const Vec3> points, std::span<const float> widths, std::span<const Color> colors,
                         const RenderPassContext& context) {
    const std::size_t count = points.size();
    auto sideAt = [&](std::size_t i) {
        // The direction at a point runs from its previous to its next neighbour, which smooths the
        // corners; the first and last points use their single neighbour. Crossing it with the
        // direction to the eye gives the sideways axis.
        const Vec3 tangent = points[std::min(i + 1, count - 1)] - points[i == 0 ? 0 : i - 1];
        const Vec3 toEye = context.orthographic ? -context.cameraForward : context.eye - points[i];
        const Vec3 side = glm::cross(tangent, toEye);
        const float length = glm::length(side);
        // Where the ribbon runs straight at the eye the cross product vanishes, and the camera's
        // right stands in for a side that could not be normalised.
        return length > 1e-6f ? side / length : context.cameraRight;
    };
    Vec3 previousLeft{0};
    Vec3 previousRight{0};
    for (std::size_t i = 0; i < count; ++i) {
        const Vec3 side = sideAt(i) * (widths[i] * 0.5f);
        const Vec3 left = points[i] - side;
        const Vec3 right = points[i] + side;
        if (i > 0) {
            // Here i is at least 1, so count - 1 is not zero. The v coordinate goes from 0 on the
            // left to 1 on the right, and the shader uses it to fade the outer third of each half.
            const float before = static_cast<float>(i - 1) / static_cast<float>(count - 1);
            const float after = static_cast<float>(i) / static_cast<float>(count - 1);
            const Vec4 from = colors[i - 1].ToVec4();
            const Vec4 to = colors[i].ToVec4();
            const Vec3 shape{Band, 0, 0};
            _vertices.push_back({previousLeft, {before, 0}, from, shape});
            _vertices.push_back({previousRight, {before, 1}, from, shape});
            _vertices.push_back({right, {after, 1}, to, shape});
            _vertices.push_back({previousLeft, {before, 0}, from, shape});
            _vertices.push_back({right, {after, 1}, to, shape});
            _vertices.push_back({left, {after, 0}, to, shape});
        }
        // The next step starts from this same pair of corners, so the pieces join without gaps.
        previousLeft = left;
        previousRight = right;
    }
}

unsigned EffectsPass::TextureFor(const std::shared_ptr<const Picture>& picture) {
    // A picture not met before gets a 0 entry, and 0 is never a name that glGenTextures hands out,
    // so it marks a texture still to be made. Later calls return the stored name without uploading
    // again.
    unsigned& texture = _textures[picture];
    if (texture == 0) {
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        // Reads four bytes a pixel with no padding: a picture of 64 by 64 needs 16384 bytes.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture->size.x, picture->size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     picture->rgba.data());
        // Has to follow the upload of the full-size level. The minifying filter below reads the
        // smaller levels, and without them the texture would be incomplete.
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    return texture;
}

void EffectsPass::Upload() {
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    const std::size_t bytes = _vertices.size() * sizeof(Vertex);
    // Storage at least doubles when it is too small and never shrinks: from 1000 bytes, a need of
    // 1200 gives 2000 and a need of 5000 gives 5000. Frames that fit only overwrite the front of
    // the buffer.
    if (bytes > _bufferCapacity) {
        _bufferCapacity = std::max(bytes, _bufferCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_bufferCapacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _vertices.data());
}

void EffectsPass::DrawBatches(const std::vector<Batch>& batches, RenderStats& stats) {
    for (const Batch& batch : batches) {
        // The picture's own alpha is laid over as coverage, so that an opaque picture stays opaque.
        glBlendFuncSeparate(GL_SRC_ALPHA, batch.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                            GL_ONE_MINUS_SRC_ALPHA);
        // Batches without a texture leave the binding alone, as their shapes do not sample it.
        if (batch.texture != 0) {
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, batch.texture);
        }
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.first), static_cast<GLsizei>(batch.count));
        stats.drawCalls++;
        stats.triangles += batch.count / 3;
    }
}

}  // namespace rotfang
