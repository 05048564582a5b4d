#pragma once

#include "app/game_content.hpp"
#include "combat/health/damageable.hpp"
#include "combat/pickups/medkit_spawn_logic.hpp"
#include "combat/units/player.hpp"
#include "combat/units/player_camera_controller.hpp"
#include "data/economy/game_catalogue.hpp"
#include "data/record/player_state.hpp"
#include "data/record/player_state_controller.hpp"
#include "enemies/units/enemy.hpp"
#include "engine/animation/animation_system.hpp"
#include "engine/audio/audio.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/platform/input.hpp"
#include "engine/platform/memory_settings_store.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/object_builder.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/joystick.hpp"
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
#include "mission_ui/screens/pause_screen.hpp"
#include "mission_ui/screens/revival_screen.hpp"
#include "missions/death/player_death_controller.hpp"
#include "missions/difficulty/game_difficulty_controller.hpp"
#include "missions/enemies/room_enemy_controller.hpp"
#include "missions/mission_controller.hpp"
#include "missions/mission_xp_controller.hpp"
#include "missions/rooms/door.hpp"
#include "missions/rooms/room_instance.hpp"
#include "services/platform_services.hpp"
#include "tests/support/engine_fixture.hpp"
#include "toolkit/settings/json_util.hpp"
#include "toolkit/settings/player_prefs.hpp"
#include "toolkit/sound/sound_manager.hpp"

namespace rotfang::test {

/// The shipped mission scene over world 1, played without a window. The test does what a person's
/// fingers would: it kills what stands in the room and walks the player into the open doorway.
class MissionSceneTest : public test::EngineTest {
protected:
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
        App().Scenes().SetBuildList({"Scenes/Mission", "Menus"}, [this](int index, Scene& scene) {
            if (index != 0) {
                return;  // the menus are not this test's business
            }
            ObjectBuilder builder(content->Types(), &content->Assets());
            builder.BuildInto(scene, content->Load<SceneAsset>("Scenes/Mission").Objects());
            builder.Finish();
        });
    }
    void TearDown() override {
        MissionController::ChooseMission(-1, -1);
        EngineTest::TearDown();
    }

    virtual std::filesystem::path AssetsRoot() { return FindAssetsFolder("").path; }
    virtual AudioOutput Output() const { return AudioOutput::Silent; }

    void Start(int boss, std::vector<Guid> survivors = {}, int world = 1) {
        MissionController::ChooseMission(world, boss, std::move(survivors));
        App().Scenes().LoadSceneNow(0);
        Frames(2);
        mission = MissionController::Instance();
        ASSERT_NE(mission, nullptr);
        mission->MissionEnded.Add([this](bool didWin, bool didAbort) { ended.emplace_back(didWin, didAbort); });
        ASSERT_TRUE(AnswerPicker(GameUiController::Instance()->WeaponPicker())) << "the mission opens on its weapon";
    }

    void Tap(const SceneObject& element) {
        const Rect rect = element.GetComponent<RectTransform>()->CanvasRect();
        TapAt({rect.x + rect.width / 2, rect.y + rect.height / 2});
    }
    void TapAt(Vec2 point) {
        Input::Current().PushPointer(PointerPhase::Down, point);
        Frames(1);
        Input::Current().PushPointer(PointerPhase::Up, point);
        Frames(1);
    }

    /// Waits for the picker's reels to stop and taps the first card.
    bool AnswerPicker(BasePickerScreen* picker) {
        for (int frame = 0; frame < 600 && !(picker->IsShowing() && !picker->AnyReelSpinning()); ++frame) {
            Frames(1);
        }
        if (!picker->IsShowing()) {
            return false;
        }
        Tap(picker->Buttons()[0]->GetSceneObject());
        return !picker->IsOpen();
    }

    RoomInstance& Room() const { return *mission->CurrentRoomInstance(); }
    Player& ThePlayer() const { return *Player::Instance(); }
    const std::vector<Ref<Enemy>>& Live() const { return RoomEnemyController::Instance()->LiveEnemies(); }

    /// The player's distance inside the room's lower edge, on its centre line.
    Vec3 EntryOffset() const {
        const Bounds& bounds = Room().GetBounds();
        const Vec3 at = ThePlayer().GetTransform().Position() - Room().GetTransform().Position();
        return {at.x - bounds.center.x, 0, at.z - bounds.Min().z};
    }

    void KillEverything() {
        while (!Live().empty()) {
            Live().front()->GetDamageable()->Kill();
        }
    }

    /// Plays on until the room is cleared, a minute of game time at most, tapping away a found chest.
    bool WaitForClear() {
        for (int step = 0; step < 120 && !mission->IsRoomCleared(); ++step) {
            Seconds(0.5f);
            AnswerWhatIsUp();
        }
        return mission->IsRoomCleared();
    }

    void WalkThroughUpDoor() {
        Door* door = Room().Doors()[0]->GetComponentInChildren<Door>(true);
        ASSERT_NE(door, nullptr);
        const Vec3 at = door->GetSceneObject().GetComponent<Collider>()->GetBounds().center;
        auto* body = ThePlayer().GetSceneObject().GetComponent<Rigidbody>();
        body->SetPosition({at.x, 0, at.z});
        ThePlayer().GetTransform().SetPosition({at.x, 0, at.z});
    }

    /// Play runs: time at 1, the cover lifted and the stick in the player's hand again.
    static bool IsPlayOn() {
        const LoadingScreen* cover = LoadingScreen::UnsafeInstance();
        const Joystick* stick = PlayerJoystick::Instance()->GetJoystick();
        return GameTime().TimeScale() == 1 && (cover == nullptr || !cover->IsLoadingAnimated()) && stick->Enabled();
    }

    /// Taps through what stands between rooms, as a player would: the ability picker's first card, a
    /// room's banner, a found chest and a boss's entrance.
    void AnswerWhatIsUp() {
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
        const RoomInstance* left = &Room();
        const int index = mission->Map().CurrentRoomIndex;
        WalkThroughUpDoor();
        PlayIntoNextRoom(left);
        ASSERT_EQ(mission->Map().CurrentRoomIndex, index + 1) << "the door led on";
    }

    /// Plays on, tapping through what comes up, until a room other than `left` stands and play goes on.
    void PlayIntoNextRoom(const RoomInstance* left) {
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

}  // namespace rotfang::test
