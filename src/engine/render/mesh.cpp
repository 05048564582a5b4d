/*
 * Builds low-poly solids as plain arrays, joins and trims them, and puts them on the graphics
 * card. BuildPrimitive picks a shape function, which feeds corners and triangles to a Builder;
 * finishing computes the outline normals. Merging, trimming and uploading index normals and
 * outline normals by corner, so those arrays must be as long as the positions. An upload makes two
 * vertex arrays, one with full corners for shading and one with merged corners for passes that
 * need only the shape, and both draw the same number of triangles. Uploading, drawing and
 * destroying a GpuMesh need the GL context current.
 */
#include "engine/render/mesh.hpp"

#include "engine/core/frame_events.hpp"
#include "engine/render/gl_program.hpp"

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <map>
#include <numbers>
#include <tuple>
#include <unordered_map>

namespace rotfang {

namespace {

constexpr float Tau = 2 * std::numbers::pi_v<float>;
/// Round shapes with fewer sides than this are shaded flat, faceted, as the look wants of low-poly props.
constexpr int FlatBelowSegments = 9;
constexpr int DefaultRoundSegments = 12;
constexpr int DefaultSphereSegments = 10;
constexpr int DefaultCapsuleSegments = 10;
/// Places closer than this are one place for the outline.
constexpr float WeldScale = 500;

/// Adds vertices and triangles, turning each triangle to face away from a point inside the shape: every
/// primitive is convex, so that alone makes their winding right.
class Builder {
public:
    // The origin suits shapes centred on it; a shape that has the origin on its surface must pass
    // a point that lies strictly within.
    explicit Builder(Vec3 inside = Vec3{0}) : _inside(inside) {}

    // The normal may have any length but zero, since it is normalised here. Corners are never
    // removed, so the returned index stays good until Finish.
    std::uint32_t Vertex(Vec3 position, Vec3 normal) {
        _mesh.positions.push_back(position);
        _mesh.normals.push_back(glm::normalize(normal));
        return static_cast<std::uint32_t>(_mesh.positions.size() - 1);
    }

    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const Vec3 pa = _mesh.positions[a];
        const Vec3 pb = _mesh.positions[b];
        const Vec3 pc = _mesh.positions[c];
        const Vec3 normal = glm::cross(pb - pa, pc - pa);
        // Drops triangles with no area to speak of. The limit is on the squared length, so it
        // means a cross product shorter than 1e-7. Shapes rely on this where a quad shrinks to a
        // triangle, as at a sphere's poles or a cone's tip.
        if (glm::dot(normal, normal) < 1e-14f) {
            return;
        }
        // From the inside point to the triangle's middle is outward on a convex shape. A normal
        // against that direction means the corners run the wrong way, and swapping two of them
        // turns the triangle round.
        const Vec3 outward = (pa + pb + pc) / 3.0f - _inside;
        if (glm::dot(normal, outward) < 0) {
            std::swap(b, c);
        }
        _mesh.indices.insert(_mesh.indices.end(), {a, b, c});
    }

    // The corners must go round the quad, in either direction: each half is turned outward by
    // itself.
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

    /// A flat polygon of its own vertices, fanned from the first.
    void Face(std::span<const Vec3> corners) {
        // The first three corners give the normal for the whole polygon, so there must be at least
        // three, not in one line, and all must lie in one plane.
        const Vec3 normal = FaceNormal(corners[0], corners[1], corners[2]);
        std::vector<std::uint32_t> ids;
        for (const Vec3 corner : corners) {
            ids.push_back(Vertex(corner, normal));
        }
        // Four corners give triangles 0, 1, 2 and 0, 2, 3. A fan from one corner covers the
        // polygon only if it is convex.
        for (std::size_t i = 1; i + 1 < ids.size(); ++i) {
            Triangle(ids[0], ids[i], ids[i + 1]);
        }
    }

    Vec3 FaceNormal(Vec3 a, Vec3 b, Vec3 c) const {
        Vec3 normal = glm::normalize(glm::cross(b - a, c - a));
        if (glm::dot(normal, (a + b + c) / 3.0f - _inside) < 0) {
            normal = -normal;
        }
        return normal;
    }

