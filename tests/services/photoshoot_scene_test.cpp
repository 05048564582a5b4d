#include "services/debug/weapon_photoshoot_assistant.hpp"

#include "app/game_content.hpp"
#include "data/catalogues/metadata_controller.hpp"
#include "data/economy/game_catalogue.hpp"
#include "engine/platform/input.hpp"
#include "engine/platform/memory_settings_store.hpp"
#include "engine/render/render_target.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/object_builder.hpp"
#include "engine/scene/scene.hpp"
#include "services/debug/debug_tools.hpp"
#include "services/debug/vibration_debugger.hpp"
#include "tests/support/engine_fixture.hpp"
#include "tests/support/temp_folder.hpp"
#include "toolkit/settings/player_prefs.hpp"

namespace rotfang {
namespace {

/// The shipped photo shoot, drawn offscreen, with the keys a developer presses.
class PhotoshootSceneTest : public test::EngineTest {
protected:
    static constexpr glm::ivec2 Screen{270, 480};

    // The order matters: the content system must exist before types are registered with it, and
    // types, catalogues and debug tools are all in place before the scene that uses them is built.
    void SetUp() override {
        EngineTest::SetUp();
        PlayerPrefs::Use(store);
        App().AddSystem<Input>();
        App().AddSystem<Renderer>(RendererOptions{.resolution = Screen});
        ContentSystem& content = App().AddSystem<ContentSystem>(FindAssetsFolder("").path);
        RegisterGameTypes(content.Types());
        UseGameCatalogues();
        DebugTools::Enable(App(), true, data.Path());
        // Runs when the scene is loaded, not here. It captures `content` by reference, which holds
        // because the application owns that system.
        App().Scenes().SetBuildList({"Scenes/Photoshoot"}, [&content](int, Scene& scene) {
            ObjectBuilder builder(content.Types(), &content.Assets());
            builder.BuildInto(scene, content.Load<SceneAsset>("Scenes/Photoshoot").Objects());
            builder.Finish();
        });
        // Index 0 is the sole entry in the build list.
        App().Scenes().LoadSceneNow(0);
        Frames(2);
        assistant = App().Scenes().ActiveScene()->FindAll<WeaponPhotoshootAssistant>().front();
    }
    // The key is down for one frame and up for the next, so pressing the same key twice counts as
    // two presses.
    void Press(Key key) {
        Input::Current().PushKey(key, true);
        Frames(1);
        Input::Current().PushKey(key, false);
        Frames(1);
    }

    MemorySettingsStore store;
    TempFolder data;
    WeaponPhotoshootAssistant* assistant = nullptr;
};

TEST_F(PhotoshootSceneTest, EveryWeaponShowsInTurnAndSpaceSavesTheOneShowingCropped) {
    const auto models = assistant->GetSceneObject().Children();
    ASSERT_EQ(models.size(), MetadataController::Weapons().size());
    // One weapon is active at a time; the rest wait switched off under the assistant.
    EXPECT_EQ(std::ranges::count_if(models, [](const auto& model) { return model->ActiveSelf(); }), 1);
    const SceneObject* first = assistant->Shown();

    Press(Key::Right);
    EXPECT_NE(assistant->Shown(), first);
    EXPECT_FALSE(first->ActiveSelf());
    // The first press undoes the step to the right, the second steps back past the first weapon to
    // the last.
    Press(Key::Left);
    Press(Key::Left);
    EXPECT_EQ(assistant->Shown(), models.back().get()) << "stepping back from the first wraps round";

    Press(Key::Space);
    const Picture shot = Picture::LoadPng(data.Path() / "Shots" / "snap.png");
    EXPECT_GT(shot.size.x, 0);
    // Both sides must be smaller than the 270 by 480 screen, so an uncropped frame would fail.
    EXPECT_LT(shot.size.x, Screen.x) << "cropped to the gun";
    EXPECT_LT(shot.size.y, Screen.y);
}

TEST_F(PhotoshootSceneTest, TheVibrationStandInKeepsItsTweenGoing) {
    const VibrationDebugger* vibration = App().Scenes().ActiveScene()->FindAll<VibrationDebugger>().front();
    // A tween that played once and stopped would never reach three rounds.
    Seconds(3.5f);
    EXPECT_EQ(vibration->Rounds(), 3);
}

}  // namespace
}  // namespace rotfang
