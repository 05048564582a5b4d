/*
 * Tests the stored player progress, the language-dependent objects, the collectible pictures and
 * the two scene-wide services. The fixture points the preferences at a store in memory and sets up
 * two empty scenes, so a test starts without saved progress and can load a scene by its index.
 * Several checks depend on frames: components added to a scene are given one before their effect
 * is read.
 */
#include "engine/platform/memory_settings_store.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/ui_system.hpp"
#include "tests/engine/ui/sample_pictures.hpp"
#include "tests/support/engine_fixture.hpp"
#include "tests/support/temp_folder.hpp"
#include "toolkit/lumen/collectibles.hpp"
#include "toolkit/lumen/localized_object.hpp"
#include "toolkit/lumen/lumen_config.hpp"
#include "toolkit/lumen/player_progression.hpp"
#include "toolkit/settings/player_prefs.hpp"
#include "toolkit/timing/screen_timeout_manager.hpp"

#include <fstream>

namespace rotfang {
namespace {

class LumenTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PlayerPrefs::Use(store);
        RegisterLumenTypes(types);
        // Index 0 is Lobby and 1 is Game; the callback adds nothing, so the tests fill the scenes
        // themselves.
        App().Scenes().SetBuildList({"Lobby", "Game"}, [](int, Scene&) {});
    }

    MemorySettingsStore store;
};

TEST_F(LumenTest, ProgressWithNothingStoredHasItsDefaultsAndReadsBackWhatWasSaved) {
    std::shared_ptr<PlayerProgressData> progress = PlayerProgression::GetPlayerProgress(false);
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->Currency, 300);
    EXPECT_EQ(progress->Level, 1);
    EXPECT_EQ(progress->PlayerSkill, 100);
    EXPECT_TRUE(progress->FirstLaunch);
    EXPECT_TRUE(progress->BoxAvailable);

    progress->EnsureHasDefaultCollectible("Ball");
    // The repeated call must change nothing: there is still one entry, and it stays selected.
    progress->EnsureHasDefaultCollectible("Ball");
    progress->LevelsProgression["1"].levelSavedData.push_back({1, 2, 3});
    EXPECT_EQ(progress->Collectibles.size(), 1u);
    EXPECT_EQ(progress->SelectedCollectible, "Ball");
    PlayerProgression::SavePlayerProgress(*progress);
    // Saving writes to the store without flushing it; the read below works from what the store
    // holds in memory.
    EXPECT_EQ(store.FlushCount(), 0);

    const std::shared_ptr<PlayerProgressData> back = PlayerProgression::GetPlayerProgress(false);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->HasCollectible("Ball"));
    EXPECT_EQ(back->LevelsProgression.at("1").levelSavedData, (std::vector<glm::ivec3>{{1, 2, 3}}));
}

TEST_F(LumenTest, ALocalizedObjectHidesItsTargetsInAnotherLanguageAndChangesNothingWithoutAManager) {
    Scene& lobby = App().Scenes().LoadSceneNow(0, LoadSceneMode::Additive);
    SceneObject& sign = lobby.CreateObject("Sign");
    lobby.CreateObject("Switch").AddComponent<LocalizedObject>().targets = {sign};
    Frames(1);
    // With no manager there is no current language to compare with, so the sign keeps its state.
    EXPECT_TRUE(sign.ActiveSelf());

    AddAuthored<LocalizationManager>(lobby.CreateObject("Languages"), "{currentLanguage: FR}");
    // This switch keeps its default language, which is not the manager's FR, so it turns the sign
    // off.
    lobby.CreateObject("Switch2").AddComponent<LocalizedObject>().targets = {sign};
    Frames(1);
    EXPECT_FALSE(sign.ActiveSelf());
}

TEST_F(LumenTest, TheCollectionsPicturesAreTheFoldersInNameOrder) {
    TempFolder assets;
    UiSystem& ui = App().AddSystem<UiSystem>();
    ui.Textures().SetRoot(assets.Path());
    // The root has no Collectibles folder yet, and asking for the default picture then throws
    // instead of giving an empty sprite.
    EXPECT_THROW(CollectibleUtils::GetDefaultCollectible(), std::runtime_error);

    std::filesystem::create_directories(assets.Path() / "Collectibles");
    // Red is written before Blue, so the order of creation cannot pass for the order by name. The
    // text file must be left out of the list.
    std::ofstream(assets.Path() / "Collectibles" / "Red.svg") << test::GemSvg;
    std::ofstream(assets.Path() / "Collectibles" / "Blue.svg") << test::PanelSvg;
    std::ofstream(assets.Path() / "Collectibles" / "notes.txt") << "not a picture";

    const std::vector<Sprite> all = CollectibleUtils::GetAllCollectibles();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].size, Vec2(120, 128));  // Blue comes first
    EXPECT_EQ(CollectibleUtils::GetDefaultCollectible().texture, all[0].texture);
    EXPECT_EQ(CollectibleUtils::LoadCollectibleSprite("Red").size, Vec2(64, 64));
    EXPECT_THROW(CollectibleUtils::LoadCollectibleSprite("Green"), std::runtime_error);
}

TEST_F(LumenTest, TheConfigurationOutlivesASceneLoadKeepsItsDebugFlagAndKeepsTheScreenAwake) {
    Scene& lobby = App().Scenes().LoadSceneNow(0, LoadSceneMode::Single);
    GameConfiguration& configuration =
        AddAuthored<GameConfiguration>(lobby.CreateObject("Config"), "{debugMode: true}");
    LumenServices& services = lobby.CreateObject("Services").AddComponent<LumenServices>();
    // Both instances can be reached as soon as the components are added, before any frame.
    EXPECT_EQ(LumenServices::Instance(), &services);
    EXPECT_EQ(GameConfiguration::Instance(), &configuration);
    EXPECT_TRUE(GameConfiguration::DebugMode());
    // Checked before the frame to show that the setting comes from the configuration's first frame
    // and was not there already.
    EXPECT_NE(ScreenSleep::Current(), ScreenSleep::NeverSleep);
    Frames(1);
    EXPECT_EQ(ScreenSleep::Current(), ScreenSleep::NeverSleep);

    // A single load replaces Lobby. The configuration must survive as the same object, while the
    // services go with their scene and leave a null instance.
    App().Scenes().LoadSceneNow(1, LoadSceneMode::Single);
    Frames(1);
    EXPECT_EQ(GameConfiguration::Instance(), &configuration);
    EXPECT_EQ(LumenServices::UnsafeInstance(), nullptr);
}

}  // namespace
}  // namespace rotfang
