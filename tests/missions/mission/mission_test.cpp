/*
 * Plays whole missions in the shipped scene without a window and checks rules, rewards, saves,
 * reports and loading from the outside. Start chooses the mission, loads the scene and answers the
 * weapon offer; the helpers then kill, tap and move the player through doors while the frames
 * advance. Singletons and the current room are looked up after the load, because they belong to
 * the loaded scene. The derived fixtures change the asset folder, the audio output or the
 * services, through virtual calls that the base SetUp makes. Some tests tear the fixture down and
 * set it up again between two runs.
 */
#include "combat/bullets/simulated_physics_projectile.hpp"
#include "combat/stats/unit_stat_controller.hpp"
#include "combat/units/layers.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "mission_ui/damage_numbers/damage_indicator.hpp"
#include "missions/mission_controller.hpp"
#include "missions/mission_xp_controller.hpp"

#include "app/game_content.hpp"
#include "combat/health/damageable.hpp"
#include "combat/pickups/items.hpp"
#include "combat/pickups/medkit_spawn_logic.hpp"
#include "combat/traps/area_of_effect_damage_trigger.hpp"
#include "combat/units/player.hpp"
#include "combat/units/player_camera_controller.hpp"
#include "combat/units/survivor.hpp"
#include "combat/weapons/base_weapon.hpp"
#include "data/catalogues/game_worlds_metadata.hpp"
#include "data/catalogues/meta_perk_metadata.hpp"
#include "data/catalogues/metadata_controller.hpp"
#include "data/catalogues/progression_item_metadata.hpp"
#include "data/economy/game_catalogue.hpp"
#include "data/quests/base_quest.hpp"
#include "data/record/player_state.hpp"
#include "data/record/player_state_controller.hpp"
#include "enemies/units/enemy.hpp"
#include "engine/animation/animation_system.hpp"
#include "engine/audio/audio.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_mixer.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/frame_events.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/platform/input.hpp"
#include "engine/platform/memory_settings_store.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/object_builder.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/joystick.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"
#include "menus/loading_screen.hpp"
#include "mission_ui/cutscenes/boss_cutscene_controller.hpp"
#include "mission_ui/displays/gain_displays.hpp"
#include "mission_ui/displays/room_banners.hpp"
#include "mission_ui/interface/game_ui_controller.hpp"
#include "mission_ui/interface/player_joystick.hpp"
#include "mission_ui/pickers/picker_button.hpp"
#include "mission_ui/pickers/pickers.hpp"
#include "mission_ui/screens/mission_screens_ui.hpp"
#include "missions/death/player_death_controller.hpp"
#include "missions/difficulty/game_difficulty_controller.hpp"
#include "missions/enemies/room_enemy_controller.hpp"
#include "missions/loot/loot_container.hpp"
#include "missions/loot/loot_generation_controller.hpp"
#include "missions/rooms/door.hpp"
#include "missions/rooms/room_instance.hpp"
#include "missions/survivors/survivors_mission_controller.hpp"
#include "services/analytics/analytics_manager.hpp"
#include "services/analytics/game_signals.hpp"
#include "services/platform_services.hpp"
#include "tests/support/engine_fixture.hpp"
#include "tests/support/first_time_work.hpp"
#include "tests/support/temp_folder.hpp"
#include "toolkit/settings/json_util.hpp"
#include "toolkit/settings/player_prefs.hpp"
#include "toolkit/sound/one_shot_audio_source.hpp"
#include "toolkit/sound/sound_manager.hpp"

#include <gmock/gmock.h>

#include <fmt/format.h>

#include <algorithm>
#include <fstream>

namespace rotfang {
namespace {

/// The shipped mission scene over world 1, played without a window. The test does what a person's
/// fingers would: it kills what stands in the room and walks the player into the open doorway.
class MissionSceneTest : public test::EngineTest {
protected:
    // The order matters: preferences go to the memory store before the game's systems are added,
    // and the game's types are registered before the build callback can run. AssetsRoot is called
    // once and its result shared, since an override may do work each time, such as copying a
    // folder.
    void SetUp() override {
        EngineTest::SetUp();
        PlayerPrefs::Use(store);
        App().AddSystem<Input>();
        App().AddSystem<Audio>(AudioOptions{.output = Output()});
        App().AddSystem<Physics>();
        App().AddSystem<AnimationSystem>();
        const std::filesystem::path assets = AssetsRoot();
        App().AddSystem<UiSystem>().Textures().SetRoot(assets);
        content = &App().AddSystem<ContentSystem>(assets);
        RegisterGameTypes(content->Types());
        UseGameCatalogues();
        // Index 0 is the mission and index 1 the menus. The second is left empty, so a mission
        // that ends has a scene to go to without the menus being built.
        App().Scenes().SetBuildList({"Scenes/Mission", "Menus"}, [this](int index, Scene& scene) {
            if (index != 0) {
                return;  // the menus are not this test's business
            }
            ObjectBuilder builder(content->Types(), &content->Assets());
            builder.BuildInto(scene, content->Load<SceneAsset>("Scenes/Mission").Objects());
            builder.Finish();
        });
    }
    // The choice is static and would outlive this test's application, so it is reset before the
    // base takes the rest down.
    void TearDown() override {
        MissionController::ChooseMission(-1, -1);
        EngineTest::TearDown();
    }

    virtual std::filesystem::path AssetsRoot() { return FindAssetsFolder("").path; }
    virtual AudioOutput Output() const { return AudioOutput::Silent; }

    // The choice must be made before the load, because the scene's objects start from it. The
    // listener goes on after the load, when the mission exists. Results pile up in `ended` over
    // several calls, so a test that starts more than once clears it in between. A failed assertion
    // leaves this helper but not the test that called it.
    void Start(int boss, std::vector<Guid> survivors = {}, int world = 1) {
        MissionController::ChooseMission(world, boss, std::move(survivors));
        App().Scenes().LoadSceneNow(0);
        Frames(2);
        mission = MissionController::Instance();
        ASSERT_NE(mission, nullptr);
        mission->MissionEnded.Add([this](bool didWin, bool didAbort) { ended.emplace_back(didWin, didAbort); });
        ASSERT_TRUE(AnswerPicker(GameUiController::Instance()->WeaponPicker())) << "the mission opens on its weapon";
    }

    // Aims at the middle of the element on the canvas: x 100 and width 80 give 140. The tap goes
    // through the input system, so it reaches the element as a pointer does and not as a direct
    // call.
    void Tap(const SceneObject& element) {
        const Rect rect = element.GetComponent<RectTransform>()->CanvasRect();
        TapAt({rect.x + rect.width / 2, rect.y + rect.height / 2});
    }
    // The press and the release each get a frame of their own, so one tap costs two frames of
    // play.
    void TapAt(Vec2 point) {
        Input::Current().PushPointer(PointerPhase::Down, point);
        Frames(1);
        Input::Current().PushPointer(PointerPhase::Up, point);
        Frames(1);
    }

    /// Waits for the picker's reels to stop and taps the first card.
    bool AnswerPicker(BasePickerScreen* picker) {
        // Stops as soon as the picker shows with its reels at rest, or after 600 frames. A picker
        // that never showed gives false; one still spinning at the limit is tapped all the same,
        // and the return value then tells whether the tap closed it.
        for (int frame = 0; frame < 600 && !(picker->IsShowing() && !picker->AnyReelSpinning()); ++frame) {
            Frames(1);
        }
        if (!picker->IsShowing()) {
            return false;
        }
        Tap(picker->Buttons()[0]->GetSceneObject());
        return !picker->IsOpen();
    }

    // Looks the room up afresh on every call. After a door it names another room, so a reference
    // taken before the door must not be used to reach the old room.
    RoomInstance& Room() const { return *mission->CurrentRoomInstance(); }
    Player& ThePlayer() const { return *Player::Instance(); }
    // Hands out the controller's own list and not a copy, so it shrinks as enemies die. A loop
    // over it must not kill.
    const std::vector<Ref<Enemy>>& Live() const { return RoomEnemyController::Instance()->LiveEnemies(); }

    /// The player's distance inside the room's lower edge, on its centre line.
    Vec3 EntryOffset() const {
        // The bounds are relative to the room, so the room's position is taken off first. With the
        // room at z 40, a lower bound of -10 and the player at z 33, the offset is -7 + 10 = 3.
        const Bounds& bounds = Room().GetBounds();
        const Vec3 at = ThePlayer().GetTransform().Position() - Room().GetTransform().Position();
        return {at.x - bounds.center.x, 0, at.z - bounds.Min().z};
    }

    void KillEverything() {
        // Takes the front anew each time instead of walking the list, because a kill changes it,
        // and a boss's death takes its company along. The loop relies on a killed enemy leaving
        // the list before the next check.
        while (!Live().empty()) {
            Live().front()->GetDamageable()->Kill();
        }
    }

