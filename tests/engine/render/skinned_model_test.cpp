#include "engine/render/skinned_model.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/render_types.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/lifecycle.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "tests/support/engine_fixture.hpp"
#include "tests/support/temp_folder.hpp"

#include <GLES3/gl3.h>

#include <cstdint>
#include <fstream>

namespace rotfang {
namespace {

constexpr glm::ivec2 Resolution{80, 80};

/// A lit, inked body of a few parts on joints, under a sun, seen from straight above.
class SkinnedModelTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Write("Palette", "type: Palette\ncolors: {gold: \"#FFC629\", sky: \"#2FB2FF\", rose: \"#E0679B\"}\n");
        Write("Materials/Body", "type: Material\ncolor: gold\nunit: true\noutline: 0.08\n");
        Write("Materials/Prop", "type: Material\ncolor: sky\n");
        Write("Materials/Glow", "type: Material\ncolor: rose\nunlit: true\ncastShadow: false\n");
        Write("Models/Body", R"(
components: {SkinnedModel: {}}
children:
  Torso:
    components:
      MeshRenderer: {primitive: RoundedBox, size: [1.2, 0.8, 0.8], material: Materials/Body}
    children:
      Arm:
        position: [1.3, 0, 0]
        rotation: [0, 20, 0]
        components:
          MeshRenderer: {primitive: Capsule, size: [0.5, 0.5, 1.2], material: Materials/Body, color: rose}
  Hat:
    position: [-1.2, 0, 1.2]
    scale: [1, 1, 0.6]
    components:
      MeshRenderer: {primitive: Sphere, size: [0.8, 0.8, 0.8], material: Materials/Prop, outline: 0}
  EyeL:
    position: [-1.6, 0.5, -1.4]
    components:
      MeshRenderer: {primitive: Box, size: [0.5, 0.2, 0.5], material: Materials/Glow}
  EyeR:
    position: [-0.6, 0.5, -1.4]
    components:
      MeshRenderer: {primitive: Box, size: [0.5, 0.2, 0.5], material: Materials/Glow, color: gold}
)");
        // An eye half sunk in a skull: the half inside, ink and all, never shows.
        Write("Models/Head", R"(
components: {SkinnedModel: {}}
children:
  Head:
    children:
      Skull:
        components:
          MeshRenderer: {primitive: Box, size: [2, 1, 2], material: Materials/Body}
      Eye:
        position: [0.9, 0.2, 0]
        components:
          MeshRenderer: {primitive: Sphere, size: [0.8, 0.8, 0.8], segments: 12, material: Materials/Body, color: rose}
)");
        renderer = &App().AddSystem<Renderer>(RendererOptions{.resolution = Resolution});
        content = &App().AddSystem<ContentSystem>(folder.Path());
        RegisterRenderTypes(content->Types());
        SceneObject& eye = TestScene().CreateObject("Camera");
        eye.GetTransform().SetPosition({0, 10, 0});
        eye.GetTransform().SetEulerAngles({90, 0, 0});
        Camera& camera = eye.AddComponent<Camera>();
        camera.SetProjection(Projection::Orthographic);
        camera.SetOrthographicSize(3);
        camera.SetClearColor(Color::Black);
        SceneObject& sun = TestScene().CreateObject("Sun");
        sun.GetTransform().SetForward(-glm::normalize(Vec3{-0.5f, 0.8f, -0.33f}));
        sun.AddComponent<Light>();
    }