    // Moves the mesh out, so a builder makes one mesh and is then spent.
    MeshData Finish() {
        _mesh.ComputeOutlineNormals();
        return std::move(_mesh);
    }

private:
    Vec3 _inside;
    MeshData _mesh;
};

/// Gives every triangle corners of its own, with the triangle's normal: a faceted look.
MeshData Flatten(const MeshData& smooth) {
    MeshData flat;
    for (std::size_t i = 0; i < smooth.indices.size(); i += 3) {
        const Vec3 a = smooth.positions[smooth.indices[i]];
        const Vec3 b = smooth.positions[smooth.indices[i + 1]];
        const Vec3 c = smooth.positions[smooth.indices[i + 2]];
        // No inside point is needed: the builder has already wound the triangles outward and left
        // out those without area, whose normal could not be normalised.
        const Vec3 normal = glm::normalize(glm::cross(b - a, c - a));
        for (const Vec3 corner : {a, b, c}) {
            flat.positions.push_back(corner);
            flat.normals.push_back(normal);
            // One index is added per corner, so the count of indices before the push is also the
            // new corner's number: 0, 1, 2 and on.
            flat.indices.push_back(static_cast<std::uint32_t>(flat.indices.size()));
        }
    }
    flat.ComputeOutlineNormals();
    return flat;
}

// Two faces on each of three axes, each with four corners of its own, make 24 corners and 12
// triangles. Sharing corners between faces would blur the hard edges.
MeshData Box(Vec3 size) {
    const Vec3 h = size * 0.5f;
    Builder builder;
    for (int axis = 0; axis < 3; ++axis) {
        // The other two axes follow in a cycle: for axis 1 (Y), u is 2 (Z) and v is 0 (X).
        const int u = (axis + 1) % 3;
        const int v = (axis + 2) % 3;
        for (const float side : {-1.0f, 1.0f}) {
            std::array<Vec3, 4> corners{};
            // The signs walk round the face, so that Face can fan them; in row order the two
            // triangles would overlap.
            const std::array<std::pair<float, float>, 4> signs{{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
            for (std::size_t i = 0; i < 4; ++i) {
                corners[i][axis] = side * h[axis];
                corners[i][u] = signs[i].first * h[u];
                corners[i][v] = signs[i].second * h[v];
            }
            builder.Face(corners);
        }
    }
    return builder.Finish();
}

/// A box with its edges and corners cut at 45 degrees, shaded smooth across the cuts: 44 triangles that
/// read as rounded.
MeshData RoundedBox(Vec3 size, float rounding) {
    const Vec3 h = size * 0.5f;
    const float smallest = std::min({h.x, h.y, h.z});
    // A negative rounding asks for the default, 22% of the shortest side: 0.22 for a box of 1 by 2
    // by 1. The upper limit is just under half the shortest side, 0.4995 there, so the flat faces
    // shrink but never vanish or cross over.
    const float r = std::clamp(rounding < 0 ? smallest * 2 * 0.22f : rounding, 0.0f, smallest * 0.999f);
    if (r <= 0) {
        return Box(size);
    }
    const Vec3 inner = h - Vec3{r};
    Builder builder;
    // The four corners of each face, by the signs along its other two axes.
    std::map<std::tuple<int, int, int, int, int>, std::uint32_t> corner;
    // Looking up a corner that has not been made throws, so the loop over the faces has to run
    // before the strips and corner triangles.
    auto id = [&](int axis, int side, int su, int sv) { return corner.at({axis, side, su, sv, 0}); };
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3;
        const int v = (axis + 2) % 3;
        for (const int side : {-1, 1}) {
            Vec3 normal{0};
            normal[axis] = static_cast<float>(side);
            for (const int su : {-1, 1}) {
                for (const int sv : {-1, 1}) {
                    Vec3 p;
                    p[axis] = static_cast<float>(side) * h[axis];
                    p[u] = static_cast<float>(su) * inner[u];
                    p[v] = static_cast<float>(sv) * inner[v];
                    // Each corner carries its flat face's normal. The strips and corner triangles
                    // reuse these 24 corners instead of adding some, so the normals blend from one
                    // face to the next across the cuts.
                    corner[{axis, side, su, sv, 0}] = builder.Vertex(p, normal);
                }
            }
            builder.Quad(id(axis, side, -1, -1), id(axis, side, 1, -1), id(axis, side, 1, 1), id(axis, side, -1, 1));
        }
    }
    // The face corner of face (axis, side) nearest a point of signs s.
    auto near = [&](int axis, const std::array<int, 3>& s) {
        // Picks the face's side from the sign on its own axis and the corner from the other two.
        // For axis 1 and signs 1, -1, 1 that is the bottom face's corner at positive Z and
        // positive X.
        const int u = (axis + 1) % 3;
        const int v = (axis + 2) % 3;
        return id(axis, s[static_cast<std::size_t>(axis)], s[static_cast<std::size_t>(u)],
                  s[static_cast<std::size_t>(v)]);
    };
    // Edge strips, between two faces along the third axis.
    for (int a = 0; a < 3; ++a) {
        // Taking each axis with the next gives every pair once; four sign combinations for each
        // pair make the box's 12 edges.
        const int b = (a + 1) % 3;
        const int c = (a + 2) % 3;
        for (const int sa : {-1, 1}) {
            for (const int sb : {-1, 1}) {
                std::array<int, 3> low{};
                std::array<int, 3> high{};
                low[static_cast<std::size_t>(a)] = high[static_cast<std::size_t>(a)] = sa;
                low[static_cast<std::size_t>(b)] = high[static_cast<std::size_t>(b)] = sb;
                low[static_cast<std::size_t>(c)] = -1;
                high[static_cast<std::size_t>(c)] = 1;
                // Goes along the edge on one face and back on the other, which keeps the four
                // corners in ring order.
                builder.Quad(near(a, low), near(a, high), near(b, high), near(b, low));
            }
        }
    }
    // Corner triangles.
    for (const int sx : {-1, 1}) {
        for (const int sy : {-1, 1}) {
            for (const int sz : {-1, 1}) {
                const std::array<int, 3> s{sx, sy, sz};
                // One corner from each of the three faces that meet here closes the gap between
                // the strips.
                builder.Triangle(near(0, s), near(1, s), near(2, s));
            }
        }
    }
    return builder.Finish();
}

/// An ellipsoid of `segments` around and half as many rings.
MeshData Sphere(Vec3 size, int segments) {
    const int around = std::max(segments, 4);
    // The default of 10 segments gives 5 rings of quads. Two is the least that leaves a row of
    // corners between the poles.
    const int rings = std::max(around / 2, 2);
    const Vec3 radius = size * 0.5f;
    Builder builder;
    std::vector<std::uint32_t> ids;
    for (int ring = 0; ring <= rings; ++ring) {
        const float polar = std::numbers::pi_v<float> * static_cast<float>(ring) / static_cast<float>(rings);
        // The last step repeats the first one's place, so a quad can take step + 1 without
        // wrapping round. With 10 segments a row therefore has 11 corners.
        for (int step = 0; step <= around; ++step) {
            const float angle = Tau * static_cast<float>(step) / static_cast<float>(around);
            const Vec3 unit{std::sin(polar) * std::cos(angle), std::cos(polar), std::sin(polar) * std::sin(angle)};
            // Dividing by the radius keeps the normal square to a stretched surface, where the
            // plain direction would lean. With radii 1, 0.5 and 1 the Y part is doubled before
            // normalising, as a flattened ball faces more upward.
            ids.push_back(builder.Vertex(unit * radius, unit / radius));
        }
    }
    const int row = around + 1;
    for (int ring = 0; ring < rings; ++ring) {
        for (int step = 0; step < around; ++step) {
            const auto at = [&](int r, int s) {
                // Rows lie one after another: with 10 segments, ring 2 and step 3 is entry 2 * 11
                // + 3 = 25.
                return ids[static_cast<std::size_t>(r) * static_cast<std::size_t>(row) + static_cast<std::size_t>(s)];
            };
            builder.Quad(at(ring, step), at(ring, step + 1), at(ring + 1, step + 1), at(ring + 1, step));
        }
    }
    MeshData mesh = builder.Finish();
    // Tests the number asked for, not the raised one: 3 segments are built with 4 and shaded flat.
    // 8 is still faceted, 9 is smooth.
    return segments < FlatBelowSegments ? Flatten(mesh) : mesh;
}

/// A cylinder along Y whose top radius is `topScale` of its bottom; 0 makes a cone with a point.
MeshData Cylinder(Vec3 size, int segments, float topScale) {
    const int around = std::max(segments, 3);
    const float halfHeight = size.y * 0.5f;
    const Vec2 bottom{size.x * 0.5f, size.z * 0.5f};
    const Vec2 top = bottom * std::max(topScale, 0.0f);
    Builder builder;
    std::vector<std::uint32_t> lower;
    std::vector<std::uint32_t> upper;
    std::vector<Vec3> bottomCap;
    std::vector<Vec3> topCap;
    // How much radius is lost per unit of height, which tilts the side normals upward. A cone 1
    // wide and 1 high gets 0.5; a straight cylinder gets 0. The floor on the height avoids
    // dividing by zero.
    const float slope = (bottom.x - top.x) / std::max(size.y, 1e-6f);
    for (int step = 0; step <= around; ++step) {
        const float angle = Tau * static_cast<float>(step) / static_cast<float>(around);
        const Vec2 ring{std::cos(angle), std::sin(angle)};
        const Vec3 normal{ring.x / std::max(bottom.x, 1e-6f) * bottom.x, slope, ring.y};
        lower.push_back(builder.Vertex({ring.x * bottom.x, -halfHeight, ring.y * bottom.y}, normal));
        upper.push_back(builder.Vertex({ring.x * top.x, halfHeight, ring.y * top.y}, normal));
        // The sides need the repeated closing corner, but a cap is a polygon that should list each
        // corner once.
        if (step < around) {
            bottomCap.push_back({ring.x * bottom.x, -halfHeight, ring.y * bottom.y});
            topCap.push_back({ring.x * top.x, halfHeight, ring.y * top.y});
        }
    }
    for (int step = 0; step < around; ++step) {
        const auto s = static_cast<std::size_t>(step);
        // On a cone both upper corners are at the tip, so the quad's second triangle has no area
        // and the builder drops it.
        builder.Quad(lower[s], lower[s + 1], upper[s + 1], upper[s]);
    }
    builder.Face(bottomCap);
    // A cone has no top cap: its corners would all be one point, which has no normal.
    if (topScale > 0) {
        builder.Face(topCap);
    }
    MeshData mesh = builder.Finish();
    return segments < FlatBelowSegments ? Flatten(mesh) : mesh;
}

/// A capsule along Y: a tube with a half-sphere at each end, `size.y` long in all.
MeshData Capsule(Vec3 size, int segments) {
    const int around = std::max(segments, 4);
    const int capRings = std::max(around / 4, 1);
    const Vec2 radius{size.x * 0.5f, size.z * 0.5f};
    // Half the length of the straight tube. A capsule 1 wide and 2 long has 1 - 0.5 = 0.5. When
    // the length is no more than the width this is 0 and the half-spheres meet without a tube.
    const float reach = std::max(size.y * 0.5f - std::max(radius.x, radius.y), 0.0f);
    Builder builder;
    std::vector<std::vector<std::uint32_t>> rows;
    // From the top pole down: the upper cap's rings, then the lower cap's.
    for (int ring = 0; ring <= 2 * capRings + 1; ++ring) {
        const bool upperHalf = ring <= capRings;
        // Counts the equator twice, once for each cap. With 2 cap rings the six rows have k = 0,
        // 1, 2, 2, 3, 4; the two rows of k = 2 sit at plus and minus reach, and the quads between
        // them are the tube.
        const int k = upperHalf ? ring : ring - 1;
        const float polar = std::numbers::pi_v<float> * 0.5f * static_cast<float>(k) / static_cast<float>(capRings);
        const float centre = upperHalf ? reach : -reach;
        std::vector<std::uint32_t> row;
        for (int step = 0; step <= around; ++step) {
            const float angle = Tau * static_cast<float>(step) / static_cast<float>(around);
            const Vec3 unit{std::sin(polar) * std::cos(angle), std::cos(polar), std::sin(polar) * std::sin(angle)};
            const Vec3 position{unit.x * radius.x, centre + unit.y * radius.x, unit.z * radius.y};
            row.push_back(builder.Vertex(position, unit));
        }
        rows.push_back(std::move(row));
    }
    for (std::size_t r = 0; r + 1 < rows.size(); ++r) {
        for (std::size_t s = 0; s < static_cast<std::size_t>(around); ++s) {
            builder.Quad(rows[r][s], rows[r][s + 1], rows[r + 1][s + 1], rows[r + 1][s]);
        }
    }
    // Unlike the sphere and the cylinder, a capsule stays smooth at any number of segments.
    return builder.Finish();
}

/// A ridge: a triangular prism along Z standing on its base.
MeshData Wedge(Vec3 size) {
    const Vec3 h = size * 0.5f;
    // The base lies at height 0, so the origin is on the surface and could not tell which way the
    // base faces. A third of the height is the middle of the triangular section.
    Builder builder({0, size.y / 3, 0});
    const std::array<Vec3, 3> front{Vec3{-h.x, 0, -h.z}, Vec3{h.x, 0, -h.z}, Vec3{0, size.y, -h.z}};
    const std::array<Vec3, 3> back{Vec3{-h.x, 0, h.z}, Vec3{h.x, 0, h.z}, Vec3{0, size.y, h.z}};
    builder.Face(front);
    builder.Face(back);
    // The first side is the base, the other two are the slopes up to the ridge.
    for (std::size_t i = 0; i < 3; ++i) {
        const std::size_t j = (i + 1) % 3;
        const std::array<Vec3, 4> side{front[i], front[j], back[j], back[i]};
        builder.Face(side);
    }
    return builder.Finish();
}

}  // namespace

void MeshData::Append(const MeshData& other, const Mat4& transform) {
    // Read before any corner is added: the other mesh's indices count from 0 and are shifted by
    // this. Appended to 24 corners, its index 3 becomes 27.
    const auto base = static_cast<std::uint32_t>(positions.size());
    const glm::mat3 linear(transform);
    // The inverse transpose keeps normals square to the surface under uneven scaling. Stretching X
    // by 2 turns a normal along (1, 1, 0) towards (0.5, 1, 0). The matrix must have an inverse, so
    // no axis may be scaled to 0.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    for (std::size_t i = 0; i < other.positions.size(); ++i) {
        positions.push_back(Vec3(transform * Vec4(other.positions[i], 1)));
        normals.push_back(glm::normalize(normalMatrix * other.normals[i]));
        // Moved as a place is, not as a normal, and left at its length: the hull is pushed out as far as the
        // part's own would be under the same matrix, scaled ones included.
        outlineNormals.push_back(linear * other.outlineNormals[i]);
    }
    for (const std::uint32_t index : other.indices) {
        indices.push_back(base + index);
    }
}

