/*
 * Plays boss entrances from the shipped content and compares them with the bosses that fight in
 * the missions. Each boss is instantiated just long enough to note its parts or its animator
 * controller, then destroyed before its entrance is built in the same scene. The entrance is then
 * advanced frame by frame while the tests watch colour separation, scale and joint angles. One
 * further test drives the cutscene controller by hand on a volume that lacks the setting it
 * changes.
 */
#include "mission_ui/cutscenes/chromatic_cutscene_controller.hpp"

#include "app/game_content.hpp"
#include "data/economy/game_catalogue.hpp"
#include "engine/animation/animation_system.hpp"
#include "engine/animation/animator.hpp"
#include "engine/animation/timeline_player.hpp"
#include "engine/audio/audio.hpp"
#include "engine/platform/memory_settings_store.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/post_effects.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "tests/support/engine_fixture.hpp"
#include "toolkit/settings/player_prefs.hpp"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

namespace rotfang {
namespace {

/// A boss's entrance from the shipped content, played on its own.
class ChromaticCutsceneTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Preferences go to a store in memory, so a run neither reads nor changes saved ones.
        PlayerPrefs::Use(store);
        App().AddSystem<Audio>(AudioOptions{.output = AudioOutput::Silent});
        App().AddSystem<AnimationSystem>();
        content = &App().AddSystem<ContentSystem>(FindAssetsFolder("").path);
        // The game's types have to be known before a test instantiates content that names them.
        RegisterGameTypes(content->Types());
        UseGameCatalogues();
    }

    /// The most a joint turned away from where it stood over `seconds` of play, in degrees.
    float Swing(const Transform& joint, float seconds) {
        // Angles are measured against this first pose, not from frame to frame, so a slow swing
        // counts as much as a quick one. A joint that goes out 20 degrees and comes back gives 20,
        // not 0 or 40.
        const Quat start = joint.LocalRotation();
        float widest = 0;
        for (float played = 0; played < seconds; played += FrameLength) {
            Frames(1, FrameLength);
            widest = std::max(widest, Angle(start, joint.LocalRotation()));
        }
        return widest;
    }

    static constexpr float FrameLength = 1.0f / 30;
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
    // Covers 3.5 s of the entrance. The volume's object must stay inactive for the first 1.6 s;
    // after that its strength is sampled while it is active, and the peak has to pass 0.6.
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
    // Compared exactly: the starting value must be put back, not merely approached by the end of a
    // fade.
    EXPECT_EQ(volume.ChromaticAberration()->intensity, 0) << "what it was before the sequence";
}

/// Every part a model shows, as "path from the model colour", in order.
std::vector<std::string> Parts(const SceneObject& model) {
    std::vector<std::string> parts;
    for (MeshRenderer* part : model.GetComponentsInChildren<MeshRenderer>()) {
        std::string path;
        // Climbs from the part to the model, putting each name in front of the path: a Hand under
        // an Arm goes from "/Hand" to "/Arm/Hand". The model's own name is left out, so
        // differently named roots can be compared.
        for (const SceneObject* at = &part->GetSceneObject(); at != &model; at = at->Parent()) {
            path = fmt::format("/{}{}", at->Name(), path);
        }
        // Parts that are switched off, or sit under something switched off, do not count as shown.
        if (part->GetSceneObject().ActiveInHierarchy()) {
            parts.push_back(fmt::format("{} {}", path, part->ColorName()));
        }
    }
    // Sorted so that two models with the same parts in a different child order compare equal.
    // Duplicates stay, so a missing twin is still noticed.
    std::ranges::sort(parts);
    return parts;
}

