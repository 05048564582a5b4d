/*
 * Checks that the interface pass matches the software raster, clips by mask, shows a world canvas
 * through the camera and keeps its uploads in step with the texture cache. Two tests let a frame
 * draw the canvas; two more feed a hand-made list to a pass of their own, so they decide when
 * uploads happen. The last needs no renderer and checks the cache's row history alone. Layout
 * counts y up from the bottom while pictures are read from the top, hence the 960 - y in the
 * probes.
 */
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

// Also the backdrop expected when no camera exists. A throw while a namespace constant is being
// set up would end the program before any test ran, so value_or is used here.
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

    // The largest of the red, green and blue differences, in steps of 255; alpha is left out. A
    // channel of 0.5 against 120 gives 127.5 - 120 = 7.5.
    static float Distance(Color a, const std::uint8_t* b) {
        const auto channel = [](float wanted, std::uint8_t got) {
            return std::abs(wanted * 255 - static_cast<float>(got));
        };
        return std::max({channel(a.r, b[0]), channel(a.g, b[1]), channel(a.b, b[2])});
    }

    /// The whole picture, upright, on the screen square from (10, 10) to (20, 20).
    static void DrawWhole(UiDrawList& list, TextureId id) {
        // The second texture coordinate is 0 at the upper edge (y = 20) and 1 at the lower, so the
        // image's first row comes out on top.
        const UiVertex corners[4] = {{{10, 10}, {0, 1}, Vec4{1}},
                                     {{10, 20}, {0, 0}, Vec4{1}},
                                     {{20, 20}, {1, 0}, Vec4{1}},
                                     {{20, 10}, {1, 1}, Vec4{1}}};
        list.Quad(id, corners);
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
    // The mask spans x 150 to 250 and the bar 150 to 350, so on row 810 (960 - 150) column 175 is
    // kept and column 260 is cut.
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
    // Checked by arithmetic too, in case both rasters err alike: half red over Night's 42/255
    // gives about 0.58, and beyond the mask Night is untouched.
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
    // The canvas extends from its lower left corner, so this puts its two units from -1 to 1
    // around the centre of the view.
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
    // Row 200 is 280 pixels above the centre, about 1.56 units, beyond the canvas top at 1.
    EXPECT_NEAR(drawn.At(270 - 90, 200).r, camera.ClearColor().r, 1.0f / 255);
}

TEST_F(InterfacePassTest, PicturesAreUploadedAgainWhenChangedAndFreedWhenRemoved) {
    CpuImage red = FilledImage(4, 4, Color{1, 0, 0, 1});
    const TextureId id = ui->Textures().Add(red);
    const TextureId gem = ui->Textures().Load("Gem.svg", 1).texture;
    TextureCache& cache = ui->Textures();
    InterfacePass pass;

    UiDrawList list;
    DrawWhole(list, id);
    const auto pixel = [&] {
        pass.Draw(list, cache, renderer->MainTarget(), Vec2(540, 960), nullptr);
        return renderer->MainTarget().Read().At(15, 960 - 15);
    };
    EXPECT_NEAR(pixel().r, 1, 1e-3);
    // Drawing brings up the whole cache, the gem included, though the list uses only the first
    // picture.
    EXPECT_EQ(pass.TextureCount(), cache.Count());

    // The id survives the replacement, so the same draw list must now show the new picture.
    cache.Replace(id, FilledImage(4, 4, Color{0, 0, 1, 1}));
    const Color blue = pixel();
    EXPECT_NEAR(blue.r, 0, 1e-3);
    EXPECT_NEAR(blue.b, 1, 1e-3);

    cache.Remove(gem);
    pass.Sync(cache);
    // The cache's count still covers the removed picture, so the pass, having freed it, holds one
    // fewer.
    EXPECT_EQ(pass.TextureCount(), cache.Count() - 1);
    // Loading it again makes a new picture.
    EXPECT_NE(cache.Load("Gem.svg", 1).texture, gem);
}