// Gives corners at one place a common direction to be pushed out along. With their own normals,
// the faces of a hard edge would move apart and leave gaps in the hull. At a cube's corner the
// three face normals sum to (1, 1, 1), so each of the three corners gets about 0.577 on every
// axis.
void MeshData::ComputeOutlineNormals() {
    std::map<std::tuple<long, long, long>, Vec3> sums;
    // Rounds places to a grid of 1/500 = 0.002 units: 1.0004 becomes 500.2, then 500, the same
    // cell as 1.0.
    auto key = [](Vec3 p) {
        return std::tuple<long, long, long>{std::lround(p.x * WeldScale), std::lround(p.y * WeldScale),
                                            std::lround(p.z * WeldScale)};
    };
    // Each distinct direction at a place counts once, however many corners share it.
    std::map<std::tuple<long, long, long>, std::vector<Vec3>> seen;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        std::vector<Vec3>& directions = seen[key(positions[i])];
        // Above 0.999 the directions are within about 2.6 degrees and count as one. Otherwise a
        // flat face cut into several triangles would pull the sum towards itself.
        const bool known = std::ranges::any_of(directions, [&](Vec3 d) { return glm::dot(d, normals[i]) > 0.999f; });
        if (!known) {
            directions.push_back(normals[i]);
            sums[key(positions[i])] += normals[i];
        }
    }
    outlineNormals.resize(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const Vec3 sum = sums[key(positions[i])];
        // Opposite normals, as on the two sides of a thin sheet, cancel out and leave nothing to
        // normalise, so the corner keeps its own.
        outlineNormals[i] = glm::dot(sum, sum) > 1e-12f ? glm::normalize(sum) : normals[i];
    }
}

