#include "engine/render/interface_pass.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/software_raster.hpp"
#include "tests/engine/ui/sample_pictures.hpp"
#include "tests/engine/ui/ui_fixture.hpp"
#include "tests/support/temp_folder.hpp"

#include <fstream>

namespace rotfang {
namespace {

using test::GemSvg;
using test::PanelSvg;

const Color Night = Color::FromHex("#2A2260").value_or(Color::Black);

/// The interface drawn by the renderer offscreen, beside the software raster of the same draw list.
class InterfacePassTest : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        std::ofstream(folder.Path() / "Panel.svg") << PanelSvg;
        std::ofstream(folder.Path() / "Gem.svg") << GemSvg;
        ui->Textures().SetRoot(folder.Path());
        ui->SetScreenPixels(Vec2(540, 960));
        renderer = &App().AddSystem<Renderer>(RendererOptions{.resolution = {540, 960}});
    }

    static float Distance(Color a, const std::uint8_t* b) {
        return std::max({std::abs(a.r * 255 - b[0]), std::abs(a.g * 255 - b[1]), std::abs(a.b * 255 - b[2])});
    }

    TempFolder folder;
    Renderer* renderer = nullptr;
};

TEST_F(InterfacePassTest, APanelDrawnOnTheGraphicsCardMatchesTheSoftwareRaster) {
    SceneObject& panel = Element(*canvasObject, "Panel", {0, 0}, {0, 0}, {270, 480}, {440, 300});
    auto& panelImage = panel.AddComponent<Image>();
    panelImage.SetSprite("Panel.svg");
    panelImage.SetType(ImageType::Sliced);
    panelImage.SetBorders({32, 36, 32, 32});
    auto& title = Element(panel, "Title", {0, 1}, {1, 1}, {0, -60}, {-40, 70}).AddComponent<Label>();
    title.SetText("Room cleared!");
    title.SetFontSize(40);
    title.SetOutline(4, Color::FromHex("#1A1433").value());
    Element(panel, "Gem", {0.5f, 0}, {0.5f, 0}, {0, 90}, {64, 64}).AddComponent<Image>().SetSprite("Gem.svg");
    // A half-transparent red bar that a mask cuts at its middle.
    SceneObject& mask = Element(*canvasObject, "Mask", {0, 0}, {0, 0}, {200, 150}, {100, 40});
    mask.AddComponent<RectMask>();
    auto& bar = Element(mask, "Bar", {0, 0}, {0, 0}, {100, 20}, {200, 40}).AddComponent<Image>();
    bar.SetColor({1, 0, 0, 0.5f});

    Frames(1);
    const Picture drawn = renderer->MainTarget().Read();
    CpuImage expected = FilledImage(540, 960, Night);
    RasteriseDrawList(ui->DrawList(), ui->Textures(), expected);

    // From the top left: the backdrop, the panel's face and rim, the gem, the title's band, the bar in and
    // out of its mask.
    struct Probe {
        int x;
        int y;
    };
    for (const Probe probe : {Probe{20, 20}, Probe{270, 470}, Probe{52, 480}, Probe{270, 528}, Probe{262, 522},
                              Probe{200, 385}, Probe{300, 390}, Probe{175, 810}, Probe{260, 810}}) {
        SCOPED_TRACE(fmt::format("at {},{}", probe.x, probe.y));
        EXPECT_LE(Distance(drawn.At(probe.x, probe.y), expected.At(probe.x, probe.y)), 6.0f);
    }
    EXPECT_NEAR(drawn.At(175, 810).r, (1.0f + Night.r) / 2, 3.0f / 255);
    EXPECT_NEAR(drawn.At(260, 810).r, Night.r, 1.0f / 255);

    // Over the whole title band the two agree closely on average, glyph edges and all.
    double total = 0;
    int count = 0;
    for (int y = 360; y < 420; y++) {
        for (int x = 90; x < 450; x++, count++) {
            total += Distance(drawn.At(x, y), expected.At(x, y));
        }
    }
    EXPECT_LT(total / count, 1.5);
}

TEST_F(InterfacePassTest, AWorldCanvasIsSeenThroughTheSceneCameraAndClippedInItsOwnUnits) {
    SceneObject& eye = TestScene().CreateObject("Camera");
    eye.GetTransform().SetPosition({0, 0, -10});
    Camera& camera = eye.AddComponent<Camera>();
    camera.SetFieldOfView(30);
    canvas->SetMode(CanvasMode::World);
    canvas->SetWorldSize({2, 2});
    canvasObject->GetTransform().SetPosition({-1, -1, 0});
    SceneObject& mask = Element(*canvasObject, "Mask", {0, 0}, {0.5f, 1});
    mask.AddComponent<RectMask>();
    auto& red = Element(mask, "Red", {0, 0}, {0, 0}, {1, 1}, {2, 2}).AddComponent<Image>();
    red.SetColor({1, 0, 0, 1});

    Frames(1);
    const Picture drawn = renderer->MainTarget().Read();
    // Two units span about 360 pixels of the 960 high picture; the mask keeps the left half.
    const Color left = drawn.At(270 - 90, 480);
    const Color right = drawn.At(270 + 90, 480);
    EXPECT_NEAR(left.r, 1, 1e-3);
    EXPECT_NEAR(left.g, 0, 1e-3);
    EXPECT_NEAR(right.r, camera.ClearColor().r, 1.0f / 255);
    EXPECT_NEAR(drawn.At(270 - 90, 200).r, camera.ClearColor().r, 1.0f / 255);
}

TEST_F(InterfacePassTest, PicturesAreUploadedAgainWhenChangedAndFreedWhenRemoved) {
    CpuImage red = FilledImage(4, 4, Color{1, 0, 0, 1});
    const TextureId id = ui->Textures().Add(red);
    const TextureId gem = ui->Textures().Load("Gem.svg", 1).texture;
    TextureCache& cache = ui->Textures();
    InterfacePass pass;

    UiDrawList list;
    const UiVertex corners[4] = {{{10, 10}, {0, 1}, Vec4{1}},
                                 {{10, 20}, {0, 0}, Vec4{1}},
                                 {{20, 20}, {1, 0}, Vec4{1}},
                                 {{20, 10}, {1, 1}, Vec4{1}}};
    list.Quad(id, corners);
    const auto pixel = [&] {
        pass.Draw(list, cache, renderer->MainTarget(), Vec2(540, 960), nullptr);
        return renderer->MainTarget().Read().At(15, 960 - 15);
    };
    EXPECT_NEAR(pixel().r, 1, 1e-3);
    EXPECT_EQ(pass.TextureCount(), cache.Count());

    cache.Replace(id, FilledImage(4, 4, Color{0, 0, 1, 1}));
    const Color blue = pixel();
    EXPECT_NEAR(blue.r, 0, 1e-3);
    EXPECT_NEAR(blue.b, 1, 1e-3);

    cache.Remove(gem);
    pass.Sync(cache);
    EXPECT_EQ(pass.TextureCount(), cache.Count() - 1);
    // Loading it again makes a new picture.
    EXPECT_NE(cache.Load("Gem.svg", 1).texture, gem);
}

}  // namespace
}  // namespace rotfang