TEST_F(InterfacePassTest, RowsEditedInPlaceGoUpAloneAndAWholeChangeGoesUpWhole) {
    TextureCache& cache = ui->Textures();
    const TextureId id = cache.Add(FilledImage(4, 4, Color{1, 0, 0, 1}));
    InterfacePass pass;
    UiDrawList list;
    DrawWhole(list, id);
    // The image's top rows show at the quad's top (screen rows count up from the bottom here).
    const auto draw = [&] {
        pass.Draw(list, cache, renderer->MainTarget(), Vec2(540, 960), nullptr);
        const Picture drawn = renderer->MainTarget().Read();
        // The four image rows stretch over 10 pixels, 2.5 each: y = 18 falls in the upper two rows
        // and y = 12 in the lower two.
        return std::pair{drawn.At(15, 960 - 18), drawn.At(15, 960 - 12)};
    };
    // This first upload takes the image while it is all red; without it the blue rows would go up
    // as part of the first whole copy.
    draw();

    // Rows 2 and 3 turn green and are told of; rows 0 and 1 turn blue untold, so they stay as uploaded.
    const auto paint = [&](int first, int count, Color color) {
        for (int y = first; y < first + count; ++y) {
            for (int x = 0; x < 4; ++x) {
                // Writing through MutableImage does not by itself mark the rows as changed; Touch
                // does that.
                std::uint8_t* pixel = cache.MutableImage(id).At(x, y);
                pixel[0] = static_cast<std::uint8_t>(color.r * 255);
                pixel[1] = static_cast<std::uint8_t>(color.g * 255);
                pixel[2] = static_cast<std::uint8_t>(color.b * 255);
            }
        }
    };
    paint(2, 2, Color{0, 1, 0, 1});
    paint(0, 2, Color{0, 0, 1, 1});
    cache.Touch(id, 2, 2);
    auto [top, bottom] = draw();
    EXPECT_NEAR(top.r, 1, 1e-3);
    EXPECT_NEAR(bottom.g, 1, 1e-3);
    EXPECT_NEAR(bottom.r, 0, 1e-3);

    cache.Touch(id);
    std::tie(top, bottom) = draw();
    EXPECT_NEAR(top.b, 1, 1e-3);
    EXPECT_NEAR(bottom.g, 1, 1e-3);
}

TEST(TextureCacheRows, TheRowsChangedSinceAVersionSpanEveryEditAfterItUntilAWholeChange) {
    TextureCache cache;
    const TextureId id = cache.Add(CpuImage(8, 100));
    const std::uint64_t added = cache.Version(id);
    cache.Touch(id, 10, 5);
    const std::uint64_t first = cache.Version(id);
    cache.Touch(id, 40, 10);
    cache.Touch(id, 95, 20);

    struct Case {
        std::uint64_t since;
        int first, count;
    };
    // The last edit asks for rows 95 to 114 but is cut at the image's 100. Since added, the edits
    // run from row 10 to 100, so 90 rows with the gaps included; since first they start at 40,
    // giving 60; since the present version there are none.
    for (const Case c : {Case{added, 10, 90}, Case{first, 40, 60}, Case{cache.Version(id), 0, 0}}) {
        SCOPED_TRACE(fmt::format("since version {}", c.since));
        const std::optional<RowSpan> rows = cache.ChangedRowsSince(id, c.since);
        ASSERT_TRUE(rows.has_value());
        EXPECT_EQ(rows->first, c.first);
        EXPECT_EQ(rows->count, c.count);
    }

    // Too many edits ago to tell row by row, or changed whole since: all of it.
    for (int edit = 0; edit < 100; ++edit) {
        cache.Touch(id, 0, 1);
    }
    // Only a limited history is kept; no value means the caller must take the whole picture.
    EXPECT_FALSE(cache.ChangedRowsSince(id, first).has_value());
    const std::uint64_t beforeWhole = cache.Version(id);
    cache.Touch(id);
    EXPECT_FALSE(cache.ChangedRowsSince(id, beforeWhole).has_value());
    cache.Touch(id, 3, 1);
    // The whole change raised the version by one, so beforeWhole + 1 is the state just after it
    // and only the edit of row 3 counts.
    EXPECT_EQ(cache.ChangedRowsSince(id, beforeWhole + 1)->first, 3);
}

}  // namespace
}  // namespace rotfang