Bounds MeshData::GetBounds() const {
    if (positions.empty()) {
        return {};
    }
    // Starts from a real corner, not from zero, so that the origin is not drawn into the bounds of
    // a mesh lying away from it.
    Vec3 low = positions[0];
    Vec3 high = positions[0];
    for (const Vec3 p : positions) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    return Bounds::FromMinMax(low, high);
}

MeshData BuildPrimitive(const PrimitiveShape& shape) {
    // Zero or a negative number of segments means the shape's default.
    const auto segments = [&](int fallback) { return shape.segments > 0 ? shape.segments : fallback; };
    switch (shape.primitive) {
        case Primitive::Box:
            return Box(shape.size);
        case Primitive::RoundedBox:
            return RoundedBox(shape.size, shape.rounding);
        case Primitive::Sphere:
            return Sphere(shape.size, segments(DefaultSphereSegments));
        case Primitive::Cylinder:
            return Cylinder(shape.size, segments(DefaultRoundSegments), shape.topScale);
        case Primitive::Cone:
            // The shape's own top scale is ignored here.
            return Cylinder(shape.size, segments(DefaultRoundSegments), 0);
        case Primitive::Capsule:
            return Capsule(shape.size, segments(DefaultCapsuleSegments));
        case Primitive::Wedge:
            return Wedge(shape.size);
    }
    // Reached only by a value that no case names, which is drawn as a plain box.
    return Box(shape.size);
}

