/*
 * Runs the mission with two survivors written into a copy of the asset folder, and checks how they
 * join the player and what happens when one is found. The copy and its two files must be in place
 * before the base SetUp builds the systems that read the folder, which is why the fixture prepares
 * the folder first. The tests then pass the same ids to Start, so the ids in the files and in the
 * mission choice have to agree.
 */
#include "tests/missions/mission/mission_scene_fixture.hpp"

#include "combat/pickups/medkit_spawn_logic.hpp"
#include "combat/units/player_camera_controller.hpp"
#include "combat/units/survivor.hpp"
#include "data/catalogues/progression_item_metadata.hpp"
#include "data/record/player_state.hpp"
#include "data/record/player_state_controller.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/time.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/label.hpp"
#include "mission_ui/cutscenes/boss_cutscene_controller.hpp"
#include "mission_ui/displays/gain_displays.hpp"
#include "mission_ui/interface/game_ui_controller.hpp"
#include "mission_ui/screens/pause_screen.hpp"
#include "mission_ui/screens/revival_screen.hpp"
#include "missions/death/player_death_controller.hpp"
#include "missions/difficulty/game_difficulty_controller.hpp"
#include "missions/mission_controller.hpp"
#include "missions/survivors/survivors_mission_controller.hpp"
#include "services/platform_services.hpp"
#include "tests/support/engine_fixture.hpp"
#include "tests/support/temp_folder.hpp"
#include "toolkit/sound/sound_manager.hpp"

#include <fmt/format.h>

#include <fstream>

namespace rotfang {
namespace {

using test::MissionSceneTest;

/// The mission with two survivors in the catalogue, the game's own Medic and Scout.
class MissionSurvivorsTest : public MissionSceneTest {
protected:
    // Called from the base SetUp, whose interface and content systems both get the returned path,
    // so they read the temporary copy and the shipped assets stay untouched.
    std::filesystem::path AssetsRoot() override {
        std::filesystem::copy(MissionSceneTest::AssetsRoot(), folder.Path(), std::filesystem::copy_options::recursive);
        for (const auto& [name, id] : {std::pair{"Medic", medic}, std::pair{"Scout", scout}}) {
            // The file is written when the temporary stream is destroyed at the end of the
            // statement, before the folder is handed on. For Medic the ability line becomes
            // "abilityName: Knack of Medic", which the card test expects word for word.
            std::ofstream(folder.Path() / "SurvivorMetadata" / fmt::format("{}.yaml", name)) << fmt::format(
                "type: SurvivorMetadata\nid: {}\nname: {}\nsurvivorTemplate: Units/Survivors/{}\nabilityName: Knack of "
                "{}\ndescription: Helps.\n",
                id.ToString(), name, name, name);
        }
        return folder.Path();
    }
    void SetUp() override {
        // The stream in AssetsRoot creates a file but no folder, so the folder has to exist before
        // the base SetUp reaches it.
        std::filesystem::create_directories(folder.Path() / "SurvivorMetadata");
        MissionSceneTest::SetUp();
    }

    TempFolder folder;
    Guid medic = *Guid::Parse("6f0c1f7e-2a53-4c1e-9d7b-3b1f2f9a6c01");
    Guid scout = *Guid::Parse("6f0c1f7e-2a53-4c1e-9d7b-3b1f2f9a6c02");
};

TEST_F(MissionSurvivorsTest, TheChosenSurvivorsComeAlongOnceEachAndStayBesideThePlayer) {
    PlayerState& state = PlayerStateController::GetState();
    // A full store of energy makes the cost readable: with the medic listed twice, the expected
    // value is MaxEnergy - 1 and not MaxEnergy - 2.
    state.GetSurvivorState(medic).Energy = PlayerSurvivorState::MaxEnergy;
    const Guid unknown = *Guid::Parse("6f0c1f7e-2a53-4c1e-9d7b-3b1f2f9a6c99");
    // An id that no metadata file carries. It must be logged and skipped without holding up the
    // ids after it.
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
        // The door comes after the checks, so they run in the start room and in the first fought
        // room.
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
    // Measured anew at each call, because both the camera and the survivor may move between the
    // checks.
    const auto distance = [&] {
        return glm::length(camera.GetTransform().Position() - found.GetTransform().Position());
    };
    const float before = distance();
    SceneObject& card = *scene.Find("FoundSurvivor/Card");
    const Component* follow = camera.GetComponent<PlayerCameraController>();
    Canvas& fight = *scene.Find("Interface")->GetComponent<Canvas>();
    Canvas& hud = *scene.Find("Interface/Hud")->GetComponent<Canvas>();  // a canvas of its own inside it

    found.Found();  // as a room's wiring calls it
    // Half of the earlier distance is the dividing line further down: at 20 before, the camera
    // must be under 10 on the card and over 10 again at the end.
    Seconds(1.2f);
    EXPECT_EQ(GameTime().TimeScale(), 0);
    ASSERT_TRUE(card.ActiveSelf());
    EXPECT_FALSE(fight.Enabled()) << "the fighting interface steps aside";
    EXPECT_FALSE(hud.Enabled());
    EXPECT_EQ(scene.Find("FoundSurvivor/Card/Card/Name")->GetComponent<Label>()->Text(), "Medic");
    EXPECT_EQ(scene.Find("FoundSurvivor/Card/Card/Ability/Text")->GetComponent<Label>()->Text(),
              "<b><size=+10>Knack of Medic</size></b>\nHelps.");
    EXPECT_LT(distance(), before / 2) << "the camera swung onto the survivor while time stood still";
    GameUiController::Instance()->BackKey();
    EXPECT_FALSE(GameUiController::Instance()->Pause()->IsOpen()) << "no pause over the card";
    // A second find while the card is up must not upset it: one tap on the close button still has
    // to restart time and hide the card.
    found.Found();
    Frames(2);

    Tap(*scene.Find("FoundSurvivor/Card/Card/Close"));
    EXPECT_EQ(GameTime().TimeScale(), 1);
    EXPECT_FALSE(card.ActiveSelf());
    EXPECT_TRUE(fight.Enabled());
    EXPECT_TRUE(hud.Enabled());
    // Time runs again at once, but the follow controller stays off until the blend is over, so the
    // two do not both steer the camera.
    EXPECT_FALSE(follow->Enabled()) << "the cameras still blend back";
    Seconds(1.2f);
    EXPECT_TRUE(follow->Enabled());
    EXPECT_GT(distance(), before / 2) << "back over the player";
    EXPECT_EQ(GameTime().TimeScale(), 1);
}

}  // namespace
}  // namespace rotfang
