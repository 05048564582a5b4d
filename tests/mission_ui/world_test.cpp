/*
 * Covers three pieces of the mission's world: a floor tiler that fills a box collider with copies
 * of a mesh, a curve that publishes the world's bend, and a shadow camera that publishes its
 * matrix. Their results are read both from the components and from the shared state they write to,
 * WorldBend and GlobalProperties, which is updated as frames run.
 */
#include "combat/health/damageable.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/world_bend.hpp"
#include "mission_ui/world/curved_world_object.hpp"
#include "mission_ui/world/mesh_tiler.hpp"
#include "mission_ui/world/shadow_camera.hpp"
#include "tests/mission_ui/support/mission_ui_fixture.hpp"

#include <fmt/format.h>

namespace rotfang {
namespace {

using WorldTest = test::MissionUiTest;

TEST_F(WorldTest, TheBoxHoldsAsManyWholeTileStepsAsFit) {
    struct Case {
        Vec3 box;
        glm::ivec2 tiles;
    };
    // The counts fit a step of 1.5 for a tile 1 wide: 10 / 1.5 = 6.67 gives 6, 3 gives 2, exactly
    // 1.5 gives 1, and 1.4 gives 0, which leaves an empty grid with no triangles.
    for (const Case& c : {Case{{10, 1, 10}, {6, 6}}, Case{{1.4f, 1, 10}, {0, 6}}, Case{{3, 1, 1.5f}, {2, 1}}}) {
        SCOPED_TRACE(fmt::format("{} x {}", c.box.x, c.box.z));
        SceneObject& floor = TestScene().CreateObject("Floor");
        // The collider and the renderer go on before the tiler, which bakes as soon as it is
        // enabled and needs both by then.
        floor.AddComponent<BoxCollider>().SetSize(c.box);
        MeshRenderer& renderer = floor.AddComponent<MeshRenderer>();
        MeshTiler& tiler = AddAuthored<MeshTiler>(floor, "{singleMesh: {primitive: Box, size: [1, 0.1, 1]}}");
        EXPECT_EQ(tiler.TileCount(), c.tiles);
        const MeshData one = BuildPrimitive({.primitive = Primitive::Box, .size = {1, 0.1f, 1}});
        const size_t triangles = one.TriangleCount() * static_cast<size_t>(c.tiles.x * c.tiles.y);
        EXPECT_EQ(tiler.Bake().TriangleCount(), triangles);
        EXPECT_EQ(renderer.Mesh().data.TriangleCount(), triangles) << "enabled, it baked the grid into its renderer";
    }
}

TEST_F(WorldTest, TheCurveKeepsAheadOfThePlayerAtTheRoomsCentre) {
    SceneObject& player = TestScene().CreateObject("Hero");
    player.SetTag("Player");
    player.AddComponent<Damageable>();
    player.GetTransform().SetPosition({3, 0, -4});
    CurvedWorldObject& curve = AddAuthored<CurvedWorldObject>(TestScene().CreateObject("Curve"), "{strength: 0.004}");
    Frames(1);
    // Only z follows the player, 5 units ahead: -4 + 5 = 1. The player's x of 3 is ignored in
    // favour of the centre's 0.
    EXPECT_EQ(WorldBend::Origin(), (Vec3{0, 0, 1})) << "before the first room the centre is the origin";
    EXPECT_FLOAT_EQ(WorldBend::Strength(), 0.004f);

    curve.SetRoomCenter({10, 0.5f, 40});
    player.GetTransform().SetPosition({12, 0, 30});
    Frames(1);
    // Again z is 30 + 5 = 35, while x and y come from the new room's centre, not from the player's
    // 12 and 0.
    EXPECT_EQ(WorldBend::Origin(), (Vec3{10, 0.5f, 35}));
    Destroy(curve.GetSceneObject());
    Frames(1);
    EXPECT_EQ(WorldBend::Strength(), 0) << "the world is flat again without a mission";
}

TEST_F(WorldTest, TheShadowCameraRestsWithoutRoomsAndAimsAtEachNewOne) {
    SceneObject& object = TestScene().CreateObject("Shadow camera");
    object.GetTransform().SetPosition({0, 20, -10});
    Camera& camera = object.AddComponent<Camera>();
    ShadowCamera& shadows = object.AddComponent<ShadowCamera>();
    Frames(1);
    EXPECT_FALSE(shadows.IsActiveAndEnabled());
    EXPECT_TRUE(GlobalProperties::Values().Matrix(ShadowCamera::MatrixName).has_value());

    shadows.OnNewRoom({0, 0, 10});
    EXPECT_TRUE(shadows.IsActiveAndEnabled());
    const Vec3 forward = object.GetTransform().Forward();
    // From (0, 20, -10) to the room at (0, 0, 10) the direction is (0, -20, 20), of length 28.28,
    // so the normalised y is about -0.707.
    EXPECT_NEAR(forward.y, -20 / std::sqrt(20.0f * 20 + 20 * 20), 1e-4f);
    EXPECT_EQ(shadows.PublishedMatrix(), camera.ViewProjection(1));
}

}  // namespace
}  // namespace rotfang