    /// Plays on until the room is cleared, a minute of game time at most, tapping away a found chest.
    bool WaitForClear() {
        // 120 steps of half a second make the minute; frames spent on taps come on top. A room
        // that is already clear returns at once without playing a frame.
        for (int step = 0; step < 120 && !mission->IsRoomCleared(); ++step) {
            Seconds(0.5f);
            AnswerWhatIsUp();
        }
        return mission->IsRoomCleared();
    }

    void WalkThroughUpDoor() {
        Door* door = Room().Doors()[0]->GetComponentInChildren<Door>(true);
        ASSERT_NE(door, nullptr);
        // Aims at the door's collider on the floor plane. The body and the transform are set to
        // the same place, so physics and scene agree when the next frame runs. No frame is played
        // here: the door reacts once the caller goes on.
        const Vec3 at = door->GetSceneObject().GetComponent<Collider>()->GetBounds().center;
        auto* body = ThePlayer().GetSceneObject().GetComponent<Rigidbody>();
        body->SetPosition({at.x, 0, at.z});
        ThePlayer().GetTransform().SetPosition({at.x, 0, at.z});
    }

    /// Play runs: time at 1, the cover lifted and the stick in the player's hand again.
    static bool IsPlayOn() {
        // The cover may not exist at all, which counts as lifted. The joystick and its instance
        // are expected to be there, so this is for use inside a mission.
        const LoadingScreen* cover = LoadingScreen::UnsafeInstance();
        const Joystick* stick = PlayerJoystick::Instance()->GetJoystick();
        return GameTime().TimeScale() == 1 && (cover == nullptr || !cover->IsLoadingAnimated()) && stick->Enabled();
    }

    /// Taps through what stands between rooms, as a player would: the ability picker's first card, a
    /// room's banner, a found chest and a boss's entrance.
    void AnswerWhatIsUp() {
        // Looks once and answers what is up at that moment; it does not wait. Callers repeat it
        // while frames pass, so a picker whose reels still spin is simply met again later. Banner,
        // entrance and chest share one tap at a fixed spot.
        AbilityPickerScreen* picker = GameUiController::Instance()->AbilityPicker();
        if (picker->IsShowing() && !picker->AnyReelSpinning()) {
            Tap(picker->Buttons()[0]->GetSceneObject());
        }
        const StarRoomUi* banner = StarRoomUi::UnsafeInstance();
        const BossCutsceneController* cutscene = BossCutsceneController::UnsafeInstance();
        const ChestFoundDisplay* chest = ChestFoundDisplay::UnsafeInstance();
        if ((banner != nullptr && banner->CanContinue()) || (cutscene != nullptr && cutscene->IsPlaying()) ||
            (chest != nullptr && chest->IsOpen())) {
            TapAt({270, 480});
            Frames(10);
        }
    }

    /// Walks out of the current room and plays until the next one has been built and play goes on.
    void TakeDoor() {
        // The old room's address is kept just to be compared, never to reach into the room. The
        // index is read before the walk, so the last check proves one step forward, and not merely
        // a different room.
        const RoomInstance* left = &Room();
        const int index = mission->Map().CurrentRoomIndex;
        WalkThroughUpDoor();
        PlayIntoNextRoom(left);
        ASSERT_EQ(mission->Map().CurrentRoomIndex, index + 1) << "the door led on";
    }

    /// Plays on, tapping through what comes up, until a room other than `left` stands and play goes on.
    void PlayIntoNextRoom(const RoomInstance* left) {
        // With null for `left` the comparison always holds, so the wait is for play to go on in
        // whatever room stands. Tests that jump to the boss use it that way. The limit of 1800
        // counts rounds, and a round with a tap takes more than one frame.
        for (int frame = 0; frame < 1800 && !(&Room() != left && IsPlayOn()); ++frame) {
            Frames(1);
            AnswerWhatIsUp();
        }
        ASSERT_NE(&Room(), left);
        ASSERT_TRUE(IsPlayOn());
        Frames(5);
    }

    /// The record as the last save left it in the store.
    static PlayerState Stored() {
        // Reads the saved bytes back through the JSON parser, so a value that was changed in
        // memory but not saved does not show. On a parse failure the test is marked as failed, and
        // an empty record lets the caller's checks run on.
        const std::vector<std::uint8_t> raw = PlayerStateController::GetRawDataAsByteArray();
        std::optional<PlayerState> stored = JsonUtil::Deserialize<PlayerState>(std::string(raw.begin(), raw.end()));
        EXPECT_TRUE(stored.has_value());
        return stored ? std::move(*stored) : PlayerState{};
    }

