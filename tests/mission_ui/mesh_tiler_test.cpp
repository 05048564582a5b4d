/*
 * Sizes a box collider, puts a tiler on it and checks both the tile count and the triangles of the
 * baked mesh.
 */
#include "mission_ui/world/mesh_tiler.hpp"
#include "engine/physics/collider.hpp"
#include "tests/mission_ui/support/mission_ui_fixture.hpp"

#include <fmt/format.h>

namespace rotfang {
namespace {

using MeshTilerTest = test::MissionUiTest;

TEST_F(MeshTilerTest, TheBoxHoldsAsManyWholeTileStepsAsFit) {
    struct Case {
        Vec3 box;
        glm::ivec2 tiles;
    };
    // The expected counts fit a step of 1.5 rounded down: 10 gives 6, 3 gives 2, 1.5 gives exactly
    // 1 and 1.4 gives none.
    for (const Case& c : {Case{{10, 1, 10}, {6, 6}}, Case{{1.4f, 1, 10}, {0, 6}}, Case{{3, 1, 1.5f}, {2, 1}}}) {
        SCOPED_TRACE(fmt::format("{} x {}", c.box.x, c.box.z));
        SceneObject& floor = TestScene().CreateObject("Floor");
        floor.AddComponent<BoxCollider>().SetSize(c.box);
        MeshTiler& tiler = AddAuthored<MeshTiler>(floor, "{singleMesh: {primitive: Box, size: [1, 0.1, 1]}}");
        EXPECT_EQ(tiler.TileCount(), c.tiles);
        const MeshData one = BuildPrimitive({.primitive = Primitive::Box, .size = {1, 0.1f, 1}});
        // A count of zero on one axis empties the whole bake, as 0 x 6 tiles make no triangles.
        EXPECT_EQ(tiler.Bake().TriangleCount(), one.TriangleCount() * static_cast<size_t>(c.tiles.x * c.tiles.y));
    }
}

}  // namespace
}  // namespace rotfang
