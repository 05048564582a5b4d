/*
 * Checks models authored as text files: colours by palette name, merging of still parts, and blob
 * shadows. Tests write their files, instantiate them through Content(), draw a frame from straight
 * above, and compare pixels or the renderer's counts before and after a change. The unlit material
 * makes exact colour comparison possible. Content() adds its system on first use, after the
 * palette and flat material are on disk, and later calls reuse it so that its types are registered
 * once.
 */
#include "engine/render/blob_shadow.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/render_types.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/static_merge.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "tests/support/engine_fixture.hpp"
#include "tests/support/temp_folder.hpp"

#include <fstream>

namespace rotfang {
namespace {

constexpr glm::ivec2 Resolution{60, 60};

/// Models from authored files in a temporary assets folder, seen from straight above.
class ModelTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Write("Palette", "type: Palette\ncolors: {gold: \"#FFC629\", sky: \"#2FB2FF\", white: \"#FFFFFF\"}\n");
        Write("Materials/Flat", "type: Material\ncolor: white\nunlit: true\n");
        renderer = &App().AddSystem<Renderer>(RendererOptions{.resolution = Resolution});
        SceneObject& eye = TestScene().CreateObject("Camera");
        eye.GetTransform().SetPosition({0, 10, 0});
        eye.GetTransform().SetEulerAngles({90, 0, 0});
        camera = &eye.AddComponent<Camera>();
        camera->SetProjection(Projection::Orthographic);
        // The size is half the view's height, so the square picture shows 6 by 6 units, the figure
        // At divides by.
        camera->SetOrthographicSize(3);
        camera->SetClearColor(Color::Black);
    }