    MemorySettingsStore store;
    ContentSystem* content = nullptr;
    MissionController* mission = nullptr;
    std::vector<std::pair<bool, bool>> ended;
};

TEST_F(MissionSceneTest, AMissionIsPlayedRoomAfterRoomToItsBoss) {
    Start(1);
    EXPECT_EQ(Room().Data().type, RoomType::Start);
    EXPECT_TRUE(mission->IsRoomCleared()) << "a start room stands open at once";
    EXPECT_NEAR(EntryOffset().x, 0, 0.01f);
    EXPECT_NEAR(EntryOffset().z, 3, 0.3f);

    std::vector<RoomType> played;
    // The map decides how many rooms are played. The count is checked after the loop, so a map
    // that is too short fails there and does not pass unnoticed.
    while (mission->Map().RemainingRooms() > 0) {
        TakeDoor();
        played.push_back(Room().Data().type);
        EXPECT_FALSE(mission->IsRoomCleared());
        EXPECT_FALSE(Live().empty()) << "room " << played.size() << " has its enemies";
        EXPECT_NEAR(EntryOffset().z, 3, 0.5f) << "the player comes in at the lower edge";
        EXPECT_NEAR(PlayerCameraController::Instance()->GetTransform().Position().x,
                    Room().GetTransform().Position().x + Room().GetBounds().center.x, 0.01f)
            << "the camera holds the room's centre line";
        // A second of play with enemies standing guards against a room that clears by time alone.
        Seconds(1);
        EXPECT_FALSE(mission->IsRoomCleared()) << "not while enemies live";
        KillEverything();
        ASSERT_TRUE(WaitForClear()) << "room " << played.size();
        EXPECT_TRUE(ended.empty());
    }
    EXPECT_EQ(played.size(), 11u);
    // The first ten of the eleven must be regular, and the last is checked on its own as the boss.
    // The start room is not in the list, since it is checked before the loop.
    EXPECT_THAT(std::span(played).first(10), ::testing::Each(RoomType::Regular));
    EXPECT_EQ(played.back(), RoomType::Boss);
    // In the last room the door leads to the end of the mission and not to another room, so
    // TakeDoor, which waits for a next room, cannot be used here.
    WalkThroughUpDoor();
    Seconds(5);
    EXPECT_THAT(ended, ::testing::ElementsAre(std::pair{true, false}));
}

TEST_F(MissionSceneTest, TheCamerasClearToTheBackgroundOfTheMissionsWorld) {
    const auto background = [](int world) {
        return GameWorldsMetadata::Instance().GetMetadataByLevel(world)->CameraBackgroundColor();
    };
    // Without this difference a camera stuck on one world's colour would pass for both.
    ASSERT_NE(background(1), background(2));
    for (const int world : {1, 2}) {
        SCOPED_TRACE(fmt::format("world {}", world));
        Start(1, {}, world);
        const Camera& camera = *App().Scenes().ActiveScene()->Find("Camera")->GetComponent<Camera>();
        EXPECT_EQ(camera.ClearColor(), background(world));

        // The boss's entrance films with a camera of its own, which shows the same background.
        mission->ForceClearAndMoveRoom(true);
        const BossCutsceneController* cutscene = nullptr;
        // The instance is asked for again each frame, because there may be none until the boss
        // room is up. Nothing is tapped here, so the entrance is still running when its cameras
        // are read.
        for (int frame = 0; frame < 600 && (cutscene == nullptr || !cutscene->IsPlaying()); ++frame) {
            Frames(1);
            cutscene = BossCutsceneController::UnsafeInstance();
        }
        ASSERT_TRUE(cutscene != nullptr && cutscene->IsPlaying());
        const std::vector<Camera*> shots = Room().GetSceneObject().GetComponentsInChildren<Camera>();
        ASSERT_FALSE(shots.empty());
        for (const Camera* shot : shots) {
            EXPECT_EQ(shot->ClearColor(), background(world));
        }
        // The second world gets a fresh application. The set-up after the last round matters too:
        // the framework tears the fixture down once more when the test ends.
        TearDown();
        SetUp();
    }
}

TEST_F(MissionSceneTest, TheStartTextOnlyFadesInOverTheFirstRoomAndGoesAtItsDoor) {
    Start(1);
    Scene& scene = *App().Scenes().ActiveScene();
    const SceneObject* text = scene.Find("Interface/StartText/Text");
    ASSERT_NE(text, nullptr);
    ASSERT_TRUE(text->ActiveInHierarchy());
    const CanvasGroup* group = text->GetComponent<CanvasGroup>();
    // From the mission's start, in game time: a second and a half of nothing, then a second's fade.
    float shown = group->Alpha();
    // Each value is held against the one before, so standing still passes and the smallest dip
    // fails. The run is long enough to cover the wait and the fade, after which the text must be
    // fully shown.
    for (int frame = 0; frame < 240; ++frame) {
        Frames(1);
        EXPECT_GE(group->Alpha(), shown) << "it only ever fades in, frame " << frame;
        shown = group->Alpha();
    }
    EXPECT_FLOAT_EQ(group->Alpha(), 1);

    TakeDoor();
    Frames(2);
    // The object is gone from the scene and not just hidden, so `text` and `group` must not be
    // used after the door.
    EXPECT_EQ(scene.Find("Interface/StartText"), nullptr);
}

TEST_F(MissionSceneTest, EvenTheHardestRoomLeavesTheEnemiesTwoThirdsOfTheirWarnings) {
    Start(1);
    GameDifficultyController& difficulty = *GameDifficultyController::Instance();
    difficulty.SetCurrentDifficulty(1);
    // A fresh controller with this single modifier, so nothing else an enemy may carry blurs the
    // limit.
    UnitStatController stats;
    stats.ModifyStat(StatType::AttackSpeed, difficulty.GetAttackSpeedModifier());
    // The tree's flashes and waits shrink to t x (2 - speed), the attack steps' delays to t / speed: too
    // fast an enemy gives no warning at all before its blow.
    EXPECT_GE(stats.GetModifiedValue(1, StatType::AttackSpeed), 2.0f / 3);
    // This is the looser of the two limits. 2 - speed stays at two thirds up to a speed of 1.333,
    // 1 / speed up to 1.5. At 1.4 this line would still pass with 0.714, while the one above would
    // fail with 0.6.
    EXPECT_GE(1 / stats.GetStatModifier(StatType::AttackSpeed), 2.0f / 3);
}

TEST_F(MissionSceneTest, EachFoughtRoomGetsADifficultyThatItsEnemiesAndTheReportCarry) {
    Start(1);
    const GameDifficultyController& difficulty = *GameDifficultyController::Instance();
    EXPECT_GT(difficulty.BaselineDifficulty(), 0);
    EXPECT_TRUE(difficulty.RoomDifficulties().empty()) << "the start room is not counted";

    TakeDoor();
    // One entry after one door: the start room adds none, and the fought room adds its own as it
    // is entered. The newest entry is last and equals the current difficulty.
    ASSERT_EQ(difficulty.RoomDifficulties().size(), 1u);
    EXPECT_EQ(difficulty.RoomDifficulties().back(), difficulty.CurrentDifficulty());
    EXPECT_GT(difficulty.CurrentDifficulty(), 0);
    EXPECT_LE(difficulty.CurrentDifficulty(), difficulty.MaxScaledBaselineDifficulty());
    ASSERT_FALSE(Live().empty());
    // Movement speed is compared with the controller's own modifier, so retuning the difficulty
    // does not break the test. Full life at the start shows that scaling an enemy's life leaves it
    // unwounded.
    for (const Ref<Enemy>& enemy : Live()) {
        EXPECT_NEAR(enemy->StatController().GetStatModifier(StatType::MovementSpeed),
                    1 + difficulty.GetMovementSpeedModifier(), 1e-5f);
        EXPECT_FLOAT_EQ(enemy->GetDamageable()->CurrentLife(), enemy->GetDamageable()->StartingLife());
    }

    Damageable& health = *ThePlayer().GetDamageable();
    // A quarter of the starting life is lost, which is the 0.25 looked for in the log below.
    health.Damage(health.StartingLife() / 4);
    KillEverything();
    ASSERT_TRUE(WaitForClear());
    TakeDoor();
    EXPECT_EQ(difficulty.RoomDifficulties().size(), 2u);
    // The proof is a line of the log, so its opening words and the way the ratio is printed are
    // part of what this test depends on.
    const bool counted = std::ranges::any_of(log.Entries(), [](const LogEntry& entry) {
        return entry.text.starts_with("Performance modifier") && entry.text.find("(0.25 / ") != std::string::npos;
    });
    EXPECT_TRUE(counted) << "the next room weighs the quarter of a life lost in the one before";

    // The report must carry the same baseline and the same list, entry for entry, as the
    // controller holds at this point.
    const MissionReport report = GameSignals::Mission()->Report();
    EXPECT_EQ(report.baseDifficulty, difficulty.BaselineDifficulty());
    EXPECT_EQ(report.roomDifficulties, difficulty.RoomDifficulties());
}

TEST_F(MissionSceneTest, AStarRoomDropsAChestAndOffersAStarAbilityAtItsDoor) {
    Start(2);
    std::vector<std::pair<std::string, bool>> offers;
    // Replaces the ability picker with a recorder that answers at once, so no card has to be
    // tapped and the door is not held up. The recorder refers to a local list, which is why the
    // test reads the list at its end.
    MissionXpController::Instance()->SetAbilityPickerScreen(
        [&](const std::vector<IPickable*>& /*abilities*/, const std::string& title, bool isStarRoom) {
            offers.emplace_back(title, isStarRoom);
            return Promise<>::Resolved();
        });
    TakeDoor();
    KillEverything();
    ASSERT_TRUE(WaitForClear());
    auto chests = [] {
        int count = 0;
        for (const LootData* entry : LootGenerationController::Instance()->GetLootEnumerable()) {
            // Adds up amounts and not entries, so two chests kept in one entry would count as two.
            count += entry->Type() == LootType::Chest ? entry->Amount : 0;
        }
        return count;
    };
    // Gives a drop time to be collected before the count is read; without the wait, zero would
    // prove little.
    Seconds(2);
    EXPECT_EQ(chests(), 0) << "an ordinary room drops no chest";
    TakeDoor();

    // Builds the star room directly in place of the one behind the door, so the test does not
    // depend on where the map puts one.
    mission->GenerateRoom({RoomType::Infestation, RoomData::DoorType::Regular});
    KillEverything();
    ASSERT_TRUE(WaitForClear());
    Seconds(2);
    EXPECT_EQ(chests(), 1);
    TakeDoor();
    // Three doors are taken but two offers expected: leaving the start room makes none. The flag
    // must be set for the second offer alone.
    EXPECT_THAT(offers, ::testing::ElementsAre(std::pair{std::string("Room cleared!"), false},
                                               std::pair{std::string("star room cleared!"), true}));
}

TEST_F(MissionSceneTest, ABossBeatenAndTheExitTakenWinsOnceAndTheSaveHoldsLootAndProgress) {
    const int coins = PlayerStateController::GetState().Coins();
    Start(1);
    ASSERT_TRUE(mission->IsCurrentBoss());
    // A listener that throws must not stop the end of the mission. Its error is logged, which
    // ExpectError accounts for further down, and the save is still written.
    mission->MissionEnded.Add([](bool, bool) { throw std::runtime_error("a broken listener"); });

    // Skips the regular rooms. The wait after it also taps the entrance away, so the boss is in
    // play when it is killed.
    mission->ForceClearAndMoveRoom(true);
    PlayIntoNextRoom(nullptr);
    ASSERT_EQ(Room().Data().type, RoomType::Boss);
    // At least two, so that the check after the kill says something about the company as well as
    // the boss.
    ASSERT_GE(Live().size(), 2u);
    Enemy& boss = *Live().front();
    EXPECT_EQ(boss.GetSceneObject().Name(), "TheMailman");
    Seconds(1);
    boss.GetDamageable()->Kill();
    Frames(1);
    EXPECT_TRUE(Live().empty()) << "the boss's company dies with it";
    ASSERT_TRUE(WaitForClear());

    WalkThroughUpDoor();
    Seconds(6);
    // Takes the exit a second time after the mission has ended. A repeated end would add a second
    // pair to `ended` or move the boss counter twice.
    WalkThroughUpDoor();
    Seconds(1);
    log.ExpectError("a broken listener");
    EXPECT_THAT(ended, ::testing::ElementsAre(std::pair{true, false})) << "ends once, and the later listener ran";
    EXPECT_TRUE(mission->IsMissionComplete());

    const PlayerState stored = Stored();
    // The mission was played against boss 1, so the saved counter must stand at 2.
    EXPECT_EQ(stored.CurrentBoss(), 2) << "the boss counter moved on";
    EXPECT_FALSE(stored.IsNewPlayer);
    EXPECT_GT(stored.Coins(), coins) << "the boss's shower was paid";
    EXPECT_FALSE(stored.GainedMissionChests().empty()) << "and its chest";
}

TEST_F(MissionSceneTest, TheFinalDeathLosesAndLogsHowFarThePlayerGot) {
    Start(1);
    TakeDoor();
    // The first boss's first death is revived for free, from the offer's one button.
    ThePlayer().GetDamageable()->Kill();
    // Gives the death time to run its course before the offer is expected on the screen.
    Seconds(3);
    RevivalScreen* offer = GameUiController::Instance()->Revival();
    ASSERT_TRUE(offer->IsOpen());
    Tap(*offer->GetSceneObject().Find("Panel/FreeRevive"));
    EXPECT_FALSE(offer->IsOpen());
    // Plays on after the free revive, so that the second death is a new one, well clear of the
    // revival.
    Seconds(4);
    ASSERT_TRUE(ThePlayer().GetDamageable()->IsAlive());
    // The offer has been used, so this death has to end the mission. After one second nothing may
    // have ended; the five after that cover the delay.
    ThePlayer().GetDamageable()->Kill();
    Seconds(1);
    EXPECT_TRUE(ended.empty()) << "a moment passes before the death is final";
    Seconds(5);
    EXPECT_THAT(ended, ::testing::ElementsAre(std::pair{false, false}));

    PlayerState stored = Stored();
    EXPECT_EQ(stored.CurrentBoss(), 1);
    EXPECT_EQ(stored.CurrentBossAttemptAmount, 1);
    EXPECT_EQ(stored.GamesAveragedForCompletionRatio(), 1);
    // One game, lost in the first room after the start, averages to one part of the map's room
    // count. With 12 rooms that is 0.0833, and the tolerance of 0.0001 tells it apart from 1/11,
    // which is 0.0909.
    EXPECT_NEAR(stored.AverageCompletionRatioOverPastGames(), 1.0f / static_cast<float>(mission->Map().RoomCount()),
                1e-4f);
}

TEST_F(MissionSceneTest, AnAbortEndsAtOncePaysTheLootAndReturnsToTheMenus) {
    Start(1);
    TakeDoor();
    KillEverything();
    ASSERT_TRUE(WaitForClear());
    for (int drop = 0; drop < 8; ++drop) {  // what the room's zombies would have left
        LootGenerationController::Instance()->SpawnZombieDeathLoot(ThePlayer().GetTransform().Position(), 2);
    }
    Seconds(3);  // the drops fly in
    // Read after the drops have come in and before the abort, so `coins` is the record without the
    // loot and `booked` is what the abort still has to pay.
    const int coins = PlayerStateController::GetState().Coins();
    const int booked =
        LootGenerationController::Instance()->GetLootData(LootType::Resource, ResourceType::Coins).Amount;

    // Guards the sum below: with nothing booked it would hold even if the abort paid nothing.
    ASSERT_GT(booked, 0) << "coins were picked up";
    mission->AbortMission();
    // The second call must change nothing. With 100 coins and 7 booked the record has to read 107;
    // paying twice would make it 114.
    mission->AbortMission();
    EXPECT_THAT(ended, ::testing::ElementsAre(std::pair{false, true}));
    // These frames let the scene change happen. `mission` points into the old scene, so from here
    // on just the saved record and the static instance are looked at.
    Frames(2);
    EXPECT_EQ(MissionController::Instance(), nullptr) << "the mission scene is gone";
    EXPECT_EQ(Stored().Coins(), coins + booked);
    EXPECT_EQ(Stored().CurrentBoss(), 1);
    EXPECT_EQ(Stored().GamesAveragedForCompletionRatio(), 1) << "an abort counts as a game played this far";
}

TEST_F(MissionSceneTest, AReplayOfAnEarlierWorldRecordsNoProgress) {
    PlayerState& state = PlayerStateController::GetState();
    // The record is moved to world 2 while Start plays world 1 by default, which is what makes
    // this mission a replay.
    state.CurrentWorld = 2;
    Start(1);
    EXPECT_FALSE(mission->IsCurrentBoss());
    mission->ForceClearAndMoveRoom(true);
    PlayIntoNextRoom(nullptr);
    // Killing the front enemy is enough: it is the boss, and the rest fall with it.
    Live().front()->GetDamageable()->Kill();
    ASSERT_TRUE(WaitForClear());
    WalkThroughUpDoor();
    Seconds(6);
    ASSERT_THAT(ended, ::testing::ElementsAre(std::pair{true, false}));
    // The win is reported like any other, but boss counter, attempts and averaged games keep their
    // starting values of 1, 0 and 0.
    EXPECT_EQ(Stored().CurrentBoss(), 1) << "the boss counter stays";
    EXPECT_EQ(Stored().GamesAveragedForCompletionRatio(), 0);
    EXPECT_EQ(Stored().CurrentBossAttemptAmount, 0);
}

TEST_F(MissionSceneTest, HoldingUpWalksThePlayerOutOfTheStartRoomIntoTheNext) {
    Start(1);
    ASSERT_TRUE(WaitForClear());
    const int index = mission->Map().CurrentRoomIndex;
    // The key stays down over all the steps, so the player walks by the game's own movement and
    // meets walls and door as in play, unlike in WalkThroughUpDoor, which places the player.
    Input::Current().PushKey(Key::W, true);
    // At most 40 quarter seconds, ten seconds of walking, and it ends with the step in which the
    // room index changes.
    for (int step = 0; step < 40 && mission->Map().CurrentRoomIndex == index; ++step) {
        Seconds(0.25f);
    }
    Input::Current().PushKey(Key::W, false);
    EXPECT_EQ(mission->Map().CurrentRoomIndex, index + 1)
        << "the player stopped at " << ThePlayer().GetTransform().Position().z << " in a room up to "
        << Room().GetBounds().Max().z;
}

TEST_F(MissionSceneTest, ABulletStillOutWhenThePlayerTakesADoorGoesBackToItsPool) {
    Start(1);
    ASSERT_TRUE(WaitForClear());
    // Gets the pool for the bullet's template and takes one out, so the test holds a particular
    // bullet and can look at it after the door.
    auto pool = ObjectPool<SimulatedPhysicsProjectile>::GetOrCreatePool(
        content->Load<rotfang::Template>("Weapons/Bullets/Bullet"));
    SimulatedPhysicsProjectile& bullet = *pool->Get();
    FireProjectileData shot;
    shot.Origin = ThePlayer().GetTransform().Position() + Vec3(0, 1, 0);
    // Sends the bullet sideways and slowly, so it is neither ahead of the player on the way to the
    // door nor likely to have hit something by then.
    shot.Velocity = {-1, 0, 0};
    shot.Speed = 0.5f;  // still on its way when the next room stands
    shot.Damage = 1;
    shot.CollisionLayers = Masks::PlayerBulletBlockers;
    bullet.Fire(shot);
    TakeDoor();
    // The pool keeps the object when the bullet comes back, so the reference still holds. Both
    // signs of a returned bullet are checked: its data is no longer live and its object is
    // switched off.
    EXPECT_FALSE(bullet.BulletData.IsLive);
    EXPECT_FALSE(bullet.GetSceneObject().ActiveSelf());
}

TEST_F(MissionSceneTest, TheTownHallsPerksTakeHoldOnceTheMissionsWeaponIsPicked) {
    std::vector<std::pair<StatType, float>> without;
    // The first mission runs without the perks and supplies the baseline. The values are copied
    // out, because the second Start replaces the player.
    Start(1);
    for (const MetaPerkMetadata* perk : MetadataController::MetaPerks()) {
        without.emplace_back(perk->Stat(), ThePlayer().StatController().GetStatModifier(perk->Stat()));
    }
    // One step of each perk goes into the record, which outlives the scene and is picked up by the
    // next mission.
    for (const MetaPerkMetadata* perk : MetadataController::MetaPerks()) {
        PlayerStateController::GetState().MetaPerks().IncrementPerk(perk->Id());
    }
    Start(1);
    for (const auto& [stat, before] : without) {
        // Asks for a difference and not for a rise, so a perk that lowers its stat counts as well.
        EXPECT_NE(ThePlayer().StatController().GetStatModifier(stat), before) << EnumName(stat);
    }
}

TEST_F(MissionSceneTest, AMedkitWaitsByTheFarEdgeOfARoomThatLeadsToAChallengeRoom) {
    Start(1);
    const MedkitSpawnLogic& medkits = *MedkitSpawnLogic::Instance();
    // Copied before the fight, since the controller goes on counting: a delta of 3 here has to
    // read 2 after the one cleared room.
    const int delta = medkits.RemainingRoomsDelta();
    TakeDoor();
    KillEverything();
    ASSERT_TRUE(WaitForClear());
    EXPECT_EQ(medkits.RemainingRoomsDelta(), delta - 1) << "each cleared room counts down";

    // A regular room whose door is marked as leading to a star room; it is the door type and not
    // the room type that should bring the medkit.
    mission->GenerateRoom({RoomType::Regular, RoomData::DoorType::StarRoom});
    Frames(5);
    const LootContainer* waiting = nullptr;
    for (const LootContainer* container : Room().GetSceneObject().GetComponentsInChildren<LootContainer>()) {
        // Other containers may lie in the room, so the one wanted is told by the type of what it
        // carries.
        if (dynamic_cast<const HealthPack*>(container->CarriedItem()) != nullptr) {
            waiting = container;
        }
    }
    ASSERT_NE(waiting, nullptr);
    // The bounds are relative to the room and need its position added. With the room at z 20 and
    // an upper bound of 12, the edge is at 32 and the medkit belongs at 31.
    const float farEdge = Room().GetTransform().Position().z + Room().GetBounds().Max().z;
    EXPECT_NEAR(waiting->GetTransform().Position().z, farEdge - 1, 0.01f);
}

TEST_F(MissionSceneTest, TheCameraFramesTheRoomAgainWhenACutsceneHandsTheViewBack) {
    Start(1);
    TakeDoor();
    PlayerCameraController& follow = *PlayerCameraController::Instance();
    Camera& camera = *follow.GetSceneObject().GetComponent<Camera>();
    const float framed = camera.FieldOfView();
    // Stands in for a cutscene: the follow controller is off while the lens is narrowed and the
    // camera moved. No frame runs after it is switched on again, so switching on must itself
    // restore the framing.
    follow.SetEnabled(false);
    camera.SetFieldOfView(framed * 0.5f);
    follow.GetTransform().SetPosition(follow.GetTransform().Position() + Vec3{4, 0, 4});
    follow.SetEnabled(true);
    EXPECT_FLOAT_EQ(camera.FieldOfView(), framed);
    EXPECT_NEAR(follow.GetTransform().Position().x, Room().GetTransform().Position().x + Room().GetBounds().center.x,
                0.01f);
}

TEST_F(MissionSceneTest, SpikesRestDownOnceTheirRoomIsClearedAndAcidGoesWithTheRoom) {
    Start(1);
    TakeDoor();
    // Hung under the room, so that the spikes belong to it, as a trap placed in the room would.
    SceneObject& spikes = content->Instantiate(
        "Traps/TimedSpikes", {.parent = &Room().GetSceneObject(), .position = Room().GetTransform().Position()});
    const Ref<SceneObject> danger = spikes.Find("Damage");
    ASSERT_TRUE(danger);
    bool wasUp = false;
    // Advances one physics step per frame and stops at the first raise. Without seeing the spikes
    // up once, the check that they stay down later would prove nothing.
    for (int step = 0; step < 300 && !wasUp; ++step) {
        Frames(1, Time::FixedDeltaTime);
        wasUp = danger->ActiveSelf();
    }
    EXPECT_TRUE(wasUp) << "the spikes cycle while the room is fought";

    KillEverything();
    ASSERT_TRUE(WaitForClear());
    Seconds(5.5f, Time::FixedDeltaTime);  // a whole cycle: up once more at most, then down for good
    // Checks every single step, since a short raise between two wider samples would go unseen.
    for (int step = 0; step < 300; ++step) {
        Frames(1, Time::FixedDeltaTime);
        ASSERT_FALSE(danger->ActiveSelf()) << "up again " << step << " steps after the cycle";
    }

    auto pool = ObjectPool<AreaOfEffectDamageTrigger>::GetOrCreatePool(
        content->Load<rotfang::Template>("Enemies/Parts/AcidPuddle"));
    AreaOfEffectDamageTrigger* acid = pool->Get();
    // Sets the puddle up through its pool, as something apart from the room. The check before the
    // new room shows that it was active, so its being off afterwards is the new room's doing.
    acid->Setup(Room().GetTransform().Position());
    ASSERT_TRUE(acid->GetSceneObject().ActiveSelf());
    mission->GenerateRoom({RoomType::Regular, RoomData::DoorType::Regular});
    EXPECT_FALSE(acid->GetSceneObject().ActiveSelf()) << "a new room sends the acid back to its pool";
}

TEST_F(MissionSceneTest, AUnitPushedOutOfAFoughtRoomIsBroughtBackOnlyUntilItIsCleared) {
    Start(1);
    TakeDoor();
    ASSERT_FALSE(Live().empty());
    Enemy& enemy = *Live().front();
    // The room's upper corner plus 5 on both floor axes, which is beyond the walls in either
    // direction.
    const Vec3 outside = Room().GetTransform().Position() + Room().GetBounds().Max() + Vec3{5, 0, 5};
    auto pushOut = [&](Enemy& unit) {
        unit.GetSceneObject().GetComponent<Rigidbody>()->SetPosition(outside);
        unit.GetTransform().SetPosition(outside);
    };
    pushOut(enemy);
    // The same 1.1 seconds are given to the enemy here and to the player below, so the two halves
    // differ in the cleared state and not in the time.
    Seconds(1.1f);
    const Vec3 centre = Room().GetTransform().Position() + Room().GetBounds().center;
    // Distance on the floor, height ignored. The margin of 2 leaves room for a living enemy to
    // walk a little after it is put back.
    EXPECT_LT(glm::distance(Vec2(enemy.GetTransform().Position().x, enemy.GetTransform().Position().z),
                            Vec2(centre.x, centre.z)),
              2.0f)
        << "put back at the room's centre";

    // Once the room is cleared, units may leave through the doors.
    KillEverything();
    ASSERT_TRUE(WaitForClear());
    ThePlayer().GetSceneObject().GetComponent<Rigidbody>()->SetPosition(outside);
    ThePlayer().GetTransform().SetPosition(outside);
    Seconds(1.1f);
    // The player must still be outside. Comparing x is enough, since a return to the centre would
    // change it by at least the 5 added beyond the edge.
    EXPECT_NEAR(ThePlayer().GetTransform().Position().x, outside.x, 0.5f);
}

TEST_F(MissionSceneTest, DailyQuestsCountTheRoomsKillsAndDamageAndTheHealsWhileRegistered) {
    Start(1);
    const auto make = [](QuestKind kind, int target) {
        std::unique_ptr<BaseQuest> quest = BaseQuest::Make(kind);
        quest->Init(Guid(), target, 5);
        return quest;
    };
    const std::unique_ptr<BaseQuest> kills = make(QuestKind::KillZombiesQuest, 1000);
    const std::unique_ptr<BaseQuest> damage = make(QuestKind::InflictDamageQuest, 100000);
    const std::unique_ptr<BaseQuest> heals = make(QuestKind::HealQuest, 1000);
    const std::unique_ptr<BaseQuest> lastKill = make(QuestKind::KillZombiesQuest, 10);
    // One short of its target, so the first kill completes this quest while the one with a target
    // of 1000 merely moves on.
    lastKill->SetProgress(9);
    int completed = 0;
    int progressed = 0;
    lastKill->Completed.Add([&](BaseQuest&) { ++completed; });
    lastKill->Progressed.Add([&](BaseQuest&) { ++progressed; });
    for (BaseQuest* quest : {kills.get(), damage.get(), heals.get(), lastKill.get()}) {
        quest->RegisterToQuestEvents();
        // Registering again must not double the count: one kill has to read 1 and not 2 further
        // down.
        quest->RegisterToQuestEvents();  // twice counts once
    }

    TakeDoor();
    ASSERT_GE(Live().size(), 2u);
    Enemy& first = *Live().front();
    first.GetDamageable()->Damage(2.35f);
    // 2.35 is cut to 2 and counted as 20. Rounding after the multiplication would give 23 or 24.
    EXPECT_EQ(damage->CurrentProgress, 20) << "the amount is cut to whole units, then shown as tens";
    first.GetDamageable()->Kill();
    EXPECT_EQ(kills->CurrentProgress, 1);
    EXPECT_EQ(lastKill->CurrentProgress, 10);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(progressed, 0) << "the step that reaches the target only completes";

    Damageable& player = *ThePlayer().GetDamageable();
    // Halves the life first, so the heal has something to restore and is not lost at the upper
    // limit.
    player.SetHealth(player.StartingLife() / 2);
    player.Heal(2.35f);
    EXPECT_EQ(heals->CurrentProgress, 20);

    for (BaseQuest* quest : {kills.get(), damage.get(), heals.get()}) {
        quest->UnregisterToQuestEvents();
    }
    // After unregistering, a heal of 5 must leave the 20 standing; had it been counted, the
    // progress would be 70.
    player.Heal(5);
    EXPECT_EQ(heals->CurrentProgress, 20);
    KillEverything();
    Frames(1);
    EXPECT_GE(kills->CurrentProgress, 2) << "the enemies already followed end with themselves";
}

TEST_F(MissionSceneTest, WithoutTheGemsTheFirstDeathIsFinalAndNoOfferIsMade) {
    PlayerState& state = PlayerStateController::GetState();
    // Leaves exactly 29 gems, one below the price of 30: from 100 gems, 71 are taken. The record
    // is changed before Start, so the whole mission runs with it.
    state.RemoveGems(state.Gems() - 29, "test");
    Start(1);
    int offers = 0;
    // Answers yes to any offer, so an offer made by mistake would show twice: in the count, and in
    // a player who lives on.
    PlayerDeathController::Instance()->SetRevivalOffer([&](int) {
        ++offers;
        return Promise<bool>::Resolved(true);
    });
    TakeDoor();
    ThePlayer().GetDamageable()->Kill();
    // The death's second of hit-stop holds the game's clock, and the death delay runs on it.
    Seconds(1.4f);
    EXPECT_TRUE(ended.empty());
    // With this the wait comes to 2.9 seconds since the kill, and the mission must be over; at 1.4
    // seconds it must not be.
    Seconds(1.5f);
    EXPECT_EQ(offers, 0);
    EXPECT_THAT(ended, ::testing::ElementsAre(std::pair{false, false}));
}

TEST_F(MissionSceneTest, OneReviveIsOfferedFreeOnTheFirstBossAndForGemsLater) {
    for (const bool firstBoss : {true, false}) {
        SCOPED_TRACE(firstBoss ? "first boss" : "second boss");
        PlayerState& state = PlayerStateController::GetState();
        if (!firstBoss) {
            // Moves the record on to the second boss before the mission starts. Together with
            // Start(2) this makes the second round a current mission and not a replay.
            state.ProgressBossCounter();
        }
        // Taken anew in each round, because the record carries over from the first round to the
        // second.
        const int gems = state.Gems();
        ended.clear();
        Start(firstBoss ? 1 : 2);
        std::vector<int> prices;
        std::vector<int> revived;
        // Notes the price and accepts at once, so no screen has to be tapped and the number of
        // offers can be read from the list.
        PlayerDeathController::Instance()->SetRevivalOffer([&](int price) {
            prices.push_back(price);
            return Promise<bool>::Resolved(true);
        });
        PlayerDeathController::Revived().Add(mission, [&](int cost) { revived.push_back(cost); });
        TakeDoor();
        Damageable& health = *ThePlayer().GetDamageable();
        health.Kill();
        Seconds(3);
        EXPECT_TRUE(health.IsAlive());
        EXPECT_FLOAT_EQ(health.LifeRatio(), 1);
        EXPECT_TRUE(ThePlayer().IsInvincible());
        // On the first boss the offer costs 0 and the gems stay as they were; on the second 30 are
        // taken, so 100 become 70. The revived event reports 30 in both rounds, so it does not
        // tell whether the revive was paid for.
        EXPECT_EQ(state.Gems(), firstBoss ? gems : gems - 30);
        EXPECT_THAT(revived, ::testing::ElementsAre(30));
        EXPECT_TRUE(PlayerDeathController::Instance()->DidRevive());

        Seconds(4);
        health.Kill();
        // The hit-stop, the death's delay, and the drops of what the player shot flying in.
        Seconds(5);
        // Two deaths but one price in the list. The second death ends the mission as a loss, with
        // no abort.
        EXPECT_THAT(prices, ::testing::ElementsAre(firstBoss ? 0 : 30)) << "the second death is never offered";
        EXPECT_THAT(ended, ::testing::ElementsAre(std::pair{false, false}));
    }
}

/// The mission with the desktop's analytics files behind it: what play reports is read back from them.
class MissionAnalyticsTest : public MissionSceneTest {
protected:
    // The services are added on top of the finished base set-up and write to a temporary folder.
    // The frames after Start let them come up; the check stops a test that would otherwise just
    // find empty files.
    void SetUp() override {
        MissionSceneTest::SetUp();
        App().AddSystem<PlatformServices>(PlatformServiceOptions{.dataFolder = data.Path(), .version = "1"}).Start();
        Frames(2);
        ASSERT_TRUE(AnalyticsManager::IsInit());
    }