// The point must lie behind the plane of every triangle by at least the margin, which depends on
// outward winding. In a box reaching to x = 0.5 with a margin of 0.005, x = 0.49 is 0.01 behind
// that face and passes, while 0.497 is only 0.003 behind it and fails.
bool InsideConvex(const MeshData& solid, Vec3 point, float margin) {
    for (std::size_t i = 0; i + 2 < solid.indices.size(); i += 3) {
        const Vec3 a = solid.positions[solid.indices[i]];
        const Vec3 outward =
            glm::cross(solid.positions[solid.indices[i + 1]] - a, solid.positions[solid.indices[i + 2]] - a);
        const float length = glm::length(outward);
        // Dividing by the length turns the product into a distance. Triangles without area have no
        // direction and are passed over.
        if (length > 1e-12f && glm::dot(outward, point - a) / length > -margin) {
            return false;
        }
    }
    // With no triangles the loop refuses nothing, so an empty solid has to be ruled out here.
    return !solid.indices.empty();
}

// Tests each corner once against each cover, since triangles share corners, then copies the
// triangles that stay. The covers are convex solids in their own space, and each one's matrix
// brings the mesh's places there, so the margin is measured in the cover's units.
MeshData WithoutCoveredTriangles(const MeshData& mesh, std::span<const ConvexCover> covers, float inkWidth) {
    /// How far within a cover a corner must lie: well under a pixel, well over rounding.
    constexpr float Margin = 0.005f;
    // Which corners lie within each cover, their ink's place too.
    std::vector<std::vector<bool>> within;
    for (const ConvexCover& cover : covers) {
        std::vector<bool>& inside = within.emplace_back(mesh.positions.size());
        for (std::size_t corner = 0; corner < mesh.positions.size(); ++corner) {
            const Vec3 place = mesh.positions[corner];
            // Where the ink hull puts this corner. Testing the bare place alone would remove
            // triangles whose ink still shows outside the cover.
            const Vec3 inked = place + mesh.outlineNormals[corner] * inkWidth;
            inside[corner] = InsideConvex(*cover.solid, Vec3(cover.toSolid * Vec4(place, 1)), Margin) &&
                             InsideConvex(*cover.solid, Vec3(cover.toSolid * Vec4(inked, 1)), Margin);
        }
    }
    MeshData kept;
    constexpr std::uint32_t Unset = std::numeric_limits<std::uint32_t>::max();
    std::vector<std::uint32_t> renumbered(mesh.positions.size(), Unset);
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const std::array<std::uint32_t, 3> corners{mesh.indices[i], mesh.indices[i + 1], mesh.indices[i + 2]};
        // One cover has to hold all three corners. Being convex, it then holds the whole triangle;
        // corners spread over two covers would prove nothing about what lies between them.
        const bool covered = std::ranges::any_of(within, [&](const std::vector<bool>& inside) {
            return std::ranges::all_of(corners, [&](std::uint32_t corner) { return inside[corner]; });
        });
        if (covered) {
            continue;
        }
        for (const std::uint32_t corner : corners) {
            // Corners are numbered in the order they are first used: if the first kept triangle is
            // 4, 7, 9, those become 0, 1, 2. Corners used only by dropped triangles are not
            // copied.
            if (renumbered[corner] == Unset) {
                renumbered[corner] = static_cast<std::uint32_t>(kept.positions.size());
                kept.positions.push_back(mesh.positions[corner]);
                kept.normals.push_back(mesh.normals[corner]);
                kept.outlineNormals.push_back(mesh.outlineNormals[corner]);
            }
            kept.indices.push_back(renumbered[corner]);
        }
    }
    return kept;
}

