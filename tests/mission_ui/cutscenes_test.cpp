#include "mission_ui/cutscenes/chromatic_cutscene_controller.hpp"

#include "app/game_content.hpp"
#include "data/economy/game_catalogue.hpp"
#include "engine/animation/animation_system.hpp"
#include "engine/animation/timeline_player.hpp"
#include "engine/audio/audio.hpp"
#include "engine/platform/memory_settings_store.hpp"
#include "engine/render/post_effects.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "tests/support/engine_fixture.hpp"
#include "toolkit/settings/player_prefs.hpp"

#include <gtest/gtest.h>

namespace rotfang {
namespace {

/// A boss's entrance from the shipped content, played on its own.
class ChromaticCutsceneTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PlayerPrefs::Use(store);
        App().AddSystem<Audio>(AudioOptions{.output = AudioOutput::Silent});
        App().AddSystem<AnimationSystem>();
        content = &App().AddSystem<ContentSystem>(FindAssetsFolder("").path);
        RegisterGameTypes(content->Types());
        UseGameCatalogues();
    }

    MemorySettingsStore store;
    ContentSystem* content = nullptr;
};

TEST_F(ChromaticCutsceneTest, TheRoarTearsTheColoursApartForAMomentAndGivesThemBack) {
    SceneObject& entrance = content->Instantiate("Mission/Cutscenes/Mailman", {.scene = &TestScene()});
    SceneObject& jolt = *entrance.Find("Aberration");
    auto& volume = *jolt.GetComponent<PostProcessVolume>();
    const auto& controller = *jolt.GetComponent<ChromaticCutsceneController>();
    entrance.GetComponent<TimelinePlayer>()->Play();

    float strongest = 0;
    for (float played = 0; played < 3.5f; played += 1.0f / 60.0f) {
        Frames(1);
        if (played < 1.6f) {
            ASSERT_FALSE(jolt.ActiveSelf()) << "quiet before the roar, at " << played;
        }
        if (jolt.ActiveSelf()) {
            strongest = std::max(strongest, volume.ChromaticAberration()->intensity);
        }
    }
    EXPECT_GT(strongest, 0.6f);
    EXPECT_FALSE(jolt.ActiveSelf());
    EXPECT_FALSE(controller.IsControlling());
    EXPECT_EQ(volume.ChromaticAberration()->intensity, 0) << "what it was before the sequence";
}

TEST_F(ChromaticCutsceneTest, AVolumeWithoutTheSettingIsReportedAndLeftAlone) {
    SceneObject& object = TestScene().CreateObject("Jolt");
    auto& volume = AddAuthored<PostProcessVolume>(object, "{vignette: {intensity: 0.4}}");
    auto& controller = AddAuthored<ChromaticCutsceneController>(object, "{animation: [[0, 1]]}");
    controller.OnControlTimeStart();
    log.ExpectError(ChromaticCutsceneController::MissingSettingError);
    controller.SetTime(0.5);
    controller.OnControlTimeStop();
    EXPECT_EQ(volume.ChromaticAberration(), nullptr);
    EXPECT_FLOAT_EQ(volume.Vignette()->intensity, 0.4f);
}

}  // namespace
}  // namespace rotfang