    /// The analytics platform's lines for events of that name, in the order they were sent.
    std::vector<std::string> Lines(std::string_view name) const {
        // Reads the file from the beginning on each call, so lines written since the last call are
        // found. A file that does not exist yet gives an empty list.
        std::ifstream file(data.Path() / "analytics-platform.jsonl");
        std::vector<std::string> found;
        // The closing quote and the comma belong to the key: a search for Mission_Start does not
        // match an event whose name merely begins that way.
        const std::string key = fmt::format(R"("name":"{}",)", name);
        for (std::string line; std::getline(file, line);) {
            if (line.find(key) != std::string::npos) {
                found.push_back(line);
            }
        }
        return found;
    }

    TempFolder data;
};

TEST_F(MissionAnalyticsTest, PlayReportsTheStartThePicksAndTheEndOfAMission) {
    Start(1);
    TakeDoor();
    KillEverything();
    ASSERT_TRUE(WaitForClear());
    TakeDoor();
    std::string roomId = Room().GetSceneObject().Name();
    // Cuts the name at the suffix of instantiated objects, so "Room(Clone)" becomes "Room", the
    // form the report is expected to use. The name is read before the abort, while the room still
    // stands.
    if (const size_t clone = roomId.find("(Clone)"); clone != std::string::npos) {
        roomId.erase(clone);
    }
    mission->AbortMission();
    Frames(2);

    // The fields are matched as raw text of the line. That lets a key be told from a longer one:
    // "PickedSlot": with its colon does not match PickedSlotName, so the first can be forbidden
    // while the second is required.
    const struct {
        std::string_view name;
        std::vector<std::string_view> has;
        std::vector<std::string_view> lacks;
    } expected[] = {
        {"Mission_Start",
         {R"("MissionWorld":1)", R"("MissionBoss":1)", R"("SurvivorsTaken":0)", R"("EquippedWeapon":")",
          R"("BaseDifficulty":0.)"},
         {R"("MissionId")", R"("PlayerState")"}},
        {"Mission_Weapon_Slot",
         {R"("ActionTaken":"Picked")", R"("PickedSlotName":")", R"("RoomType":"Start")", R"("RoomIndex":0)"},
         {R"("PickedSlot":)", R"("Slots")"}},
        {"Mission_Perk_Slot", {R"("ActionTaken":"Picked")", R"("RoomType":"Regular")"}, {}},
        {"Mission_End",
         {R"("DidAbort":"True")", R"("DidWin":"False")", R"("DidRevive":"False")", R"("RoomIndex":2)",
          R"("RoomType":"Regular")", R"("CoinsReward":)", R"("PerksRerollCount":0)"},
         {R"("GemsReward")", "(Clone)"}},
    };
    for (const auto& event : expected) {
        // Just the first line of each kind is examined, which for Mission_Weapon_Slot is the pick
        // made in the start room.
        const std::vector<std::string> lines = Lines(event.name);
        ASSERT_FALSE(lines.empty()) << event.name << " was sent";
        for (std::string_view field : event.has) {
            EXPECT_THAT(lines.front(), ::testing::HasSubstr(std::string(field))) << event.name;
        }
        for (std::string_view field : event.lacks) {
            EXPECT_THAT(lines.front(), ::testing::Not(::testing::HasSubstr(std::string(field)))) << event.name;
        }
    }
    // An abort must report the end once, so the number of lines is checked as well as their
    // content.
    EXPECT_EQ(Lines("Mission_End").size(), 1u);
    EXPECT_THAT(Lines("Mission_End").front(), ::testing::HasSubstr(fmt::format(R"("RoomId":"{}")", roomId)));
}

/// The mission with two survivors in the catalogue, the game's own Medic and Scout.
class MissionSurvivorsTest : public MissionSceneTest {
protected:
    // Builds a private asset folder: first the shipped files are copied in, then the two survivor
    // files are added. It runs inside the base SetUp, before the content system exists, so the
    // catalogue finds both from the start.
    std::filesystem::path AssetsRoot() override {
        std::filesystem::copy(MissionSceneTest::AssetsRoot(), folder.Path(), std::filesystem::copy_options::recursive);
        for (const auto& [name, id] : {std::pair{"Medic", medic}, std::pair{"Scout", scout}}) {
            // The name fills three places, so "Medic" is the survivor's name, the last part of its
            // template path and the end of its ability's name.
            std::ofstream(folder.Path() / "SurvivorMetadata" / fmt::format("{}.yaml", name)) << fmt::format(
                "type: SurvivorMetadata\nid: {}\nname: {}\nsurvivorTemplate: Units/Survivors/{}\nabilityName: Knack of "
                "{}\ndescription: Helps.\n",
                id.ToString(), name, name, name);
        }
        return folder.Path();
    }
    void SetUp() override {
        // Must come before the base SetUp, which calls AssetsRoot, as the output stream there does
        // not create missing folders.
        std::filesystem::create_directories(folder.Path() / "SurvivorMetadata");
        MissionSceneTest::SetUp();
    }

