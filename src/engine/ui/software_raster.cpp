/*
 * Paints textured, tinted triangles into an image on the CPU. RasteriseDrawList walks the commands
 * in order, so later quads cover earlier ones, and splits each quad into two calls to Triangle.
 * Triangle finds the covered pixels, interpolates texture coordinates and colour, samples the
 * texture and blends the result into the target. Positions count one unit per pixel with y
 * upwards, while image rows run downwards.
 */
#include "engine/ui/software_raster.hpp"

#include <cmath>

namespace rotfang {

namespace {

// Returns a premultiplied colour, which Triangle's blending expects.
Vec4 Sample(const CpuImage& image, Vec2 uv) {
    // Texel centres; v counts from the first row.
    const float x = uv.x * static_cast<float>(image.width) - 0.5f;
    // In an image 4 texels high, v of 0.5 gives y 1.5, halfway between rows 1 and 2.
    const float y = uv.y * static_cast<float>(image.height) - 0.5f;
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0);
    const float fy = y - static_cast<float>(y0);
    const auto texel = [&](int tx, int ty) {
        // Neighbours beyond the border repeat the edge texel, which also keeps the read inside the
        // image.
        tx = std::clamp(tx, 0, image.width - 1);
        ty = std::clamp(ty, 0, image.height - 1);
        const std::uint8_t* p = image.At(tx, ty);
        // Premultiplied for filtering, so that clear texels don't darken edges.
        const float a = static_cast<float>(p[3]) / 255.0f;
        return Vec4(static_cast<float>(p[0]) / 255.0f * a, static_cast<float>(p[1]) / 255.0f * a,
                    static_cast<float>(p[2]) / 255.0f * a, a);
    };
    const Vec4 top = glm::mix(texel(x0, y0), texel(x0 + 1, y0), fx);
    const Vec4 bottom = glm::mix(texel(x0, y0 + 1), texel(x0 + 1, y0 + 1), fx);
    return glm::mix(top, bottom, fy);
}

// Twice the signed area of the triangle a, b, p: positive with p to the left of the line from a to
// b (y upwards), zero on it.
float Edge(Vec2 a, Vec2 b, Vec2 p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

void Triangle(const UiVertex& a, const UiVertex& b, const UiVertex& c, const CpuImage& texture,
              const std::optional<Rect>& clip, CpuImage& target) {
    const float area = Edge(a.position, b.position, c.position);
    // A triangle without area covers nothing, and the weights below divide by the area.
    if (std::abs(area) < 1e-8f) {
        return;
    }
    float minX = std::min({a.position.x, b.position.x, c.position.x});
    float maxX = std::max({a.position.x, b.position.x, c.position.x});
    float minY = std::min({a.position.y, b.position.y, c.position.y});
    float maxY = std::max({a.position.y, b.position.y, c.position.y});
    if (clip) {
        minX = std::max(minX, clip->x);
        minY = std::max(minY, clip->y);
        maxX = std::min(maxX, clip->x + clip->width);
        maxY = std::min(maxY, clip->y + clip->height);
    }
    // Limits the loop to pixels that exist in the target; a triangle wholly outside leaves an
    // empty range.
    const int x0 = std::max(0, static_cast<int>(std::floor(minX)));
    const int x1 = std::min(target.width - 1, static_cast<int>(std::ceil(maxX)));
    const int y0 = std::max(0, static_cast<int>(std::floor(minY)));
    const int y1 = std::min(target.height - 1, static_cast<int>(std::ceil(maxY)));
    for (int y = y0; y <= y1; y++) {
        for (int x = x0; x <= x1; x++) {
            // Coverage is decided at the pixel's centre, for the clip as well as the triangle.
            const Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            if (clip && !clip->Contains(p)) {
                continue;
            }
            // Each weight is the share of the corner opposite the edge, 1 at that corner and 0
            // along the edge. Dividing by the signed area cancels its sign, so both windings are
            // drawn.
            const float w0 = Edge(b.position, c.position, p) / area;
            const float w1 = Edge(c.position, a.position, p) / area;
            const float w2 = 1 - w0 - w1;
            if (w0 < 0 || w1 < 0 || w2 < 0) {
                continue;
            }
            const Vec2 uv = a.uv * w0 + b.uv * w1 + c.uv * w2;
            const Vec4 color = a.color * w0 + b.color * w1 + c.color * w2;
            const Vec4 texel = Sample(texture, uv);
            // Premultiplied source over the straight-alpha target.
            const Vec4 source{texel.r * color.r * color.a, texel.g * color.g * color.a, texel.b * color.b * color.a,
                              texel.a * color.a};
            if (source.a <= 0) {
                continue;
            }
            // Flips y: in a target 100 high, y 0 lands in row 99.
            std::uint8_t* out = target.At(x, target.height - 1 - y);
            const float destinationAlpha = static_cast<float>(out[3]) / 255.0f;
            // The target shows through by whatever share the source leaves: half-opaque over
            // opaque gives 0.5 + 1 * 0.5 = 1.
            const float alpha = source.a + destinationAlpha * (1 - source.a);
            for (int k = 0; k < 3; k++) {
                const float destination = static_cast<float>(out[k]) / 255.0f * destinationAlpha;
                // Dividing by the combined alpha returns to straight alpha for storage.
                // Half-opaque white over opaque black gives 0.5, stored as 128.
                const float value = alpha > 0 ? (source[k] + destination * (1 - source.a)) / alpha : 0;
                out[k] = static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
            }
            out[3] = static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255));
        }
    }
}

}  // namespace

CpuImage FilledImage(int width, int height, Color color) {
    CpuImage image(width, height);
    // Clamped before the conversion, because a channel outside 0 to 1 would not fit a byte.
    const std::uint8_t channels[4] = {static_cast<std::uint8_t>(std::lround(Clamp01(color.r) * 255)),
                                      static_cast<std::uint8_t>(std::lround(Clamp01(color.g) * 255)),
                                      static_cast<std::uint8_t>(std::lround(Clamp01(color.b) * 255)),
                                      static_cast<std::uint8_t>(std::lround(Clamp01(color.a) * 255))};
    for (size_t i = 0; i < image.pixels.size(); i++) {
        // Pixels are four bytes in a row, red, green, blue and alpha, so the index modulo 4 picks
        // the channel.
        image.pixels[i] = channels[i % 4];
    }
    return image;
}

void RasteriseDrawList(const UiDrawList& list, const TextureCache& textures, CpuImage& target) {
    const std::vector<UiVertex>& vertices = list.Vertices();
    for (const UiDrawCommand& command : list.Commands()) {
        if (command.space != UiSpace::Screen) {
            continue;
        }
        const CpuImage& texture = textures.Image(command.texture);
        const std::optional<Rect> clip = command.clipped ? std::optional<Rect>(command.clip) : std::nullopt;
        for (std::uint32_t quad = command.firstQuad; quad < command.firstQuad + command.quadCount; quad++) {
            // Every quad owns four consecutive vertices: quad 3 uses 12 to 15.
            const UiVertex* v = &vertices[static_cast<size_t>(quad) * 4];
            // The two triangles share the diagonal from v[0] to v[2], so the vertices must go
            // round the quad in order.
            Triangle(v[0], v[1], v[2], texture, clip, target);
            Triangle(v[0], v[2], v[3], texture, clip, target);
        }
    }
}

}  // namespace rotfang
