#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/render_types.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

#include <fmt/format.h>

namespace rotfang {
namespace {

constexpr glm::ivec2 Resolution{54, 96};
constexpr float ColorTolerance = 2.5f / 255;

/// A multisampled picture drawn offscreen with overlapping frames: a box filling the middle of the view, and
/// an interface square over its lower left corner.
class OverlappingFramesTest : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        RegisterRenderTypes(types);
        ui->SetScreenPixels(Vec2(Resolution));
        renderer =
            &App().AddSystem<Renderer>(RendererOptions{.resolution = Resolution, .samples = 4, .overlapFrames = true});
        SceneObject& eye = TestScene().CreateObject("Camera");
        eye.GetTransform().SetPosition({0, 0, -10});
        Camera& camera = eye.AddComponent<Camera>();
        camera.SetFieldOfView(30);
        camera.SetClearColor(Color::Black);
        SceneObject& box = TestScene().CreateObject("Box");
        body = &box.AddComponent<MeshRenderer>();
        body->SetShape({.primitive = Primitive::Box, .size = Vec3{2}});
        // The canvas is laid out for 540x960 and drawn at a tenth of that.
        square = &Box(*canvasObject, "Square", {80, 80}, {120, 120});
        square->GetComponent<Image>()->SetColor(Color::FromHex("#FFFFFF").value());
    }

    void Paint(const std::string& color) {
        auto& material = _materials.emplace_back(std::make_unique<Material>());
        material->SetName(color);
        ReadContext context(types);
        DescriptionOf<Material>().Read(
            material.get(), ParseYaml(fmt::format("{{color: \"{}\", unlit: true}}", color), "flat.yaml"), context);
        body->SetSharedMaterial(AssetRef<Material>(material->Name(), material.get()));
    }

    /// What the window would show now: the game's picture as it stands, the frame left open unfinished.
    Picture Shown() {
        RenderTarget window(Resolution);
        renderer->ShowOn(window.DrawFramebuffer(), Resolution);
        return window.Read();
    }

    static void ExpectColor(Color actual, const std::string& hex) {
        const Color expected = Color::FromHex(hex).value();
        EXPECT_NEAR(actual.r, expected.r, ColorTolerance) << actual.ToHex() << " for " << hex;
        EXPECT_NEAR(actual.g, expected.g, ColorTolerance) << actual.ToHex() << " for " << hex;
        EXPECT_NEAR(actual.b, expected.b, ColorTolerance) << actual.ToHex() << " for " << hex;
    }

    Renderer* renderer = nullptr;
    MeshRenderer* body = nullptr;
    SceneObject* square = nullptr;

private:
    std::vector<std::unique_ptr<Material>> _materials;
};

TEST_F(OverlappingFramesTest, EachFrameIsShownWithItsOwnInterfaceInTheNextFrameAndReadsBackAsDrawn) {
    constexpr glm::ivec2 Middle = Resolution / 2;
    // Rows are read from the top.
    constexpr glm::ivec2 Square{8, Resolution.y - 8};
    Paint("#FF0000");
    App().Step(1.0f / 60);
    // The first frame's scene is drawn and handed over, but nothing is finished in the game's picture yet.
    EXPECT_LT(Shown().At(Middle.x, Middle.y).r, 0.5f);
    EXPECT_EQ(renderer->LastStats().frameEndMs, 0.0);

    Paint("#00FF00");
    square->SetActive(false);
    App().Step(1.0f / 60);
    // The second frame finished the first before drawing its own scene: red, with the first frame's square.
    const Picture first = Shown();
    ExpectColor(first.At(Middle.x, Middle.y), "#FF0000");
    ExpectColor(first.At(Square.x, Square.y), "#FFFFFF");
    // The time that end took is the second frame's, as a window's present would be.
    EXPECT_GT(renderer->LastStats().frameEndMs, 0.0);

    // Reading the picture finishes the frame left open: green, and the square gone with its frame.
    const Picture second = renderer->MainTarget().Read();
    ExpectColor(second.At(Middle.x, Middle.y), "#00FF00");
    ExpectColor(second.At(Square.x, Square.y), "#000000");
    // Nothing is left open to finish twice.
    renderer->Finish();
    ExpectColor(Shown().At(Middle.x, Middle.y), "#00FF00");
}

}  // namespace
}  // namespace rotfang
