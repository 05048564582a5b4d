/*
 * Renders draw lists into an image in memory and compares single pixels with the colours expected
 * there. SetUp writes pictures to a temporary folder and points the texture cache at it, so
 * sprites are named by file. A test builds a scene, hands its draw list to RasteriseDrawList with
 * an image the size of the screen, then reads pixels with At. Image rows count from the top while
 * canvas y counts from the bottom, so y is turned over when a canvas point is looked up. The last
 * test counts the pictures made instead of reading pixels.
 */
#include "engine/core/frame_events.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/software_raster.hpp"
#include "tests/engine/ui/sample_pictures.hpp"
#include "tests/engine/ui/ui_fixture.hpp"
#include "tests/support/temp_folder.hpp"

#include <cstdlib>
#include <fstream>

namespace rotfang {
namespace {

using test::GemSvg;
using test::PanelSvg;

// From back to front: a faint shadow, the stroked body, the gradient face and a gloss that ends at
// y 36.5. The face stops at 70.5 and the body at 80, which leaves a darker lip. The first test's
// expected gold depends on this gradient and on where the gloss ends.
constexpr const char* ButtonSvg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="88">
  <defs><linearGradient id="f" x1="0%" y1="0%" x2="0%" y2="100%">
    <stop offset="0%" stop-color="#FFD258"/><stop offset="100%" stop-color="#FFC629"/></linearGradient></defs>
  <rect x="2" y="8" width="116" height="76" rx="18" fill="#1A1433" opacity="0.35"/>
  <rect x="2" y="4" width="116" height="76" rx="18" fill="#DB8A1C" stroke="#1A1433" stroke-width="3"/>
  <rect x="3.5" y="5.5" width="113" height="65" rx="16" fill="url(#f)"/>
  <rect x="8" y="8.5" width="104" height="28" rx="12" fill="#FFFFFF" opacity="0.2"/>
</svg>)svg";

class RasterTest : public test::UiTest {
protected:
    void SetUp() override {
        // The base creates ui, which SetRoot below needs.
        UiTest::SetUp();
        // These streams are temporaries, so each file is closed and complete before a texture is
        // read from it.
        std::ofstream(folder.Path() / "Panel.svg") << PanelSvg;
        std::ofstream(folder.Path() / "Gem.svg") << GemSvg;
        std::ofstream(folder.Path() / "Button.svg") << ButtonSvg;
        ui->Textures().SetRoot(folder.Path());
    }

    // Reads three bytes as red, green and blue and ignores alpha. The tolerance holds per channel:
    // 0x4A with 6 accepts 68 to 80.
    static bool Near(const std::uint8_t* pixel, int r, int g, int b, int tolerance) {
        return std::abs(pixel[0] - r) <= tolerance && std::abs(pixel[1] - g) <= tolerance &&
               std::abs(pixel[2] - b) <= tolerance;
    }