    TempFolder folder;
    Guid medic = *Guid::Parse("6f0c1f7e-2a53-4c1e-9d7b-3b1f2f9a6c01");
    Guid scout = *Guid::Parse("6f0c1f7e-2a53-4c1e-9d7b-3b1f2f9a6c02");
};

TEST_F(MissionSurvivorsTest, TheChosenSurvivorsComeAlongOnceEachAndStayBesideThePlayer) {
    PlayerState& state = PlayerStateController::GetState();
    state.GetSurvivorState(medic).Energy = PlayerSurvivorState::MaxEnergy;
    const Guid unknown = *Guid::Parse("6f0c1f7e-2a53-4c1e-9d7b-3b1f2f9a6c99");
    // Four entries, two survivors: the unknown id is dropped with an error and the repeated medic
    // is ignored. The order of first mention is kept, medic before scout.
    Start(1, {medic, unknown, medic, scout});
    log.ExpectError(SurvivorsMissionController::UnknownSurvivorError);

    const std::vector<Survivor*> survivors = SurvivorsMissionController::Instance()->Survivors();
    ASSERT_EQ(survivors.size(), 2u);
    EXPECT_EQ(survivors[0]->Metadata()->Id(), medic);
    EXPECT_EQ(survivors[1]->Metadata()->Id(), scout);
    EXPECT_EQ(state.GetSurvivorState(medic).Energy, PlayerSurvivorState::MaxEnergy - 1) << "its energy is spent once";
    for (int room = 0; room < 2; ++room) {
        for (Survivor* survivor : survivors) {
            EXPECT_EQ(survivor->Following(), &ThePlayer());
            const Vec3 offset = survivor->GetTransform().Position() - ThePlayer().GetTransform().Position();
            // A survivor walks back only once it is further than its follow distance (4) from the player.
            EXPECT_LT(glm::length(offset), 4.5f) << "room " << room;
        }
        // Going through a door and clearing the room gives the survivors reason to move, so the
        // second round shows that they were brought along and still follow.
        TakeDoor();
        KillEverything();
        ASSERT_TRUE(WaitForClear());
    }
}

TEST_F(MissionSurvivorsTest, AFoundSurvivorStopsTheGameOnTheirCardAndTheCameraGlidesBackAfterClosing) {
    Start(1, {medic});
    Survivor& found = *SurvivorsMissionController::Instance()->Survivors().at(0);
    Scene& scene = *App().Scenes().ActiveScene();
    const SceneObject& camera = *scene.Find("Camera");
    const auto distance = [&] {
        return glm::length(camera.GetTransform().Position() - found.GetTransform().Position());
    };
    const float before = distance();
    SceneObject& card = *scene.Find("FoundSurvivor/Card");
    const Component* follow = camera.GetComponent<PlayerCameraController>();
    // The hud has a canvas of its own, so switching off the outer one does not by itself answer
    // for the inner; both are checked on the way in and out.
    Canvas& fight = *scene.Find("Interface")->GetComponent<Canvas>();
    Canvas& hud = *scene.Find("Interface/Hud")->GetComponent<Canvas>();  // a canvas of its own inside it

    found.Found();  // as a room's wiring calls it
    Seconds(1.2f);
    EXPECT_EQ(GameTime().TimeScale(), 0);
    ASSERT_TRUE(card.ActiveSelf());
    EXPECT_FALSE(fight.Enabled()) << "the fighting interface steps aside";
    EXPECT_FALSE(hud.Enabled());
    EXPECT_EQ(scene.Find("FoundSurvivor/Card/Card/Name")->GetComponent<Label>()->Text(), "Medic");
    EXPECT_EQ(scene.Find("FoundSurvivor/Card/Card/Ability/Text")->GetComponent<Label>()->Text(),
              "<b><size=+10>Knack of Medic</size></b>\nHelps.");
    // The camera has to move by a clock other than the game's, as the time scale is 0 during the
    // whole wait.
    EXPECT_LT(distance(), before / 2) << "the camera swung onto the survivor while time stood still";
    GameUiController::Instance()->BackKey();
    EXPECT_FALSE(GameUiController::Instance()->Pause()->IsOpen()) << "no pause over the card";
    // Repeats the find with the card already up. It must not add a second stop that the one tap on
    // the close button would fail to lift.
    found.Found();
    Frames(2);

    Tap(*scene.Find("FoundSurvivor/Card/Card/Close"));
    EXPECT_EQ(GameTime().TimeScale(), 1);
    EXPECT_FALSE(card.ActiveSelf());
    EXPECT_TRUE(fight.Enabled());
    EXPECT_TRUE(hud.Enabled());
    EXPECT_FALSE(follow->Enabled()) << "the cameras still blend back";
    // Once the blend has had its time, the follow controller is back on and the camera is away
    // from the survivor again: over 10 if it stood at 20 before the card.
    Seconds(1.2f);
    EXPECT_TRUE(follow->Enabled());
    EXPECT_GT(distance(), before / 2) << "back over the player";
    EXPECT_EQ(GameTime().TimeScale(), 1);
}

TEST_F(MissionSceneTest, ABossEntranceHidesTheFightAndEndsOnTapsWatchedOrSkipped) {
    for (const bool skip : {false, true}) {
        SCOPED_TRACE(skip ? "skipped" : "watched");
        ended.clear();
        Start(1);
        mission->ForceClearAndMoveRoom(true);
        BossCutsceneController* cutscene = nullptr;
        // Waits without tapping, since a tap during the entrance counts towards skipping it. That
        // is why PlayIntoNextRoom is not used here.
        for (int frame = 0; frame < 600 && (cutscene == nullptr || !cutscene->IsPlaying()); ++frame) {
            Frames(1);
            cutscene = BossCutsceneController::UnsafeInstance();
        }
        ASSERT_TRUE(cutscene != nullptr && cutscene->IsPlaying()) << "the boss room opens on its entrance";
        ASSERT_EQ(Room().Data().type, RoomType::Boss);
        // Kept as a pointer from now on, because the button is switched off and on again but not
        // replaced.
        SceneObject* pause = App().Scenes().ActiveScene()->Find("Interface/Hud/PauseButton");
        EXPECT_FALSE(pause->ActiveSelf()) << "the fight's interface is hidden";
        EXPECT_FALSE(ThePlayer().GetSceneObject().ActiveSelf());
        EXPECT_FALSE(IsPlayOn());
        Seconds(0.5f);
        if (skip) {
            // Skipping takes three taps: the first leaves two to go, the second one, and the third
            // ends the entrance. The text is read after each, down to its singular form.
            TapAt({270, 700});
            EXPECT_EQ(cutscene->SkipText()->Text(), "Tap 2 more times to skip.");
            Seconds(0.2f);
            TapAt({270, 700});
            EXPECT_EQ(cutscene->SkipText()->Text(), "Tap 1 more time to skip.");
            Seconds(0.2f);
            TapAt({270, 700});
        } else {
            // Watched to the end, the entrance waits for a single tap; the text tells that state
            // from the countdown to a skip.
            Seconds(5);
            EXPECT_TRUE(cutscene->IsReady());
            EXPECT_EQ(cutscene->SkipText()->Text(), "Tap to fight boss!");
            TapAt({270, 700});
        }
        // Both ways meet here and must lead to the same state: interface and player back, the boss
        // active, the entrance object gone from the room.
        for (int frame = 0; frame < 300 && !IsPlayOn(); ++frame) {
            Frames(1);
        }
        EXPECT_TRUE(IsPlayOn()) << "the fight begins";
        EXPECT_TRUE(pause->ActiveSelf());
        EXPECT_TRUE(ThePlayer().GetSceneObject().ActiveSelf());
        ASSERT_FALSE(Live().empty());
        EXPECT_TRUE(Live().front()->GetSceneObject().ActiveSelf()) << "the boss is back";
        EXPECT_EQ(Room().GetSceneObject().GetComponentInChildren<BossCutsceneInstance>(true), nullptr)
            << "the entrance is gone";
        // The second way starts from a fresh application, so nothing of the watched entrance can
        // help the skipped one along.
        TearDown();
        SetUp();
    }
}

/// The mission as heard, through a device that renders to memory.
class MissionSoundTest : public MissionSceneTest {
protected:
    // Loopback keeps the mixed samples in memory for TakeRendered; the other fixtures stay on the
    // silent output.
    AudioOutput Output() const override { return AudioOutput::Loopback; }