TEST_F(ChromaticCutsceneTest, EachBossRisesInItsEntranceAsItFightsAndKeepsItsSizeThroughTheLanding) {
    const std::pair<const char*, const char*> bosses[] = {
        {"Mailman", "Enemies/Bosses/TheMailman"},
        {"MotherGrub", "Enemies/Bosses/MotherGrub"},
        {"LawnmowerLarry", "Enemies/Bosses/LawnmowerLarry"},
        {"BloatedSkipper", "Enemies/Harbour/Bosses/BloatedSkipper"},
        {"NetWidow", "Enemies/Harbour/Bosses/NetWidow"},
        {"OldBarnacle", "Enemies/Harbour/Bosses/OldBarnacle"},
        {"SlagHound", "Enemies/Foundry/Bosses/SlagHound"},
        {"Crusher", "Enemies/Foundry/Bosses/TheCrusher"},
        {"FurnaceHeart", "Enemies/Foundry/Bosses/FurnaceHeart"},
        {"NurseStitches", "Enemies/Hospital/Bosses/NurseStitches"},
        {"TheOrderly", "Enemies/Hospital/Bosses/TheOrderly"},
        {"PatientZero", "Enemies/Hospital/Bosses/PatientZero"},
    };
    for (const auto& [entranceName, bossPath] : bosses) {
        SCOPED_TRACE(entranceName);
        SceneObject& boss = content->Instantiate(bossPath, {.scene = &TestScene()});
        // The strings are copies and outlive the boss, which is destroyed on the next line.
        const std::vector<std::string> fighting = Parts(*boss.Find("Model"));
        DestroyImmediate(boss);  // before it wakes
        SceneObject& entrance =
            content->Instantiate(fmt::format("Mission/Cutscenes/{}", entranceName), {.scene = &TestScene()});
        SceneObject& figure = *entrance.Find("Stage/Boss/Figure");
        EXPECT_EQ(Parts(figure), fighting);

        // Read before the timeline starts, so a landing that leaves the figure squashed or
        // stretched is caught by the exact comparison after 5 s.
        const Vec3 size = figure.GetTransform().LocalScale();
        entrance.GetComponent<TimelinePlayer>()->Play();
        Frames(5 * 30, 1.0f / 30);
        EXPECT_EQ(figure.GetTransform().LocalScale(), size);
        // Destroy takes effect with the following frame, so that frame runs before the next boss
        // is created.
        Destroy(entrance);
        Frames(1);
    }
}

TEST_F(ChromaticCutsceneTest, EachBodyOfItsOwnWalksOnItsOwnLegsAndPlaysEveryMoveOnJointsItHas) {
    struct Body {
        // The entrance's name under Mission/Cutscenes, the boss's own path, and a leg joint to
        // watch, whose name depends on the body.
        const char* entrance;
        const char* boss;
        const char* leg;
    };
    const Body bodies[] = {
        {"BloatedSkipper", "Enemies/Harbour/Bosses/BloatedSkipper", "LegL"},
        {"NetWidow", "Enemies/Harbour/Bosses/NetWidow", "Leg2R"},
        {"OldBarnacle", "Enemies/Harbour/Bosses/OldBarnacle", "LegR"},
        {"SlagHound", "Enemies/Foundry/Bosses/SlagHound", "LegBL"},
        {"Crusher", "Enemies/Foundry/Bosses/TheCrusher", "LegL"},
        {"FurnaceHeart", "Enemies/Foundry/Bosses/FurnaceHeart", "LegR"},
    };
    for (const auto& [entranceName, bossPath, leg] : bodies) {
        SCOPED_TRACE(entranceName);
        SceneObject& boss = content->Instantiate(bossPath, {.scene = &TestScene()});
        const AnimatorController* fighting = boss.Find("Model/Model")->GetComponent<Animator>()->Controller();
        DestroyImmediate(boss);  // before it wakes
        SceneObject& entrance =
            content->Instantiate(fmt::format("Mission/Cutscenes/{}", entranceName), {.scene = &TestScene()});
        SceneObject& model = *entrance.Find("Stage/Boss/Figure/Model");
        Animator& animator = *model.GetComponent<Animator>();
        // The pointers are compared, so the entrance has to use the very controller the boss
        // fights with, not a lookalike.
        EXPECT_EQ(animator.Controller(), fighting);

        const Transform& joint = model.Find(leg)->GetTransform();
        // A standing body may sway by less than 4 degrees in a second; a walking one must swing
        // the leg by more than 15 within 1.5 s. The gap between the limits keeps idle motion from
        // passing for a step.
        EXPECT_LT(Swing(joint, 1), 4) << "standing";
        animator.SetFloat("Movement", 1);
        EXPECT_GT(Swing(joint, 1.5f), 15) << "walking";
        // Whatever the game raises, a clip that keys a joint the body lacks is reported as it plays.
        for (const char* move : {"Attack", "Run", "StopRun", "Jump", "Land"}) {
            animator.SetTrigger(move);
            // Called for the second of play it gives each move; the angle it returns is not used.
            Swing(joint, 1);
        }
        EXPECT_THAT(log.TakeWarnings(), testing::IsEmpty());
        Destroy(entrance);
        Frames(1);
    }
}

TEST_F(ChromaticCutsceneTest, AVolumeWithoutTheSettingIsReportedAndLeftAlone) {
    SceneObject& object = TestScene().CreateObject("Jolt");
    // The volume has a vignette and no chromatic aberration, the setting the controller animates.
    // Driving it through start, time and stop must neither add that setting nor touch the
    // vignette.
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