// The part must already be in its place, as it is added untransformed. Each resize fills only the
// new entries: after a part of 24 corners, another 24 get this joint and these colours while the
// first keep theirs. All three arrays must have matched the corners before the call.
void SkinMeshData::Append(const MeshData& part, glm::vec2 joint, Vec3 albedo, Vec4 emission) {
    mesh.Append(part, Mat4{1});
    joints.resize(mesh.positions.size(), joint);
    albedos.resize(mesh.positions.size(), albedo);
    emissions.resize(mesh.positions.size(), emission);
}

namespace {

// The three fields are found at multiples of a Vec3's size, as attributes 0 to 2, so they must
// keep this order with nothing between them.
struct PackedVertex {
    Vec3 position;
    Vec3 normal;
    Vec3 outlineNormal;
};

// Read as attributes 3 to 5, each at its field's own offset.
struct PackedSkin {
    glm::vec2 joint;
    Vec3 albedo;
    Vec4 emission;
};

/// What the shadow and ink passes read of a corner: its place, its outline normal, and of a skin its joint,
/// whether it casts a shadow and its ink width, bit for bit, so that corners that agree draw alike.
struct ShapeKey {
    std::array<std::uint32_t, 9> bits{};

    bool operator==(const ShapeKey& other) const = default;
};

struct ShapeKeyHash {
    std::size_t operator()(const ShapeKey& key) const {
        std::size_t hash = 0;
        for (const std::uint32_t bits : key.bits) {
            // Multiplying after each word makes the order count, so swapped coordinates hash
            // differently. Keys that still collide are told apart by comparing them.
            hash = (hash ^ bits) * 0x100000001B3ull;
        }
        return hash;
    }
};

// Leaves out the shading normal, the albedo and the emission's first three parts, so corners that
// differ only in those merge. Without a skin its three places are zero.
ShapeKey KeyOf(const PackedVertex& vertex, const PackedSkin* skin) {
    ShapeKey key;
    const std::array<float, 9> values{vertex.position.x,
                                      vertex.position.y,
                                      vertex.position.z,
                                      vertex.outlineNormal.x,
                                      vertex.outlineNormal.y,
                                      vertex.outlineNormal.z,
                                      skin != nullptr ? skin->joint.x : 0.0f,
                                      skin != nullptr ? skin->joint.y : 0.0f,
                                      skin != nullptr ? skin->emission.w : 0.0f};
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Comparing bits keeps 0.0 and -0.0 apart. That costs at most a spare corner and never
        // merges two that differ.
        key.bits[i] = std::bit_cast<std::uint32_t>(values[i]);
    }
    return key;
}