    // A buffer that swings to -0.6 is as loud as one that reaches 0.6, so the sign is dropped. No
    // samples at all give 0.
    static float Peak(const std::vector<float>& samples) {
        float peak = 0;
        for (const float sample : samples) {
            peak = std::max(peak, std::abs(sample));
        }
        return peak;
    }

    /// A pooled source of the scene that is sounding this clip now.
    bool IsSounding(const AudioClip& clip) {
        // Asks the one-shot sources of the active scene, not the samples, so it can name the clip
        // that plays, which a peak cannot.
        for (OneShotAudioSource* source : App().Scenes().ActiveScene()->FindAll<OneShotAudioSource>()) {
            const AudioSource* played = source->GetAudioSource();
            if (played != nullptr && played->IsPlaying() && played->Clip() == &clip) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(MissionSoundTest, AFightersPickerOrThePauseCalmsTheMixAndLeavingThemOpensItAgain) {
    constexpr float Fighting = 0.8f;  // the music's volume in the regular snapshot
    constexpr float Calm = 0.55f;     // and in the cleared-room one
    Start(1);
    TakeDoor();
    Seconds(0.5f);
    const AudioMixerGroup& music = content->Load<AudioMixerGroup>("Sounds/Mixer/Music");
    ASSERT_FLOAT_EQ(music.Volume(), Fighting) << "the fight plays open";

    PauseScreen& pause = *PauseScreen::Instance();
    pause.Open();
    // One frame is enough on the way in. Each way out gets half a second, which leaves room for a
    // gradual change.
    Frames(1);
    EXPECT_FLOAT_EQ(music.Volume(), Calm) << "the pause calms the mix at once";
    pause.Close();
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(music.Volume(), Fighting) << "and play opens it again";

    struct Case {
        PickerEvents& events;
        float shown;
    };
    for (const Case& c : {Case{AbilityPickerScreen::Events(), Calm}, Case{WeaponPickerScreen::Events(), Calm},
                          Case{MetaPerkPickerScreen::Events(), Fighting}}) {
        // Raises the event alone: no picker opens, and time and input go on as they were. The meta
        // perk case expects 0.8 throughout and so shows that not every picker calms the music.
        c.events.MenuVisibilityChanged.Raise(true);
        Frames(1);
        EXPECT_FLOAT_EQ(music.Volume(), c.shown);
        c.events.MenuVisibilityChanged.Raise(false);
        Seconds(0.5f);
        EXPECT_FLOAT_EQ(music.Volume(), Fighting);
    }
}

TEST_F(MissionSoundTest, TheFirstShotOfTheFightIsHeard) {
    Start(1);
    // The music loop would drown what is listened for.
    SoundManager::Instance()->GetComponent<AudioSource>()->Stop();
    TakeDoor();
    // Empties the buffer of everything heard before the fight, so the quiet stretch begins at this
    // line.
    Audio::Find()->TakeRendered();
    BaseWeapon* weapon = ThePlayer().EquippedWeapon();
    ASSERT_NE(weapon, nullptr);
    int shots = 0;
    weapon->Fired.Add(mission, [&shots](BaseWeapon&) { ++shots; });
    float quiet = 0;
    for (int frame = 0; frame < 600 && shots == 0; ++frame) {
        Frames(1);
        // In the frame of the shot the samples are left where they are: they would spoil the quiet
        // peak and are wanted for the loud one.
        if (shots == 0) {
            quiet = std::max(quiet, Peak(Audio::Find()->TakeRendered()));
        }
    }
    ASSERT_GT(shots, 0) << "the player fired at the room's zombies";
    EXPECT_LT(quiet, 0.01f) << "before the shot the room is silent";
    EXPECT_TRUE(IsSounding(content->Load<AudioClip>("Sounds/Weapons/Gunshot")));
    Frames(3);
    EXPECT_GT(Peak(Audio::Find()->TakeRendered()), 0.05f) << "and the shot reached the device";
}

TEST_F(MissionSoundTest, AHitOnAZombieFlashesItShowsItsNumberPushesItBackAndIsHeard) {
    // The shot's push over the zombie's weight, well clear of what its own walk changes in one step.
    constexpr float MinimalShove = 0.03f;
    Start(1);
    SoundManager::Instance()->GetComponent<AudioSource>()->Stop();
    TakeDoor();
    ASSERT_FALSE(Live().empty());
    // The first zombie hit, and how it moved just before: the hit's shove lands in the same physics step.
    Enemy* struck = nullptr;
    Vec3 before{0};
    for (const Ref<Enemy>& enemy : Live()) {
        Enemy* zombie = enemy.Get();
        // The listener sits on each enemy in the room and the first hit wins. It notes the
        // velocity at the moment of damage, so the difference measured later holds the shove and
        // not the walk up to then.
        zombie->GetDamageable()->Damaged.Add(mission, [&struck, &before, zombie](Damageable&, float) {
            if (struck == nullptr) {
                struck = zombie;
                before = zombie->GetRigidbody()->Velocity();
            }
        });
    }
    for (int frame = 0; frame < 900 && struck == nullptr; ++frame) {
        Frames(1);
    }
    ASSERT_NE(struck, nullptr) << "the player's shots reached a zombie";
    const Vec3 away = Normalized(Flat(struck->GetTransform().Position() - ThePlayer().GetTransform().Position()));
    // The change in velocity is projected on the direction away from the player. A push of 0.05
    // straight away gives 0.05 and passes; the same push sideways gives 0 and fails.
    EXPECT_GT(glm::dot(struck->GetRigidbody()->Velocity() - before, away), MinimalShove)
        << "it is shoved back, away from the gun";
    EXPECT_TRUE(IsSounding(content->Load<AudioClip>("Sounds/Hits/HitTick"))) << "the hit is confirmed";
    Audio::Find()->TakeRendered();
    const Ref<SceneObject> shirt = struck->GetSceneObject().Find("Model/Model/Body/Shirt");
    ASSERT_TRUE(shirt);
    // Read from the template, as the living zombie's colour may have changed with the hit. The
    // colours are compared three frames later as hex values.
    const Color own = content->Load<rotfang::Template>("Enemies/Walker")
                          .Prototype(content->Assets())
                          .Find("Model/Model/Body/Shirt")
                          ->GetComponent<MeshRenderer>()
                          ->MainColor();
    Frames(3);

    EXPECT_NE(shirt->GetComponent<MeshRenderer>()->MainColor().ToHex(), own.ToHex()) << "the body flashes";
    bool numbered = false;
    for (const DamageIndicator* number : App().Scenes().ActiveScene()->FindAll<DamageIndicator>()) {
        const Label* text = number->GetSceneObject().Find("Text")->GetComponent<Label>();
        numbered = numbered || (number->GetSceneObject().ActiveInHierarchy() && !text->Text().empty());
    }
    EXPECT_TRUE(numbered) << "a number pops over it";
    EXPECT_GT(Peak(Audio::Find()->TakeRendered()), 0.05f) << "and heard";
}

/// Keeps, frame by frame, the assets read, the pictures rasterised and the reels' cells copied while no
/// loading cover was up.
FirstTimeWork& WatchUncoveredFrames(Application& app) {
    // The first function says when a frame counts: with no cover at all, or with one that is not
    // active in the scene. The second picks out frames in which an object with "Cell" in its name
    // was instantiated, so that copying reel cells counts as work.
    return app.AddSystem<FirstTimeWork>(
        [] {
            const LoadingScreen* cover = LoadingScreen::UnsafeInstance();
            return cover == nullptr || !cover->GetSceneObject().ActiveInHierarchy();
        },
        [](const FrameEvents::Tally& tally) {
            return tally.names[static_cast<std::size_t>(FrameEvents::Kind::Instantiated)].find("Cell") !=
                   std::string::npos;
        });
}

TEST_F(MissionSceneTest, PlayOnceTheCoverHasLiftedReadsNoAssetOrPictureAndCopiesNoCellThatTheCoverDidNot) {
    // The watch starts before Start, so the opening load, the weapon offer and everything after it
    // are seen by it.
    FirstTimeWork& reads = WatchUncoveredFrames(App());
    // The opening offer, a room's fight to its last death and the loot it drops, and the next room.
    Start(1);
    ASSERT_TRUE(WaitForClear());
    TakeDoor();
    ASSERT_FALSE(Live().empty());
    // Lets the fight run for a while before it is ended, so the work of shots and hits is part of
    // what is watched.
    Seconds(2);
    KillEverything();
    ASSERT_TRUE(WaitForClear());
    TakeDoor();
    Seconds(2);
    // What was found is kept as text, so a failure prints the names of what was read.
    EXPECT_EQ(reads.read, "");
}

TEST_F(MissionSceneTest, ABossRoomToTheMissionsLastScreenReadsNoAssetOrPictureThatTheCoverDidNot) {
    // Covers the other half of a mission, which the test before does not reach, with the same
    // watch and the same empty result.
    FirstTimeWork& reads = WatchUncoveredFrames(App());
    // The boss's entrance, its fall and the chest it leaves, the exit, and the screen that ends the mission.
    Start(1);
    mission->ForceClearAndMoveRoom(true);
    PlayIntoNextRoom(nullptr);
    ASSERT_EQ(Room().Data().type, RoomType::Boss);
    Seconds(1);
    Live().front()->GetDamageable()->Kill();
    ASSERT_TRUE(WaitForClear());
    WalkThroughUpDoor();
    Seconds(6);
    // A second walk to the exit after the first six seconds, followed by time for the closing
    // screen to come up.
    WalkThroughUpDoor();
    Seconds(4);
    // Makes sure that the last screen was really due; an empty list from a mission that never
    // ended would say nothing about it.
    ASSERT_TRUE(mission->HasMissionEnded());
    EXPECT_EQ(reads.read, "");
}

}  // namespace
}  // namespace rotfang