    void Write(const std::string& path, const std::string& text) {
        const auto file = folder.Path() / (path + ".yaml");
        // A file stream does not create folders, and names such as Models/Pair need one.
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    ContentSystem& Content() {
        if (_content == nullptr) {
            _content = &App().AddSystem<ContentSystem>(folder.Path());
            RegisterRenderTypes(_content->Types());
        }
        return *_content;
    }

    Picture Draw() {
        App().Step(1.0f / 60);
        return renderer->MainTarget().Read();
    }

    // Floor point (-1.5, 1.5) gives column 0.25 * 60 = 15 and row 0.25 * 60 = 15. Points must lie
    // within the view: x = 3 would give column 60, one past the last. If the camera is moved, x
    // and z count from the point below it.
    static Color At(const Picture& picture, float x, float z) {
        // Seen from above with +Z up the picture; the view is 6 units across.
        const auto column = static_cast<int>((x / 6 + 0.5f) * Resolution.x);
        const auto row = static_cast<int>((0.5f - z / 6) * Resolution.y);
        return picture.At(column, row);
    }

    TempFolder folder;
    Renderer* renderer = nullptr;
    Camera* camera = nullptr;

    void TearDown() override {
        // The pointer is only borrowed from the application, so it is dropped before the base
        // class tears down.
        _content = nullptr;
        EngineTest::TearDown();
    }

private:
    ContentSystem* _content = nullptr;
};

TEST_F(ModelTest, PartsTakeTheirColoursByNameFromThePalette) {
    Write("Models/Pair", R"(
children:
  Left:
    position: [-1, 0, 0]
    components:
      MeshRenderer: {primitive: Box, material: Materials/Flat, color: gold}
  Right:
    position: [1, 0, 0]
    components:
      MeshRenderer: {primitive: Sphere, segments: 12, material: Materials/Flat, color: sky}
  Odd:
    position: [0, 0, 2]
    components:
      MeshRenderer: {primitive: Box, material: Materials/Flat, color: golf}
)");
    Content().Instantiate("Models/Pair", {.scene = &TestScene()});
    const Picture picture = Draw();
    EXPECT_EQ(At(picture, -1, 0).ToHex(), "#FFC629");
    EXPECT_EQ(At(picture, 1, 0).ToHex(), "#2FB2FF");
    // This is the gap between the two parts, so the black here is the camera's clear colour.
    EXPECT_EQ(At(picture, 0, 0).ToHex(), "#000000");
    // An unknown name is reported once, with the nearest, and draws black.
    log.ExpectError("has no colour 'golf'; did you mean 'gold'?");
    // ExpectError has taken the first report; another one from this frame would be counted below.
    Draw();
    EXPECT_EQ(log.CountErrors("golf"), 0);
}

TEST_F(ModelTest, MergingWhatStandsStillKeepsThePictureAndTheTriangles) {
    Write("Models/Row", R"(
children:
  A:
    position: [-1.5, 0, 0]
    components:
      MeshRenderer: {primitive: RoundedBox, size: [0.8, 0.8, 0.8], material: Materials/Flat, color: gold}
  B:
    position: [0, 0, 0]
    rotation: [0, 30, 0]
    components:
      MeshRenderer: {primitive: Box, size: [0.8, 0.8, 0.8], material: Materials/Flat, color: gold}
  C:
    position: [1.5, 0, 1]
    components:
      MeshRenderer: {primitive: Cylinder, size: [0.8, 0.8, 0.8], material: Materials/Flat, color: sky}
)");
    SceneObject& row = Content().Instantiate("Models/Row", {.scene = &TestScene(), .position = Vec3{0, 0, -0.5f}});
    const Picture before = Draw();
    const std::size_t triangles = renderer->LastStats().triangles;
    const int calls = renderer->LastStats().drawCalls;

    // All three parts are taken, but A and B share the gold and become one call while the sky part
    // keeps its own, so only one call is saved.
    EXPECT_EQ(MergeStatic(row), 3);
    const Picture after = Draw();
    EXPECT_EQ(renderer->LastStats().triangles, triangles);
    EXPECT_EQ(renderer->LastStats().drawCalls, calls - 1);
    int differing = 0;
    for (int y = 0; y < Resolution.y; ++y) {
        for (int x = 0; x < Resolution.x; ++x) {
            differing += before.At(x, y) == after.At(x, y) ? 0 : 1;
        }
    }
    // One pixel in 200, here 18 of 3600, may differ, which leaves room for edges that round
    // differently once merged.
    EXPECT_LE(differing, Resolution.x * Resolution.y / 200);
    EXPECT_EQ(At(after, -1.5f, -0.5f).ToHex(), "#FFC629");
}

TEST_F(ModelTest, MarkedBatchesMergeBySquareOfFloorAndLeaveTheRestApart) {
    Write("Materials/Glass", "type: Material\ncolor: white\nunlit: true\ntransparent: true\n");
    Write("Models/Room", R"(
children:
  Wall:
    components: {StaticBatch: {}}
    children:
      A: {position: [-1.5, 0, 0], components: {MeshRenderer: {primitive: Box, material: Materials/Flat, color: gold}}}
      B: {position: [0, 0, 0], components: {MeshRenderer: {primitive: Box, material: Materials/Flat, color: gold}}}
      C: {position: [0, 0, -1.5], components: {MeshRenderer: {primitive: Box, material: Materials/Flat, color: gold}}}
      Own: {position: [-1.5, 0, -1.5], components: {MeshRenderer: {primitive: Box, material: Materials/Flat, color: gold}}}
      Pane: {position: [1.5, 0, 0], components: {MeshRenderer: {primitive: Box, material: Materials/Glass}}}
      Far: {position: [-1.5, 0, 12], components: {MeshRenderer: {primitive: Box, material: Materials/Flat, color: gold}}}
  Door:
    position: [1.5, 0, 1.5]
    components: {MeshRenderer: {primitive: Box, material: Materials/Flat, color: gold}}
)");
    // The room stands away from the corners of the squares, as the camera does.
    const Vec3 place{5, 0, 5};
    // The camera stays above the room's origin, so the probes below are still given relative to
    // the room.
    camera->GetTransform().SetPosition(place + Vec3{0, 10, 0});
    Draw();
    // Taken before the room exists, as the count to return to once it is destroyed.
    const std::size_t held = renderer->UploadedMeshes();
    SceneObject& room = Content().Instantiate("Models/Room", {.scene = &TestScene(), .position = place});
    // A part given its own material may be changed at any time.
    room.Find("Wall/Own")->GetComponent<MeshRenderer>()->GetMaterial();
    const Picture before = Draw();
    const int calls = renderer->LastStats().drawCalls;

    // A, B and C share a square of floor and draw as one; Far lies in another, merged on its own and still
    // left out of view. The blended pane, the part with its own material and the unmarked door stay apart.
    EXPECT_EQ(MergeStaticBatches(room), 4);
    const Picture after = Draw();
    // A, B and C go from three calls to one, saving two; Far, at z = 12, is outside the view and
    // counts neither before nor after.
    EXPECT_EQ(renderer->LastStats().drawCalls, calls - 2);
    // The last probe, (-2.5, 2.5), is empty background, where merging must add nothing.
    for (const Vec2 probe : {Vec2{-1.5f, 0}, Vec2{0, 0}, Vec2{0, -1.5f}, Vec2{-1.5f, -1.5f}, Vec2{1.5f, 0},
                             Vec2{1.5f, 1.5f}, Vec2{-2.5f, 2.5f}}) {
        EXPECT_EQ(At(after, probe.x, probe.y).ToHex(), At(before, probe.x, probe.y).ToHex())
            << probe.x << ", " << probe.y;
    }
    // The merged meshes go with the room: the frame after it goes frees them on the graphics card.
    DestroyImmediate(room);
    Draw();
    Draw();
    EXPECT_EQ(renderer->UploadedMeshes(), held);
}

TEST_F(ModelTest, BlobShadowsDrawOnlyAtLowQuality) {
    Write("Models/Floor", R"(
children:
  Floor:
    components:
      MeshRenderer: {primitive: Box, size: [6, 0.02, 6], material: Materials/Flat, color: white}
  Unit:
    position: [1, 0, 0]
    components:
      BlobShadow: {radius: 1}
)");
    Content().Instantiate("Models/Floor", {.scene = &TestScene()});
    // At the starting quality the floor is still white under the unit, so the darkening seen next
    // comes from the switch.
    EXPECT_EQ(At(Draw(), 1, 0).ToHex(), "#FFFFFF");
    renderer->SetQuality(RenderQuality::Low);
    const Picture low = Draw();
    // With radius 1 around x = 1 the shadow ends at x = 0 and 2, so its centre darkens while -1.5
    // stays white.
    EXPECT_LT(At(low, 1, 0).r, 0.6f);
    EXPECT_EQ(At(low, -1.5f, 0).ToHex(), "#FFFFFF");
}

}  // namespace
}  // namespace rotfang
