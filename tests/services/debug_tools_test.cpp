#include "services/debug/debug_tools.hpp"
#include "engine/core/enum_names.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "services/debug/cheat_menu.hpp"
#include "services/debug/photoshoot_helper.hpp"
#include "tests/data/economy/economy_fixture.hpp"
#include "tests/data/record/record_fixture.hpp"
#include "tests/support/engine_fixture.hpp"
#include "tests/support/temp_folder.hpp"

#include <fstream>

namespace rotfang {
namespace {

namespace fs = std::filesystem;

/// The shipped cheat menu, outside a mission.
class CheatMenuTest : public test::EconomyTest {
protected:
    static constexpr const char* MenuPath = "Interface/Debug/CheatMenu";

    CheatMenu& Menu(bool debug) {
        DebugTools::Enable(Application::Current(), debug);
        root = &ContentSystem::Current().Instantiate(MenuPath);
        Frames(1);
        return *root->GetComponent<CheatMenu>();
    }
    SceneObject& Popup() const { return *root->Find("Popup"); }
    /// Presses on the debug button, `apart` seconds of game time from each other.
    void Taps(int count, float apart) {
        Button& debug = *root->Find("Debug")->GetComponent<Button>();
        for (int i = 0; i < count; ++i) {
            debug.Clicked.Raise();
            Frames(1, apart);
        }
    }
    SceneObject* root = nullptr;
};

TEST_F(CheatMenuTest, FourQuickTapsOpenThePopupAndSlowOnesNever) {
    Menu(true);
    Taps(6, 0.4f);
    EXPECT_FALSE(Popup().ActiveSelf());
    Taps(3, 0.2f);
    EXPECT_FALSE(Popup().ActiveSelf());
    Taps(1, 0.2f);
    EXPECT_TRUE(Popup().ActiveSelf());
    Taps(1, 0.2f);
    EXPECT_TRUE(Popup().ActiveSelf());
    Popup().Find("Panel/Close")->GetComponent<Button>()->Clicked.Raise();
    EXPECT_FALSE(Popup().ActiveSelf());

    GameTime().SetTimeScale(0);
    Taps(4, 1);
    EXPECT_TRUE(Popup().ActiveSelf()) << "taps with game time standing still are all quick";

    // Outside a mission there is nothing for the cheats to act on.
    for (const char* button : {"MoveRoom", "Heal", "Kill", "KillAll", "Abilities"}) {
        Popup().Find(fmt::format("Panel/{}", button))->GetComponent<Button>()->Clicked.Raise();
    }
    EXPECT_TRUE(Popup().ActiveSelf());
}

TEST_F(CheatMenuTest, WithoutDebugTheMenuIsSwitchedOff) {
    EXPECT_FALSE(Menu(false).GetSceneObject().ActiveSelf());
}

TEST_F(CheatMenuTest, TheDebugPanelKeepsTheNewestLinesAndFrameTimes) {
    DebugTools::Enable(Application::Current(), true);
    DebugPanel* panel = Application::Current().FindSystem<DebugPanel>();
    ASSERT_NE(panel, nullptr);
    for (int i = 0; i < 50; ++i) {
        Log::Info("line {}", i);
    }
    Frames(10, 0.02f);
    EXPECT_EQ(panel->Lines().size(), DebugPanel::MaxLines);
    EXPECT_EQ(panel->Lines().back(), "info line 49");
    EXPECT_NEAR(panel->AverageFrameMilliseconds(), 20, 0.5);
    EXPECT_NE(panel->Text().find("frame 20.0 ms"), std::string::npos);
}

class DebugScreenTest : public test::EconomyTest {};

TEST_F(DebugScreenTest, TheScreenShowsThePanelsText) {
    DebugTools::Enable(Application::Current(), true);
    SceneObject& screen = ContentSystem::Current().Instantiate(DebugPanelView::ScreenPath);
    Log::Info("hello from the log");
    Frames(3);
    const std::string text = screen.GetComponentInChildren<Label>()->Text();
    EXPECT_EQ(text.rfind("frame ", 0), 0u) << text;
    EXPECT_NE(text.find("info hello from the log"), std::string::npos) << text;
}

Picture Clear(int width, int height) {
    return Picture{{width, height}, std::vector<std::uint8_t>(static_cast<size_t>(width * height * 4), 0)};
}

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
    EXPECT_EQ(cropped->size, glm::ivec2(4, 4));
    EXPECT_EQ(cropped->rgba[3], 255);
    constexpr size_t lastPixel = size_t{3 * 4 + 3} * 4;
    EXPECT_EQ(cropped->rgba[lastPixel + 3], 101);
    EXPECT_EQ(cropped->rgba[lastPixel], 5 * 16 + 4);

    EXPECT_FALSE(Photoshoot::CropToVisible(Clear(4, 4), 100).has_value());
}

TEST(PhotoshootTest, ShotsGoOnlyIntoAPlainSubfolderAndReplaceOnlyTheirOwnPicture) {
    test::LogWatch log;
    TempFolder data;
    for (const char* bad : {"", ".", "..", "../elsewhere", "/tmp", "a/b"}) {
        EXPECT_FALSE(Photoshoot::ShotFolder(data.Path(), bad).has_value()) << bad;
        log.ExpectError("must be one plain name");
    }
    const std::optional<fs::path> folder = Photoshoot::ShotFolder(data.Path(), "Shots");
    ASSERT_TRUE(folder.has_value());
    EXPECT_EQ(*folder, data.Path() / "Shots");

    fs::create_directories(*folder);
    std::ofstream(*folder / "notes.txt") << "keep me";
    std::ofstream(data.Path() / "settings.db") << "keep me too";
    Picture shot = Clear(2, 2);
    Paint(shot, 1, 1, 255);
    ASSERT_TRUE(Photoshoot::Save(*folder, shot, std::string(Photoshoot::ShotName)));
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
    EXPECT_EQ(warnings[0], "Failed to render Rifle");
    EXPECT_FALSE(fs::exists(data.Path() / "Shots" / "snap.png"));
}

TEST_F(PhotoshootHelperTest, AShotIsSavedWholeInItsSubfolder) {
    PhotoshootHelper& helper = Helper("#336699FF");
    helper.Shoot();
    EXPECT_EQ(Picture::LoadPng(data.Path() / "Shots" / "snap.png").size, glm::ivec2(64, 48));
}

class CheatsRecordTest : public test::RecordTest {};

TEST_F(CheatsRecordTest, CheatsAddAHundredOfEveryChestToWhatWasThere) {
    State().AddChest(RarityType::Epic, 7);
    int events = 0;
    State().GemsChanged.Add([&](int, int, const std::string&) { ++events; });
    State().Cheats();
    for (RarityType rarity : AllRarities) {
        EXPECT_EQ(State().GetChestAmount(rarity), rarity == RarityType::Epic ? 107 : 100) << EnumName(rarity);
    }
    EXPECT_EQ(State().Gems(), 100000);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(State().GetWeaponState(test::SecondWeapon).Xp().Level, 10);
    EXPECT_EQ(State().GetSurvivorState(test::OnlySurvivor).Xp().Level, 10);
    EXPECT_EQ(State().CurrentWorld, 4);
    EXPECT_EQ(State().CurrentBoss(), 3);
}

}  // namespace
}  // namespace rotfang
