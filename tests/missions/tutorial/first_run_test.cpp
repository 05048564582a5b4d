/*
 * Starts the game as a new player would and checks that consent and the tutorial lead into the
 * first mission, however that player taps, waits, quits or loses focus. `StartGame` builds an
 * application on a settings store that outlives it, so a second call acts as a second launch on
 * the same saved data. `Frames` makes time pass: it runs the test's hook, advances the manual
 * clock and steps the application. The scripted player is handed that same function, so the hook
 * also runs during its play. A second fixture begins at the tutorial's first line, for tests of
 * single steps of the script.
 */
#include "app/game_content.hpp"
#include "combat/damage/damage_controller.hpp"
#include "combat/health/damageable.hpp"
#include "combat/units/player.hpp"
#include "data/catalogues/scene_indices.hpp"
#include "data/record/player_state.hpp"
#include "data/record/player_state_controller.hpp"
#include "engine/animation/animation_system.hpp"
#include "engine/animation/timeline_player.hpp"
#include "engine/audio/audio.hpp"
#include "engine/core/frame_events.hpp"
#include "engine/physics/physics.hpp"
#include "engine/platform/input.hpp"
#include "engine/platform/memory_settings_store.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/ui_system.hpp"
#include "menus/loading_screen.hpp"
#include "missions/mission_controller.hpp"
#include "missions/tutorial/horde_controller.hpp"
#include "missions/tutorial/revealing_label.hpp"
#include "missions/tutorial/tutorial_room_controller.hpp"
#include "services/platform_services.hpp"
#include "tests/support/engine_fixture.hpp"
#include "tests/support/first_time_work.hpp"
#include "tests/support/temp_folder.hpp"
#include "toolkit/settings/player_prefs.hpp"
#include "tools/playtest/tutorial_player.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <numeric>
#include <regex>

namespace rotfang {
namespace {

using playtest::TutorialPlayer;

/// The shipped game without a window, started again and again on one settings store as a person would
/// start it on one computer. Play goes through `TutorialPlayer`, which acts by pointer and keys only.
class FirstRunTest : public ::testing::Test {
protected:
    // The application goes first, so that what it logs while shutting down is checked as well.
    void TearDown() override {
        _app.reset();
        log.FailOnUnexpectedErrors();
    }

    /// A new run of the game on the same data, from the boot scene or straight into another scene.
    void StartGame(int scene = SceneIndices::Preloader, bool drawn = false) {
        // The old run must be gone before the new one is built. Assigning alone would construct
        // the second application while the first still lives.
        _app.reset();
        _app = std::make_unique<Application>(ApplicationOptions{.seed = 7, .clock = &clock});
        // Set before content is added and a scene loaded, so that what they read of the settings
        // comes from the test's store.
        PlayerPrefs::Use(store);
        // Refreshed on each start, since the system belongs to the application. A scripted player
        // made earlier still refers to the old one, so make a new player after each start.
        input = &_app->AddSystem<Input>();
        if (drawn) {
            _app->AddSystem<Renderer>(RendererOptions{.resolution = {54, 96}});
        }
        const std::filesystem::path assets = FindAssetsFolder("").path;
        // The root is set before any scene is loaded, as textures are looked up beneath it.
        _app->AddSystem<UiSystem>().Textures().SetRoot(assets);
        _app->AddSystem<Audio>(AudioOptions{.output = AudioOutput::Silent});
        _app->AddSystem<Physics>();
        _app->AddSystem<AnimationSystem>();
        AddGameContent(*_app, assets);
        _app->Scenes().LoadSceneNow(scene);
        // The services join only when a test has named a folder, and it must do so before calling
        // `StartGame`.
        if (analyticsFolder) {
            _app->AddSystem<PlatformServices>(PlatformServiceOptions{.dataFolder = *analyticsFolder, .version = "1"})
                .Start();
        }
    }

    void Frames(int count, float length = FrameLength) {
        for (int i = 0; i < count; ++i) {
            // The hook runs ahead of the step, so input it pushes is there for that very frame.
            // Clock and application advance by the same length, which keeps the two in agreement.
            BeforeFrame();
            clock.Advance(length);
            _app->Step(length);
        }
    }