    TempFolder folder;
};

TEST_F(RasterTest, APanelWithATitleAndAnIconDrawsInItsColoursWithAnInkOutline) {
    SceneObject& panel = Element(*canvasObject, "Panel", {0, 0}, {0, 0}, {270, 480}, {440, 300});
    auto& panelImage = panel.AddComponent<Image>();
    panelImage.SetSprite("Panel.svg");
    panelImage.SetType(ImageType::Sliced);
    // The borders keep their size while the middle stretches from a picture of 120 by 128 to 440
    // by 300, so the rounded corners are not distorted.
    panelImage.SetBorders({32, 36, 32, 32});
    SceneObject& title = Element(panel, "Title", {0, 1}, {1, 1}, {0, -60}, {-40, 70});
    auto& label = title.AddComponent<Label>();
    label.SetText("Room cleared!");
    label.SetFontSize(40);
    label.SetOutline(4, Color::FromHex("#1A1433").value());
    SceneObject& icon = Element(panel, "Gem", {0.5f, 0}, {0.5f, 0}, {0, 90}, {64, 64});
    icon.AddComponent<Image>().SetSprite("Gem.svg");
    SceneObject& button = Element(*canvasObject, "Play", {0.5f, 0}, {0.5f, 0}, {0, 200}, {296, 88});
    auto& face = button.AddComponent<Image>();
    face.SetSprite("Button.svg");
    face.SetType(ImageType::Sliced);
    face.SetBorders({24, 24, 24, 24});
    SceneObject& caption = Element(button, "Caption", {0, 0}, {1, 1}, {0, 4}, {0, -8});
    auto& captionLabel = caption.AddComponent<Label>();
    captionLabel.SetText("PLAY");
    captionLabel.SetFontSize(44);
    captionLabel.SetShadowOffset(3);
    label.SetShadowOffset(3);

    // Sample points stay in reference units, so the same checks run at one and at two pixels a
    // unit.
    for (const int scale : {1, 2}) {
        SCOPED_TRACE(fmt::format("at {}x", scale));
        ui->SetScreenPixels(Vec2(540, 960) * static_cast<float>(scale));
        const UiDrawList& list = ui->BuildDrawList();
        CpuImage shot = FilledImage(540 * scale, 960 * scale, Color::FromHex("#2A2260").value());
        RasteriseDrawList(list, ui->Textures(), shot);
        const std::string name = fmt::format("ui_panel_{}x.png", scale);
        shot.SavePng(folder.Path() / name);
        // When the variable names a folder, a second copy of the shot goes there. Unset, getenv
        // returns null and this is skipped.
        if (const char* keep = std::getenv("ROTFANG_UI_SHOTS")) {
            shot.SavePng(std::filesystem::path(keep) / name);
        }
        // In reference units from the top left: the backdrop, the panel's face, the gem's face.
        const auto at = [&](float x, float y) {
            return shot.At(static_cast<int>(x * static_cast<float>(scale)),
                           static_cast<int>(y * static_cast<float>(scale)));
        };
        EXPECT_TRUE(Near(at(20, 20), 0x2A, 0x22, 0x60, 2));
        // A little over halfway down the face's gradient, between #5750A6 and #40389A.
        EXPECT_TRUE(Near(at(270, 470), 0x4A, 0x43, 0x9F, 6));
        // The gem's centre is 540 from the top, so 528 is y -12 in its view box, inside the light
        // facet that runs from -20 to -5.
        EXPECT_TRUE(Near(at(270, 528), 0x2E, 0xF0, 0xC8, 6));
        // The button's top is at 716, so this is y 59 of its picture, 82% of the way from 5.5 to
        // 70.5. Green is 210 - 0.82 * 12 = 200 and blue 88 - 0.82 * 47 = 49.
        EXPECT_TRUE(Near(at(160, 775), 0xFF, 0xC8, 0x31, 8));  // the gold face below the gloss

        // The title is cream-white text in ink: both show in its band, and little else.
        int ink = 0;
        int white = 0;
        for (int y = 360 * scale; y < 420 * scale; y++) {
            for (int x = 90 * scale; x < 450 * scale; x++) {
                const std::uint8_t* pixel = shot.At(x, y);
                ink += Near(pixel, 0x1A, 0x14, 0x33, 24) ? 1 : 0;
                white += Near(pixel, 255, 255, 255, 24) ? 1 : 0;
            }
        }
        // At scale 1 the band is 21600 pixels, so either colour needs more than 1080. Counts and
        // band both grow with the square of the scale, which keeps the threshold fair at 2x.
        const int band = 60 * 360 * scale * scale;
        EXPECT_GT(ink, band / 20);
        EXPECT_GT(white, band / 20);
    }
}

TEST_F(RasterTest, FilledImagesCoverTheirFractionAndMasksClip) {
    SceneObject& bar = Element(*canvasObject, "Bar", {0, 0}, {0, 0}, {270, 480}, {200, 20});
    auto& fill = bar.AddComponent<Image>();
    fill.SetType(ImageType::Filled);
    fill.SetColor({1, 0, 0, 1});
    // Centred on (270, 200), so the four points tested below lie 20 off the centre on both axes,
    // one in each quadrant.
    SceneObject& dial = Element(*canvasObject, "Dial", {0, 0}, {0, 0}, {270, 200}, {100, 100});
    auto& radial = dial.AddComponent<Image>();
    radial.SetType(ImageType::Filled);
    radial.SetFillMethod(FillMethod::Radial);
    radial.SetColor({0, 1, 0, 1});

    struct Case {
        float amount;
        Vec2 inside;
        Vec2 outside;
    };
    // The bar spans x 170 to 370. A quarter ends at 220, so 225 is just past it; three quarters
    // end at 320, so 315 is just before it.
    for (const Case& c : {Case{0.25f, {175, 480}, {225, 480}}, Case{0.75f, {315, 480}, {365, 480}}}) {
        fill.SetFillAmount(c.amount);
        radial.SetFillAmount(c.amount);
        // A fresh black image per case, so no pixel of the previous fill remains.
        CpuImage shot = FilledImage(540, 960, Color::Black);
        RasteriseDrawList(ui->BuildDrawList(), ui->Textures(), shot);
        // Turns canvas y into an image row: y 480 is row 479 of 960.
        const auto red = [&](Vec2 p) { return shot.At(static_cast<int>(p.x), 960 - 1 - static_cast<int>(p.y))[0]; };
        const auto green = [&](Vec2 p) { return shot.At(static_cast<int>(p.x), 960 - 1 - static_cast<int>(p.y))[1]; };
        EXPECT_EQ(red(c.inside), 255);
        EXPECT_EQ(red(c.outside), 0);
        // The dial runs clockwise from the top: a quarter covers the upper right, three quarters all but the
        // upper left.
        EXPECT_EQ(green({290, 220}), 255);
        EXPECT_EQ(green({250, 220}), 0);
        EXPECT_EQ(green({290, 180}), c.amount > 0.5f ? 255 : 0);
        EXPECT_EQ(green({250, 180}), c.amount > 0.5f ? 255 : 0);
    }

    bar.AddComponent<RectMask>();
    fill.SetFillAmount(1);
    // Placed from the bar's lower left, so it is centred on the bar and reaches y 430 to 530,
    // while the mask ends at 490.
    Box(bar, "Overflow", {100, 10}, {400, 100}).GetComponent<Image>()->SetColor({0, 0, 1, 1});
    CpuImage shot = FilledImage(540, 960, Color::Black);
    RasteriseDrawList(ui->BuildDrawList(), ui->Textures(), shot);
    EXPECT_EQ(shot.At(270, 960 - 480)[2], 255);
    EXPECT_EQ(shot.At(270, 960 - 520)[2], 0);  // above the bar: clipped
    // The mask limits hits as well as pixels: the box extends over this point but is not returned.
    EXPECT_EQ(ui->Raycast({270, 520}).size(), 0u);
}

TEST_F(RasterTest, APngKeepsItsAspectAndAMissingPictureIsReportedOnce) {
    CpuImage picture = FilledImage(40, 20, {0, 1, 0, 1});
    picture.SavePng(folder.Path() / "Wide.png");
    SceneObject& icon = Box(*canvasObject, "Icon", {270, 480}, {100, 100});
    auto& image = *icon.GetComponent<Image>();
    image.SetSprite("Wide.png");
    // A 2 to 1 picture in a square of 100 is drawn 100 by 50: 25 above and below the centre, and
    // the full width from x 220 to 320.
    image.SetPreserveAspect(true);
    CpuImage shot = FilledImage(540, 960, Color::Black);
    RasteriseDrawList(ui->BuildDrawList(), ui->Textures(), shot);
    EXPECT_EQ(shot.At(270, 480 - 20)[1], 255);  // inside the 100 x 50 picture
    EXPECT_EQ(shot.At(270, 480 - 40)[1], 0);    // above it: the square's rest stays empty
    EXPECT_EQ(shot.At(225, 480)[1], 255);

    image.SetSprite("Missing.svg");
    // Built twice to cover the frame after the failure too; by then the image has been disabled.
    ui->BuildDrawList();
    ui->BuildDrawList();
    log.ExpectError("Missing.svg");
    EXPECT_FALSE(image.Enabled());
}

TEST_F(RasterTest, PicturesAreReadAheadAtTheDensityOfTheCanvasThatDrawsThem) {
    ui->SetScreenPixels({1080, 1600});
    // A canvas inside another draws at its own density, here not the outer one's.
    SceneObject& inner = Element(*canvasObject, "Inner", {0, 0}, {1, 1});
    inner.AddComponent<Canvas>().SetMatch(1);
    canvas->SetMatch(0);
    // Height gives the inner canvas 1600 / 960 = 1.67 and width gives the outer 1080 / 540 = 2.
    // Were they equal, a picture warmed at the wrong density would go unnoticed.
    ASSERT_NE(inner.GetComponent<Canvas>()->ScaleFactor({1080, 1600}), canvas->ScaleFactor({1080, 1600}));
    Image& image = *Box(inner, "Icon", {270, 480}, {100, 100}).GetComponent<Image>();
    image.SetSprite("Panel.svg");

    EXPECT_EQ(ui->WarmPictures(), 1) << "the picture the image names";
    EXPECT_TRUE(ui->WarmPicture(image, "Gem.svg"));
    EXPECT_FALSE(ui->WarmPicture(image, "Gem.svg")) << "a picture is read once";
    FrameEvents::SetRecording(true);
    // Drops whatever was tallied before, so the count covers just the two builds below.
    FrameEvents::Take();
    ui->BuildDrawList();
    image.SetSprite("Gem.svg");
    ui->BuildDrawList();
    const FrameEvents::Tally shown = FrameEvents::Take();
    // Recording is a static switch that outlives the test, so it is turned off again here.
    FrameEvents::SetRecording(false);
    EXPECT_EQ(shown.Count(FrameEvents::Kind::PictureMade), 0) << shown.Describe();
}

}  // namespace
}  // namespace rotfang