/// Corners and triangles on the graphics card: the shared attributes first, then the skin's, each packed in
/// a block of its own.
void MakeVertexArray(const std::vector<PackedVertex>& vertices, const std::vector<PackedSkin>& skin,
                     const std::vector<std::uint32_t>& indices, unsigned& vertexArray, unsigned& vertexBuffer,
                     unsigned& indexBuffer) {
    // Each corner's attributes lie together, the skin's after the shared ones, so every attribute sits at
    // the same place in every mesh of its kind. With the skin's in a block after all the corners, its place
    // followed the number of corners, and the software renderer built its vertex code anew for each size
    // of skin at the skin's first draw.
    const std::size_t count = vertices.size();
    // Nine floats for a corner without a skin, eighteen with one.
    const std::size_t stride = sizeof(PackedVertex) + (skin.empty() ? 0 : sizeof(PackedSkin));
    std::vector<std::byte> packed(count * stride);
    for (std::size_t i = 0; i < count; ++i) {
        std::memcpy(packed.data() + i * stride, &vertices[i], sizeof(PackedVertex));
        if (!skin.empty()) {
            std::memcpy(packed.data() + i * stride + sizeof(PackedVertex), &skin[i], sizeof(PackedSkin));
        }
    }
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size()), packed.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &indexBuffer);
    // GL records this binding in the vertex array, which is why that array is bound first and why
    // drawing later needs to bind nothing else.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    const auto strideGl = static_cast<GLsizei>(stride);
    for (GLuint attribute = 0; attribute < 3; ++attribute) {
        FloatAttribute(attribute, 3, strideGl, attribute * sizeof(Vec3));
    }
    if (!skin.empty()) {
        constexpr std::size_t at = sizeof(PackedVertex);
        FloatAttribute(3, 2, strideGl, at + offsetof(PackedSkin, joint));
        FloatAttribute(4, 3, strideGl, at + offsetof(PackedSkin, albedo));
        FloatAttribute(5, 4, strideGl, at + offsetof(PackedSkin, emission));
    }
    // Unbound so that a later index buffer binding does not end up in this mesh's vertex array.
    glBindVertexArray(0);
}

}  // namespace

