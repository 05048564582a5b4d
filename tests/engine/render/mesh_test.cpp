#include "engine/render/mesh.hpp"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <tuple>

namespace rotfang {
namespace {

using Place = std::tuple<long, long, long>;

Place PlaceOf(Vec3 p) {
    return {std::lround(p.x * 1000), std::lround(p.y * 1000), std::lround(p.z * 1000)};
}

/// The volume enclosed, positive when every triangle faces outward.
float SignedVolume(const MeshData& mesh) {
    float volume = 0;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const Vec3 a = mesh.positions[mesh.indices[i]];
        const Vec3 b = mesh.positions[mesh.indices[i + 1]];
        const Vec3 c = mesh.positions[mesh.indices[i + 2]];
        volume += glm::dot(a, glm::cross(b, c)) / 6;
    }
    return volume;
}

/// Every edge, taken between places, is used once in each direction: the surface is closed and
/// consistently wound.
bool IsClosed(const MeshData& mesh) {
    std::map<std::pair<Place, Place>, int> edges;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        for (std::size_t k = 0; k < 3; ++k) {
            const Place from = PlaceOf(mesh.positions[mesh.indices[i + k]]);
            const Place to = PlaceOf(mesh.positions[mesh.indices[i + (k + 1) % 3]]);
            edges[{from, to}]++;
        }
    }
    for (const auto& [edge, count] : edges) {
        if (count != 1 || !edges.contains({edge.second, edge.first})) {
            return false;
        }
    }
    return true;
}

TEST(MeshTest, EveryPrimitiveIsClosedWoundOutwardAndAsBigAsAsked) {
    struct Case {
        PrimitiveShape shape;
        float volume = 0;
        float tolerance = 0;
        std::size_t triangles = 0;
    };
    const float pi = 3.14159265f;
    // A regular hexagon of radius 1 has this area.
    const float hexagon = 1.5f * std::sqrt(3.0f);
    const Case cases[] = {
        {{.primitive = Primitive::Box, .size = {1, 2, 3}}, 6, 1e-4f, 12},
        {{.primitive = Primitive::RoundedBox, .size = {1, 2, 3}, .rounding = 0.2f}, 6, 0.5f, 44},
        {{.primitive = Primitive::Sphere, .size = {2, 2, 2}, .segments = 16}, 4 * pi / 3, 0.3f, 16 * 8 * 2 - 32},
        {{.primitive = Primitive::Sphere, .size = {2, 2, 2}, .segments = 6}, hexagon, 1e-3f, 6 * 3 * 2 - 12},
        {{.primitive = Primitive::Cylinder, .size = {2, 1, 2}, .segments = 24}, pi, 0.05f, 24 * 2 + 22 * 2},
        {{.primitive = Primitive::Cone, .size = {2, 3, 2}, .segments = 6}, hexagon, 1e-3f, 6 + 4},
        {{.primitive = Primitive::Capsule, .size = {1, 3, 1}, .segments = 16}, pi * 0.25f * 2 + pi / 6, 0.15f, 0},
        {{.primitive = Primitive::Wedge, .size = {2, 1, 3}}, 3, 1e-4f, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            fmt::format("primitive {} with {} segments", static_cast<int>(c.shape.primitive), c.shape.segments));
        const MeshData mesh = BuildPrimitive(c.shape);
        EXPECT_TRUE(IsClosed(mesh));
        EXPECT_NEAR(SignedVolume(mesh), c.volume, c.tolerance);
        if (c.triangles != 0) {
            EXPECT_EQ(mesh.TriangleCount(), c.triangles);
        }
        ASSERT_EQ(mesh.outlineNormals.size(), mesh.positions.size());
        // Pushed out along the outline normals, the hull stays closed and grows.
        MeshData hull = mesh;
        for (std::size_t i = 0; i < hull.positions.size(); ++i) {
            hull.positions[i] += hull.outlineNormals[i] * 0.05f;
        }
        EXPECT_TRUE(IsClosed(hull));
        EXPECT_GT(SignedVolume(hull), SignedVolume(mesh));
    }
}

TEST(MeshTest, LeavesOutOnlyTrianglesWhollyWithinACoverWithTheirInk) {
    const MeshData cube = BuildPrimitive({.primitive = Primitive::Box, .size = {2, 2, 2}});
    const MeshData ball = BuildPrimitive({.primitive = Primitive::Sphere, .size = {1, 1, 1}, .segments = 12});
    struct Case {
        const char* name;
        Vec3 ballAt;
        float ink;
        bool all;
        bool none;
    };
    const Case cases[] = {
        {"deep inside", {0, 0, 0}, 0.1f, true, false},
        {"inside, but its ink would reach past the faces", {0, 0, 0}, 1.5f, false, true},
        {"half out", {1, 0, 0}, 0.05f, false, false},
        {"wholly out", {3, 0, 0}, 0.05f, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The ball's places are taken into the cube's by the matrix of the ball's place within it.
        const std::vector<ConvexCover> covers{{&cube, glm::translate(Mat4{1}, c.ballAt)}};
        const MeshData kept = WithoutCoveredTriangles(ball, covers, c.ink);
        EXPECT_EQ(kept.indices.empty(), c.all);
        EXPECT_EQ(kept.TriangleCount() == ball.TriangleCount(), c.none);
        // No triangle kept lies deeper within than its ink reaches.
        for (std::size_t i = 0; i < kept.indices.size(); i += 3) {
            EXPECT_FALSE(std::ranges::all_of(std::array<std::size_t, 3>{0, 1, 2}, [&](std::size_t k) {
                return InsideConvex(cube, kept.positions[kept.indices[i + k]] + c.ballAt, c.ink + 0.01f);
            }));
        }
        ASSERT_EQ(kept.outlineNormals.size(), kept.positions.size());
    }
}

TEST(MeshTest, AppendingMovesTheCopyAndTurnsItsNormals) {
    MeshData merged;
    const MeshData box = BuildPrimitive({.primitive = Primitive::Box});
    merged.Append(box, Mat4{1});
    const Mat4 turned = glm::rotate(glm::translate(Mat4{1}, Vec3{5, 0, 0}), glm::radians(90.0f), Vec3{0, 0, 1});
    merged.Append(box, turned);
    EXPECT_EQ(merged.TriangleCount(), 24u);
    EXPECT_NEAR(SignedVolume(merged), 2, 1e-4f);
    const Bounds bounds = merged.GetBounds();
    EXPECT_NEAR(bounds.Max().x, 5.5f, 1e-5f);
    // The first face of the box faces -X; turned a quarter about Z it faces -Y.
    EXPECT_NEAR(merged.normals[box.positions.size()].y, box.normals[0].x, 1e-5f);
    // Scaled, the ink is pushed out twice as far, as on the part drawn on its own under that matrix.
    MeshData scaled;
    scaled.Append(box, glm::scale(Mat4{1}, Vec3{2}));
    EXPECT_NEAR(glm::length(scaled.outlineNormals[0]), 2 * glm::length(box.outlineNormals[0]), 1e-5f);
    EXPECT_NEAR(glm::length(scaled.normals[0]), 1, 1e-5f);
}

}  // namespace
}  // namespace rotfang