    /// What the person does on top of the scripted player, once a frame.
    std::function<void()> BeforeFrame = [] {};

    std::unique_ptr<TutorialPlayer> NewPlayer() {
        // The player gets no clock of its own: the frames it asks for go through this fixture,
        // hook included.
        return std::make_unique<TutorialPlayer>(*input, [this](int count) { Frames(count); });
    }

    /// Frames until the boot scene has put one of the two scenes underneath it.
    int SceneAfterBoot() {
        // Up to 600 frames, ten seconds at the usual length. Loaded scenes are checked before a
        // frame is run, so a scene already there costs none, and -1 means that neither came.
        for (int i = 0; i < 600; ++i) {
            if (Scenes().IsLoaded(SceneIndices::Main)) {
                return SceneIndices::Main;
            }
            if (Scenes().IsLoaded(SceneIndices::Tutorial)) {
                return SceneIndices::Tutorial;
            }
            Frames(1);
        }
        return -1;
    }

    // Expects the numbers 1 to 9 in that order, so a step that is missing, repeated or swapped
    // fails. The size is asserted first because the expected list is built from it.
    static void ExpectStepsInOrder(const TutorialPlayer::Result& result) {
        ASSERT_EQ(result.steps.size(), 9U) << "every room flags its steps";
        std::vector<int> expected(result.steps.size());
        std::iota(expected.begin(), expected.end(), 1);
        EXPECT_EQ(result.steps, expected);
    }

    static constexpr float FrameLength = 1.0f / 60.0f;
    /// Where the desktop's analytics files go; none keeps the services out of the run.
    std::optional<std::filesystem::path> analyticsFolder;
    // Declared ahead of `_app`, as are the log and the store, so that they are destroyed after it.
    // The application keeps a pointer to this clock.
    ManualClock clock;
    test::LogWatch log;
    MemorySettingsStore store;
    // Owned by the application, and null until `StartGame` has run.
    Input* input = nullptr;

