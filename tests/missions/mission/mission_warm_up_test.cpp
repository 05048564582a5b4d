#include "tests/missions/mission/mission_scene_fixture.hpp"

#include "combat/health/damageable.hpp"
#include "combat/pickups/medkit_spawn_logic.hpp"
#include "combat/units/player_camera_controller.hpp"
#include "engine/core/frame_events.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/scene.hpp"
#include "menus/loading_screen.hpp"
#include "mission_ui/cutscenes/boss_cutscene_controller.hpp"
#include "mission_ui/displays/gain_displays.hpp"
#include "mission_ui/interface/game_ui_controller.hpp"
#include "mission_ui/screens/pause_screen.hpp"
#include "missions/death/player_death_controller.hpp"
#include "missions/difficulty/game_difficulty_controller.hpp"
#include "missions/mission_controller.hpp"
#include "services/platform_services.hpp"
#include "tests/support/engine_fixture.hpp"
#include "tests/support/first_time_work.hpp"
#include "toolkit/sound/sound_manager.hpp"

namespace rotfang {
namespace {

using test::MissionSceneTest;

/// Keeps, frame by frame, the assets read, the pictures rasterised and the reels' cells copied while no
/// loading cover was up.
FirstTimeWork& WatchUncoveredFrames(Application& app) {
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
    FirstTimeWork& reads = WatchUncoveredFrames(App());
    // The opening offer, a room's fight to its last death and the loot it drops, and the next room.
    Start(1);
    ASSERT_TRUE(WaitForClear());
    TakeDoor();
    ASSERT_FALSE(Live().empty());
    Seconds(2);
    KillEverything();
    ASSERT_TRUE(WaitForClear());
    TakeDoor();
    Seconds(2);
    EXPECT_EQ(reads.read, "");
}

TEST_F(MissionSceneTest, ABossRoomToTheMissionsLastScreenReadsNoAssetOrPictureThatTheCoverDidNot) {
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
    WalkThroughUpDoor();
    Seconds(4);
    ASSERT_TRUE(mission->HasMissionEnded());
    EXPECT_EQ(reads.read, "");
}

}  // namespace
}  // namespace rotfang
