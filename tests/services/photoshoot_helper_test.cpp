/*
 * Tests the photo tool from its parts up to a whole shot: cropping a picture to its visible
 * pixels, choosing the folder, writing the file, and then the helper that does all of it for a
 * model before a camera. The crop and folder tests need no engine. The helper tests draw a model
 * with nothing to render, so the camera's clear colour alone decides whether the shot counts as
 * empty.
 */
#include "services/debug/photoshoot_helper.hpp"

#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "services/debug/debug_tools.hpp"
#include "tests/support/engine_fixture.hpp"
#include "tests/support/temp_folder.hpp"

#include <fstream>

namespace rotfang {
namespace {

namespace fs = std::filesystem;

// Four bytes a pixel, all zero, so a pixel has alpha 0 until it is painted.
Picture Clear(int width, int height) {
    return Picture{{width, height}, std::vector<std::uint8_t>(static_cast<size_t>(width * height * 4), 0)};
}

// The first colour byte records the position, so a test can tell which pixel ended up where: (5,
// 4) gives 84. The values stay distinct while x and y are below 16. Both must lie inside the
// picture, as nothing is checked here.
void Paint(Picture& picture, int x, int y, std::uint8_t alpha) {
    const size_t pixel = (static_cast<size_t>(y) * static_cast<size_t>(picture.size.x) + static_cast<size_t>(x)) * 4;
    picture.rgba[pixel + 3] = alpha;
    picture.rgba[pixel] = static_cast<std::uint8_t>(x * 16 + y);
}

TEST(PhotoshootTest, TheCropKeepsItsLastRowAndColumn) {
    Picture shot = Clear(8, 6);
    Paint(shot, 2, 1, 255);
    Paint(shot, 5, 4, 101);
    Paint(shot, 7, 5, 100);  // at the threshold, not above it
    const std::optional<Picture> cropped = Photoshoot::CropToVisible(shot, 100);
    ASSERT_TRUE(cropped.has_value());
    // The visible pixels span columns 2 to 5 and rows 1 to 4, both ends included, hence 4 by 4.
    // Counting the pixel at the threshold would make it 6 by 5.
    EXPECT_EQ(cropped->size, glm::ivec2(4, 4));
    EXPECT_EQ(cropped->rgba[3], 255);
    // Row 3, column 3 of a picture 4 wide is pixel 15, which starts at byte 60.
    constexpr size_t lastPixel = size_t{3 * 4 + 3} * 4;
    EXPECT_EQ(cropped->rgba[lastPixel + 3], 101);
    EXPECT_EQ(cropped->rgba[lastPixel], 5 * 16 + 4);

    // With no visible pixel there is no rectangle to cut, so the result is empty and not a picture
    // of size zero.
    EXPECT_FALSE(Photoshoot::CropToVisible(Clear(4, 4), 100).has_value());
}

TEST(PhotoshootTest, ShotsGoOnlyIntoAPlainSubfolderAndReplaceOnlyTheirOwnPicture) {
    test::LogWatch log;
    TempFolder data;
    for (const char* bad : {"", ".", "..", "../elsewhere", "/tmp", "a/b"}) {
        EXPECT_FALSE(Photoshoot::ShotFolder(data.Path(), bad).has_value()) << bad;
        // Expected once per name, so a refusal that logs nothing fails too.
        log.ExpectError("must be one plain name");
    }
    const std::optional<fs::path> folder = Photoshoot::ShotFolder(data.Path(), "Shots");
    ASSERT_TRUE(folder.has_value());
    EXPECT_EQ(*folder, data.Path() / "Shots");

    fs::create_directories(*folder);
    // Bystanders inside and above the shot folder, which saving must leave alone.
    std::ofstream(*folder / "notes.txt") << "keep me";
    std::ofstream(data.Path() / "settings.db") << "keep me too";
    Picture shot = Clear(2, 2);
    Paint(shot, 1, 1, 255);
    ASSERT_TRUE(Photoshoot::Save(*folder, shot, std::string(Photoshoot::ShotName)));
    // The second save meets the file of the first and must succeed by replacing it.
    ASSERT_TRUE(Photoshoot::Save(*folder, shot, std::string(Photoshoot::ShotName)));
    EXPECT_TRUE(fs::exists(*folder / "snap.png"));
    EXPECT_TRUE(fs::exists(*folder / "notes.txt"));
    EXPECT_TRUE(fs::exists(data.Path() / "settings.db"));
    EXPECT_EQ(Picture::LoadPng(*folder / "snap.png").size, glm::ivec2(2, 2));
}

class PhotoshootHelperTest : public test::EngineTest {
protected:
    PhotoshootHelper& Helper(const char* clear) {
        App().AddSystem<Renderer>(RendererOptions{.resolution = {64, 48}});
        DebugTools::Enable(App(), true, data.Path());
        Camera& camera = TestScene().CreateObject("Eye").AddComponent<Camera>();
        camera.SetClearColor(*Color::FromHex(clear));
        SceneObject& container = TestScene().CreateObject("Models");
        // A bare object with no renderer: it gives the shot a name but no pixels.
        TestScene().CreateObject("Rifle").SetParent(&container);
        PhotoshootHelper& helper = AddAuthored<PhotoshootHelper>(container, "{path: Shots}");
        helper.Use(camera, container);
        return helper;
    }
    TempFolder data;
};

TEST_F(PhotoshootHelperTest, AShotOfNothingIsAFailedRenderAndSavesNothing) {
    PhotoshootHelper& helper = Helper("#00000000");
    helper.Shoot();
    log.ExpectError("nothing was drawn above the alpha threshold");
    const std::vector<std::string> warnings = log.TakeWarnings();
    ASSERT_EQ(warnings.size(), 1u);
    // The warning names the model under the container, not the container itself.
    EXPECT_EQ(warnings[0], "Failed to render Rifle");
    EXPECT_FALSE(fs::exists(data.Path() / "Shots" / "snap.png"));
}

TEST_F(PhotoshootHelperTest, AShotIsSavedWholeInItsSubfolder) {
    // An opaque background puts each pixel above the alpha threshold, so the crop removes nothing
    // and the picture keeps the renderer's 64 by 48.
    PhotoshootHelper& helper = Helper("#336699FF");
    helper.Shoot();
    EXPECT_EQ(Picture::LoadPng(data.Path() / "Shots" / "snap.png").size, glm::ivec2(64, 48));
}

}  // namespace
}  // namespace rotfang