    Application& App() { return *_app; }

private:
    std::unique_ptr<Application> _app;
};

TEST_F(FirstRunTest, AFreshInstallGoesThroughConsentAndTheTutorialIntoTheFirstMissionAndThenToTheMenus) {
    StartGame();
    // Read before play, so that the comparison at the end shows whether entering the mission took
    // any.
    const int energy = PlayerStateController::GetState().Energy();
    std::unique_ptr<TutorialPlayer> player = NewPlayer();
    const TutorialPlayer::Result result = player->Play();

    ASSERT_TRUE(result.reachedMission) << result.stuck;
    EXPECT_TRUE(result.started);
    EXPECT_TRUE(result.completed);
    EXPECT_EQ(result.rooms, 4);
    ExpectStepsInOrder(result);
    EXPECT_TRUE(PlayerStateController::GetState().DidPassTutorial);
    EXPECT_EQ(PlayerStateController::GetState().Energy(), energy) << "the first mission costs nothing";
    // Gives the mission's scene time to come up before its controller is looked for.
    Frames(30);
    EXPECT_NE(MissionController::Instance(), nullptr);
    // The player refers to the input of the run that the next `StartGame` destroys, so it goes
    // first.
    player.reset();

    StartGame();
    EXPECT_EQ(SceneAfterBoot(), SceneIndices::Main) << "the tutorial is played once";
}

TEST_F(FirstRunTest, OnceTheBootHasGoneTheTutorialReadsNoAssetOrPicture) {
    StartGame();
    // The frames where the tutorial plays: the boot scene, its cover, gone, and no loading cover up.
    FirstTimeWork& reads = App().AddSystem<FirstTimeWork>([] {
        const Scene* active = Scenes().ActiveScene();
        // There may be no cover at all, so the pointer is checked for null below. A missing cover
        // counts the same as a hidden one.
        const LoadingScreen* cover = LoadingScreen::UnsafeInstance();
        return active != nullptr && active->BuildIndex() == SceneIndices::Tutorial &&
               !Scenes().IsLoaded(SceneIndices::Preloader) &&
               (cover == nullptr || !cover->GetSceneObject().ActiveInHierarchy());
    });
    std::unique_ptr<TutorialPlayer> player = NewPlayer();
    ASSERT_TRUE(player->Play().reachedMission);
    EXPECT_EQ(reads.read, "");
}

TEST_F(FirstRunTest, TheTutorialWarmsUpUnderItsOwnCoverAndNotWhileTheBootAsksForConsent) {
    // Drawing is switched on here because the test counts mesh uploads, which need a renderer.
    StartGame(SceneIndices::Preloader, true);
    // Turned on after the start, so the work of `StartGame` itself isn't counted. The switch is
    // static and would outlast the test, which is why it is turned off again below.
    FrameEvents::SetRecording(true);
    // What the last frame uploaded, told apart by whether the boot scene was still on show after it.
    int uploadsUnderTheBoot = 0;
    int uploadsUnderTheTutorialsCover = 0;
    bool consentAsked = false;
    const auto coverUp = [] {
        const LoadingScreen* cover = LoadingScreen::UnsafeInstance();
        return cover != nullptr && cover->GetSceneObject().ActiveInHierarchy();
    };
    BeforeFrame = [&] {
        // Taken on every frame, even when neither branch below applies, so that uploads from one
        // stage aren't carried over and counted in the next.
        const int uploads = FrameEvents::Take().Count(FrameEvents::Kind::MeshUploaded);
        // The boot scene is asked for first. While it is loaded its frames count as the boot's,
        // even if a cover is up at the same time.
        if (const Scene* boot = Scenes().SceneByBuildIndex(SceneIndices::Preloader)) {
            uploadsUnderTheBoot += uploads;
            const SceneObject* consent = boot->Find("Boot/Consent");
            // Once seen, this stays true although the consent panel closes. The assertion on it
            // below proves that the boot really did wait for an answer while uploads were being
            // counted.
            consentAsked = consentAsked || (consent != nullptr && consent->ActiveInHierarchy());
        } else if (coverUp()) {
            uploadsUnderTheTutorialsCover += uploads;
        }
    };
    std::unique_ptr<TutorialPlayer> player = NewPlayer();
    // Runs until both the boot scene and the cover are gone, with 400 actions as the limit.
    for (int i = 0; i < 400 && (Scenes().IsLoaded(SceneIndices::Preloader) || coverUp()); ++i) {
        player->Act();
    }
    FrameEvents::SetRecording(false);
    ASSERT_TRUE(consentAsked);
    ASSERT_FALSE(coverUp()) << player->Progress().stuck;
    EXPECT_EQ(uploadsUnderTheBoot, 0) << "the boot's frames wait on no warm-up of the tutorial";
    EXPECT_GT(uploadsUnderTheTutorialsCover, 50) << "the tutorial's meshes go to the card under its cover";
}

TEST_F(FirstRunTest, TheFirstRunReportsConsentAndEachTutorialStepToTheSinksThatTakeThem) {
    const TempFolder data;
    // Must be set before `StartGame`, which reads it to decide whether the services are added.
    analyticsFolder = data.Path();
    StartGame();
    const TutorialPlayer::Result result = NewPlayer()->Play();
    ASSERT_TRUE(result.completed) << result.stuck;

    // Reads one sink's file line by line and gives the event names in the order written, so the
    // comparisons below check order as well as content.
    const auto names = [&](std::string_view file) {
        std::ifstream in(data.Path() / file);
        std::vector<std::string> found;
        for (std::string line; std::getline(in, line);) {
            const size_t at = line.find(R"("name":")");
            // User properties carry a name too but are not events, so their lines are skipped.
            if (at != std::string::npos && line.find(R"("call":"user_property")") == std::string::npos) {
                // The 8 is the length of the searched text `"name":"`, so the name begins right
                // behind it and runs to the next quote.
                const size_t from = at + 8;
                std::string name = line.substr(from, line.find('"', from) - from);
                std::smatch step;
                // The quote before the number is optional, so both `"Step":"3"` and `"Step":3`
                // become `Tutorial_Step 3`.
                if (name == "Tutorial_Step" && std::regex_search(line, step, std::regex(R"("Step":"?(\d+))"))) {
                    name += " " + step[1].str();
                }
                // Other events may share the file. Dropping them here keeps the comparison to
                // consent and the tutorial.
                if (name.starts_with("Tutorial") || name == "GDPR") {
                    found.push_back(name);
                }
            }
        }
        return found;
    };
    std::vector<std::string> steps;
    for (int step = 1; step <= 9; ++step) {
        steps.push_back(fmt::format("Tutorial_Step {}", step));
    }
    std::vector<std::string> platform = {"GDPR", "Tutorial_Start"};
    platform.insert(platform.end(), steps.begin(), steps.end());
    platform.push_back("Tutorial_Complete");
    EXPECT_EQ(names("analytics-platform.jsonl"), platform);
    EXPECT_EQ(names("mobile-analytics.jsonl"), platform);
    // Shorter at both ends: neither consent nor the completion is expected here.
    std::vector<std::string> own = {"Tutorial_Start"};
    own.insert(own.end(), steps.begin(), steps.end());
    EXPECT_EQ(names("attribution.jsonl"), own) << "the attribution service hears the tutorial only";
    EXPECT_EQ(names("social-network.jsonl"), own);
}

TEST_F(FirstRunTest, QuittingHalfwayStartsTheTutorialAgainAndItStillPlaysThrough) {
    StartGame();
    std::unique_ptr<TutorialPlayer> player = NewPlayer();
    // Single actions instead of `Play`, so that the run can be broken off as soon as the count of
    // rooms reaches two.
    for (int i = 0; i < 20000 && player->Progress().rooms < 2; ++i) {
        player->Act();
    }
    ASSERT_EQ(player->Progress().rooms, 2);
    player.reset();

    StartGame();
    EXPECT_EQ(SceneAfterBoot(), SceneIndices::Tutorial);
    EXPECT_FALSE(PlayerStateController::GetState().DidPassTutorial);
    player = NewPlayer();
    const TutorialPlayer::Result result = player->Play();
    ASSERT_TRUE(result.reachedMission) << result.stuck;
    ExpectStepsInOrder(result);
}

TEST_F(FirstRunTest, TapsAsFastAsFramesComeNeverLeaveItStuck) {
    StartGame(SceneIndices::Tutorial);
    int frame = 0;
    BeforeFrame = [this, &frame] {
        // Down on one frame and up on the next, wandering over the whole screen and the dialogue.
        const Vec2 point{static_cast<float>((frame * 97) % 540), static_cast<float>((frame * 61) % 960)};
        // The factors share no divisor with the screen's sizes, so the points move through all
        // columns and rows before repeating. Frame 5 releases at 485, 305, and frame 6 presses at
        // 42, 366, since 582 wraps at 540. These taps come on top of the scripted player's own.
        input->PushPointer(frame % 2 == 0 ? PointerPhase::Down : PointerPhase::Up, point);
        frame += 1;
    };
    const TutorialPlayer::Result result = NewPlayer()->Play();
    ASSERT_TRUE(result.reachedMission) << result.stuck;
    ExpectStepsInOrder(result);
}

TEST_F(FirstRunTest, LeftAloneForMinutesItWaitsOnTheFirstLineAndThenPlaysOn) {
    StartGame(SceneIndices::Tutorial);
    // 10,800 frames of a sixtieth of a second, which is three minutes.
    Frames(3 * 60 * 60);
    const TutorialRoomController* tutorial = TutorialRoomController::Instance();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_TRUE(tutorial->IsDialogueShown()) << "the first line waits for a tap";
    EXPECT_EQ(tutorial->LoadedRooms(), 1);
    const TutorialPlayer::Result result = NewPlayer()->Play();
    ASSERT_TRUE(result.reachedMission) << result.stuck;
}

TEST_F(FirstRunTest, LosingFocusAndRunningForTheGateAtAnyMomentNeverLeaveItStuck) {
    StartGame(SceneIndices::Tutorial);
    std::unique_ptr<TutorialPlayer> player = NewPlayer();
    player->SetRushingForTheGate(true);
    int frame = 0;
    BeforeFrame = [this, &frame, &player] {
        // Counted up before the check, so the first loss of focus comes on frame 500, after about
        // eight seconds, and then again every 500 frames.
        if (++frame % 500 == 0) {
            Application::Current().SetPaused(true);
            // Everything held is let go, and the scripted player is told so, as it would otherwise
            // go on as if its own presses still held. All of this happens between two frames, so
            // no step runs while paused.
            input->ReleaseAll();
            player->FocusLost();
            Application::Current().SetPaused(false);
        }
    };
    const TutorialPlayer::Result result = player->Play();
    ASSERT_TRUE(result.reachedMission) << result.stuck;
}

/// The first room of the shipped tutorial, once its first line is up.
class TutorialRoomTest : public FirstRunTest {
protected:
    void SetUp() override {
        FirstRunTest::SetUp();
        StartGame(SceneIndices::Tutorial);
        for (int i = 0; i < 300 && !Tutorial().IsDialogueShown(); ++i) {
            Frames(1);
        }
        // A fatal failure in `SetUp` keeps the test's body from running, so the tests below can
        // rely on the line being up.
        ASSERT_TRUE(Tutorial().IsDialogueShown());
    }

    // Dereferenced unchecked, which works because `StartGame` loads the scene before it returns.
    static TutorialRoomController& Tutorial() { return *TutorialRoomController::Instance(); }

    /// Reads the opening lines until the script hands the player the controls.
    void UntilThePlayerHasControl() {
        std::unique_ptr<TutorialPlayer> reader = NewPlayer();
        // Taps only while a line is up and otherwise lets the script run. A line may take two
        // taps, one to finish the writing and one to send it away.
        for (int i = 0; i < 200 && !ThePlayer().Enabled(); ++i) {
            if (Tutorial().IsDialogueShown()) {
                reader->Tap(*Tutorial().DialoguePanel());
            }
            Frames(3);
        }
        ASSERT_TRUE(ThePlayer().Enabled());
    }
    static Player& ThePlayer() { return *Player::Instance(); }

    /// What a hit of `damage` takes from the player, once the shield of the last hit has worn off.
    float LifeTakenBy(float damage) {
        // A second without hits wears off the shield. Life is then read directly before and after
        // the blow with no frame between, so nothing else can change the difference.
        Frames(60);
        const float before = ThePlayer().GetDamageable()->CurrentLife();
        DamageController::Damage(&ThePlayer(), damage, false, 0, DamageType::Regular);
        return before - ThePlayer().GetDamageable()->CurrentLife();
    }
};

TEST_F(TutorialRoomTest, ATapWhileTheLineIsWrittenFinishesItAndTheNextGoesOn) {
    SceneObject& panel = *Tutorial().DialoguePanel();
    const RevealingLabel& label = *panel.Find("Bubble/Text")->GetComponent<RevealingLabel>();
    // The fixture stops as soon as the line appears, so it is still being written here. The test
    // needs that for its first tap.
    ASSERT_TRUE(label.IsRevealing());
    const double scriptTime = Tutorial().ActiveDirector()->Time();

    std::unique_ptr<TutorialPlayer> player = NewPlayer();
    player->Tap(panel);
    EXPECT_FALSE(label.IsRevealing());
    EXPECT_TRUE(Tutorial().IsDialogueShown()) << "the first tap only finishes the line";
    EXPECT_TRUE(Tutorial().IsLooping());

    player->Tap(panel);
    EXPECT_FALSE(Tutorial().IsDialogueShown());
    EXPECT_FALSE(Tutorial().IsLooping());
    Frames(10);
    EXPECT_GT(Tutorial().ActiveDirector()->Time(), scriptTime) << "the script goes on";
}

TEST_F(TutorialRoomTest, AHandOverPassedInTheFrameALineStartsToWaitIsKeptForWhenItIsTappedAway) {
    std::unique_ptr<TutorialPlayer> reader = NewPlayer();
    // The first of the two taps finishes the opening line, the second sends it away.
    reader->Tap(*Tutorial().DialoguePanel());
    reader->Tap(*Tutorial().DialoguePanel());
    for (int i = 0; i < 300 && !Tutorial().IsDialogueShown(); ++i) {
        Frames(1);
    }
    ASSERT_TRUE(Tutorial().IsDialogueShown()) << "the second line";
    reader->Tap(*Tutorial().DialoguePanel());  // finished, still up

    // The script hands over the controls a moment after this line's stretch; one slow frame passes both.
    constexpr double HandOver = 4.9;
    constexpr double LineEnd = 4.6;
    // Steps of 5 ms stop the script at about 4.585 seconds, just short of the line's end. The slow
    // frame that follows adds 0.333 and would reach about 4.918, past both the end at 4.6 and the
    // hand-over at 4.9.
    for (int i = 0; i < 2000 && Tutorial().ActiveDirector()->Time() < LineEnd - 0.015; ++i) {
        Frames(1, 0.005f);
    }
    Frames(1, 1.0f / 3.0f);
    ASSERT_TRUE(Tutorial().IsLooping());
    EXPECT_LT(Tutorial().ActiveDirector()->Time(), HandOver) << "the line holds the script";
    EXPECT_FALSE(ThePlayer().Enabled());

    reader->Tap(*Tutorial().DialoguePanel());
    Frames(3);
    EXPECT_TRUE(ThePlayer().Enabled()) << "the hand-over passed during the hold still counts";
}

TEST_F(TutorialRoomTest, AScriptThatHasEndedIsNotStartedOverByALateResume) {
    // Fetched before the stop, so that the state checked at the end is that of the same player.
    TimelinePlayer& director = *Tutorial().ActiveDirector();
    director.Stop();
    Tutorial().ResumeTimeline();
    Frames(10);
    EXPECT_EQ(director.GetState(), TimelinePlayer::State::Stopped);
}

TEST_F(TutorialRoomTest, SlowMotionWaitsWhileALineIsShown) {
    // The fixture leaves a line on show, so this request comes while slow motion has to wait. A
    // second later time must still run at its normal rate.
    Tutorial().ToggleTimeScale();
    Frames(60);
    EXPECT_FALSE(Tutorial().IsSlow());
    EXPECT_FLOAT_EQ(Application::Current().GetTime().TimeScale(), 1);
}

TEST_F(TutorialRoomTest, ThePlayerIsHurtButNeverKilled) {
    UntilThePlayerHasControl();
    // An ordinary hit takes its full amount, which shows that only the floor limits the huge ones
    // below.
    EXPECT_FLOAT_EQ(LifeTakenBy(10), 10);
    // The first hit brings life down to the floor, and the next two land on a player already
    // there.
    for (int hit = 0; hit < 3; ++hit) {
        LifeTakenBy(100000);
    }
    const Damageable& health = *ThePlayer().GetDamageable();
    EXPECT_TRUE(health.IsAlive());
    EXPECT_NEAR(health.CurrentLife(), TutorialRoomController::PlayerLifeFloor, 1e-4);
}

TEST_F(TutorialRoomTest, TheHordeMakesThePlayerHitHarderAndTakeLessOnce) {
    UntilThePlayerHasControl();
    // Measured before the horde wakes, as the reference for the reduced hit at the end.
    const float plain = LifeTakenBy(10);
    SceneObject& playground = *Tutorial().GetSceneObject().Find("Content/Rooms/Playground");
    // The script is still in the first room, so the horde's room is switched on by hand.
    playground.SetActive(true);
    HordeController& horde = *playground.Find("Horde")->GetComponent<HordeController>();
    const float attack = ThePlayer().StatController().GetStatModifier(StatType::AttackPower);
    // Called twice on purpose: the expected attack holds the bonus once. A plain hit of 10 must
    // then take 8.
    horde.AwakeTheHorde();
    horde.AwakeTheHorde();
    EXPECT_FLOAT_EQ(ThePlayer().StatController().GetStatModifier(StatType::AttackPower),
                    attack + HordeController::AttackPowerBonus);
    EXPECT_FLOAT_EQ(LifeTakenBy(10), plain * 0.8f);
}

}  // namespace
}  // namespace rotfang