    void Write(const std::string& path, const std::string& text) {
        const auto file = folder.Path() / (path + ".yaml");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    Picture Draw() {
        App().Step(1.0f / 60);
        return renderer->MainTarget().Read();
    }

    static Color At(const Picture& picture, float x, float z) {
        const auto column = static_cast<int>((x / 6 + 0.5f) * Resolution.x);
        const auto row = static_cast<int>((0.5f - z / 6) * Resolution.y);
        return picture.At(column, row);
    }

    /// Whether two colours are the same but for rounding.
    static bool Near(Color a, Color b) {
        const Vec4 gap = glm::abs(a.ToVec4() - b.ToVec4());
        return std::max({gap.x, gap.y, gap.z}) <= 1.5f / 255;
    }

    /// How many pixels differ by more than a step of rounding in any channel.
    static int Differing(const Picture& a, const Picture& b) {
        int differing = 0;
        for (int y = 0; y < Resolution.y; ++y) {
            for (int x = 0; x < Resolution.x; ++x) {
                const Vec4 gap = glm::abs(a.At(x, y).ToVec4() - b.At(x, y).ToVec4());
                differing += std::max({gap.x, gap.y, gap.z}) > 1.5f / 255 ? 1 : 0;
            }
        }
        return differing;
    }

    TempFolder folder;
    Renderer* renderer = nullptr;
    ContentSystem* content = nullptr;
};

TEST_F(SkinnedModelTest, DrawsAsItsPartsInOneCallPerMaterialAndFollowsItsJoints) {
    SceneObject& body = content->Instantiate("Models/Body", {.scene = &TestScene()});
    SkinnedModel& skin = *body.GetComponent<SkinnedModel>();
    skin.SetEnabled(false);
    const Picture parts = Draw();
    const int partCalls = renderer->LastStats().drawCalls;
    const std::size_t triangles = renderer->LastStats().triangles;

    skin.SetEnabled(true);
    const Picture skinned = Draw();
    // Shadow, surface and ink each draw the three lit parts in two calls (two materials), not three; the
    // two unlit eyes, which throw no shadow and have no ink, draw in one.
    EXPECT_EQ(renderer->LastStats().drawCalls, partCalls - 4);
    EXPECT_EQ(renderer->LastStats().triangles, triangles);
    EXPECT_LE(Differing(parts, skinned), Resolution.x * Resolution.y / 400);
    // The torso, the arm, the hat, the torso's edge, the floor and the eyes.
    const std::array<Vec2, 7> probes{
        {{0, 0}, {1.3f, 0}, {-1.2f, 1.2f}, {0.55f, -0.35f}, {2.5f, -2.5f}, {-1.6f, -1.4f}, {-0.6f, -1.4f}}};
    for (const Vec2 probe : probes) {
        EXPECT_TRUE(Near(At(skinned, probe.x, probe.y), At(parts, probe.x, probe.y)))
            << probe.x << ", " << probe.y << ": " << At(skinned, probe.x, probe.y).ToHex() << " against "
            << At(parts, probe.x, probe.y).ToHex();
    }
    EXPECT_NE(At(skinned, 1.3f, 0).ToHex(), "#000000");
    EXPECT_NE(At(skinned, 1.3f, 0).ToHex(), At(skinned, 0, 0).ToHex());

    // A joint that moves takes its part along, and what hangs from it.
    SceneObject& torso = *body.Find("Torso");
    torso.GetTransform().SetPosition({0, 0, -1.5f});
    const Picture moved = Draw();
    EXPECT_EQ(At(moved, 0, 0.3f).ToHex(), "#000000");
    EXPECT_EQ(At(moved, 1.3f, 0).ToHex(), "#000000");
    EXPECT_NE(At(moved, 0, -1.5f).ToHex(), "#000000");
    EXPECT_NE(At(moved, 1.3f, -1.5f).ToHex(), "#000000");
    skin.SetEnabled(false);
    const Picture movedParts = Draw();
    EXPECT_LE(Differing(moved, movedParts), Resolution.x * Resolution.y / 400);
    EXPECT_TRUE(Near(At(moved, 1.3f, -1.5f), At(movedParts, 1.3f, -1.5f)));
}

TEST_F(SkinnedModelTest, APartWithItsOwnLookOrSwitchedOffDrawsApartOrNotAtAll) {
    SceneObject& body = content->Instantiate("Models/Body", {.scene = &TestScene()});
    const Picture before = Draw();
    const int calls = renderer->LastStats().drawCalls;
    MeshRenderer& arm = *body.Find("Torso/Arm")->GetComponent<MeshRenderer>();

    // A flash on one part, and an unlit part's glow in another colour: they stay in the skin and draw in
    // the colours the parts would have on their own.
    MaterialPropertyBlock flash;
    flash.SetColor("_MainColor", Color::White);
    arm.SetPropertyBlock(flash);
    MeshRenderer& eye = *body.Find("EyeL")->GetComponent<MeshRenderer>();
    eye.SetPropertyBlock(flash);
    const Picture flashed = Draw();
    EXPECT_EQ(renderer->LastStats().drawCalls, calls);
    EXPECT_NE(At(flashed, 1.3f, 0).ToHex(), At(before, 1.3f, 0).ToHex());
    EXPECT_EQ(At(flashed, 0, 0).ToHex(), At(before, 0, 0).ToHex());
    EXPECT_EQ(At(flashed, -1.6f, -1.4f).ToHex(), "#FFFFFF");
    EXPECT_EQ(At(flashed, -0.6f, -1.4f).ToHex(), At(before, -0.6f, -1.4f).ToHex());
    SkinnedModel& skin = *body.GetComponent<SkinnedModel>();
    skin.SetEnabled(false);
    const Picture flashedParts = Draw();
    EXPECT_TRUE(Near(At(flashed, 1.3f, 0), At(flashedParts, 1.3f, 0)))
        << At(flashed, 1.3f, 0).ToHex() << " against " << At(flashedParts, 1.3f, 0).ToHex();
    skin.SetEnabled(true);

    // The flash over, the part draws in its own colour again.
    arm.SetPropertyBlock({});
    eye.SetPropertyBlock({});
    EXPECT_EQ(At(Draw(), 1.3f, 0).ToHex(), At(before, 1.3f, 0).ToHex());

    // A glow switched on by a block is more than a colour: that part draws on its own.
    MaterialPropertyBlock glow;
    glow.EnableKeyword("_EMISSION");
    glow.SetColor("_EmissionColor", Color::White);
    arm.SetPropertyBlock(glow);
    Draw();
    EXPECT_EQ(renderer->LastStats().drawCalls, calls + 3);

    arm.SetPropertyBlock({});
    arm.SetEnabled(false);
    const Picture hidden = Draw();
    EXPECT_EQ(renderer->LastStats().drawCalls, calls);
    EXPECT_EQ(At(hidden, 1.3f, 0).ToHex(), "#000000");
    EXPECT_EQ(At(hidden, 0, 0).ToHex(), At(before, 0, 0).ToHex());
}

TEST_F(SkinnedModelTest, LeavesOutWhatASolidSiblingHidesUntilTheSiblingMovesOrGoes) {
    const std::size_t skullTriangles = 12;
    const std::size_t eyeTriangles = 12 * 6 * 2 - 24;
    // What is left out is left out of the shadow, the surface and the ink alike.
    const std::size_t whole = 3 * (skullTriangles + eyeTriangles);
    struct Case {
        const char* name;
        void (*change)(SceneObject& head);
        void (*undo)(SceneObject& head);
    };
    const Case cases[] = {
        {"the eye moved out and back",
         [](SceneObject& head) { head.Find("Eye")->GetTransform().SetLocalPosition({1.2f, 0.2f, 0}); },
         [](SceneObject& head) { head.Find("Eye")->GetTransform().SetLocalPosition({0.9f, 0.2f, 0}); }},
        {"the skull switched off and on",
         [](SceneObject& head) { head.Find("Skull")->GetComponent<MeshRenderer>()->SetEnabled(false); },
         [](SceneObject& head) { head.Find("Skull")->GetComponent<MeshRenderer>()->SetEnabled(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& model = content->Instantiate("Models/Head", {.scene = &TestScene()});
        SceneObject& head = *model.Find("Head");
        const Picture covered = Draw();
        const std::size_t coveredTriangles = renderer->LastStats().triangles;
        EXPECT_LT(coveredTriangles, whole);
        EXPECT_GT(coveredTriangles, whole - 3 * eyeTriangles / 2);

        // The skin is built whole in the very frame of the change (a part switched off still lies in it,
        // squashed to a point).
        c.change(head);
        Draw();
        EXPECT_EQ(renderer->LastStats().triangles, whole);
        c.undo(head);
        // Built again with every triangle, the skin draws the same picture as when it left some out.
        const Picture restored = Draw();
        EXPECT_EQ(renderer->LastStats().triangles, whole);
        EXPECT_EQ(Differing(covered, restored), 0);
        DestroyImmediate(model);
        Draw();
    }
}

TEST_F(SkinnedModelTest, EverySkinLaysItsCornersOutAlikeWhateverItsSize) {
    // The software renderer builds its vertex code for each layout of attributes it is given, so a layout
    // that followed the number of corners had it build anew at the first draw of each size of skin.
    struct Layout {
        int stride;
        std::uintptr_t offset;
        bool operator==(const Layout&) const = default;
    };
    std::vector<std::vector<Layout>> layouts;
    std::vector<std::size_t> corners;
    glUseProgram(0);
    for (const Primitive shape : {Primitive::Box, Primitive::Sphere}) {
        SkinMeshData skin;
        skin.Append(BuildPrimitive({.primitive = shape, .size = Vec3{1}}), {0, 1}, Vec3{1}, Vec4{0});
        const GpuMesh mesh(skin);
        // Binds its attributes; with no program and no picture bound the draw itself is refused.
        mesh.Draw();
        glGetError();
        corners.push_back(mesh.VertexCount());
        std::vector<Layout>& layout = layouts.emplace_back();
        for (GLuint attribute = 0; attribute < 6; ++attribute) {
            GLint stride = 0;
            void* offset = nullptr;
            glGetVertexAttribiv(attribute, GL_VERTEX_ATTRIB_ARRAY_STRIDE, &stride);
            glGetVertexAttribPointerv(attribute, GL_VERTEX_ATTRIB_ARRAY_POINTER, &offset);
            layout.push_back({stride, reinterpret_cast<std::uintptr_t>(offset)});
        }
        glBindVertexArray(0);
    }
    ASSERT_NE(corners[0], corners[1]);
    ASSERT_NE(layouts[0][0].stride, 0);
    EXPECT_TRUE(layouts[0] == layouts[1]);
}

}  // namespace
}  // namespace rotfang