GpuMesh::GpuMesh(const MeshData& data) : _indexCount(data.indices.size()), _bounds(data.GetBounds()) {
    Upload(data, nullptr);
}

GpuMesh::GpuMesh(const SkinMeshData& data) : _indexCount(data.mesh.indices.size()), _bounds(data.mesh.GetBounds()) {
    std::vector<PackedSkin> skin(data.mesh.positions.size());
    for (std::size_t i = 0; i < skin.size(); ++i) {
        // Joints, albedos and emissions must each have one entry per corner, as
        // SkinMeshData::Append leaves them.
        skin[i] = {data.joints[i], data.albedos[i], data.emissions[i]};
    }
    Upload(data.mesh, skin.data());
}

// The second argument is null or points to one PackedSkin for each corner; it is untyped because
// that struct is local to this source.
void GpuMesh::Upload(const MeshData& data, const void* skinned) {
    FrameEvents::Note(FrameEvents::Kind::MeshUploaded);
    const std::size_t count = data.positions.size();
    std::vector<PackedSkin> skin;
    if (skinned != nullptr) {
        const auto* first = static_cast<const PackedSkin*>(skinned);
        skin.assign(first, first + count);
    }
    _vertexCount = count;
    std::vector<PackedVertex> vertices(count);
    for (std::size_t i = 0; i < count; ++i) {
        vertices[i] = {data.positions[i], data.normals[i], data.outlineNormals[i]};
    }
    MakeVertexArray(vertices, skin, data.indices, _vertexArray, _vertexBuffer, _indexBuffer);

    // The shape: the first corner of each kind stands for the others; what it carries besides the key is
    // read by no pass that draws the shape.
    std::unordered_map<ShapeKey, std::uint32_t, ShapeKeyHash> found;
    // For each full corner, the number of the shape corner standing in for it.
    std::vector<std::uint32_t> shapeOf(count);
    std::vector<PackedVertex> shapeVertices;
    std::vector<PackedSkin> shapeSkin;
    for (std::size_t i = 0; i < count; ++i) {
        // A new key takes the next free number; a known one keeps the number it got first. A plain
        // box goes from 24 corners to 8, because the three corners at each place share an outline
        // normal.
        const auto [place, added] = found.try_emplace(KeyOf(vertices[i], skin.empty() ? nullptr : &skin[i]),
                                                      static_cast<std::uint32_t>(shapeVertices.size()));
        if (added) {
            shapeVertices.push_back(vertices[i]);
            if (!skin.empty()) {
                shapeSkin.push_back(skin[i]);
            }
        }
        shapeOf[i] = place->second;
    }
    std::vector<std::uint32_t> shapeIndices(data.indices.size());
    // Triangles keep their number and order and only point to other corners, so one index count
    // serves both draws.
    std::ranges::transform(data.indices, shapeIndices.begin(), [&](std::uint32_t index) { return shapeOf[index]; });
    _shapeVertexCount = shapeVertices.size();
    MakeVertexArray(shapeVertices, shapeSkin, shapeIndices, _shapeVertexArray, _shapeVertexBuffer, _shapeIndexBuffer);
}

GpuMesh::~GpuMesh() {
    glDeleteBuffers(1, &_shapeIndexBuffer);
    glDeleteBuffers(1, &_shapeVertexBuffer);
    glDeleteVertexArrays(1, &_shapeVertexArray);
    glDeleteBuffers(1, &_indexBuffer);
    glDeleteBuffers(1, &_vertexBuffer);
    glDeleteVertexArrays(1, &_vertexArray);
}

// The caller must have its program and uniforms set. The vertex array stays bound afterwards.
void GpuMesh::Draw() const {
    glBindVertexArray(_vertexArray);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(_indexCount), GL_UNSIGNED_INT, nullptr);
}

// Gives fewer corners to transform for the same triangles. Merged corners carry the normal and
// colours of the first one found, so a pass that shades the surface has to use Draw.
void GpuMesh::DrawShape() const {
    glBindVertexArray(_shapeVertexArray);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(_indexCount), GL_UNSIGNED_INT, nullptr);
}

}  // namespace rotfang
