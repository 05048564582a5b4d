/*
 * Runs whole room builds through `MissionController` on rooms written as content, and checks two
 * of its helpers, the camera's field of view and the scene's sun, by direct calls. `SetUp` writes
 * the pack and rooms, puts the room choice and the provider on the "Mission" object, picks the
 * mission and adds the controller last. Event handlers then record what a listener would find in
 * the room at that moment. The mission choice is static and outlives a test, so `TearDown` puts it
 * back to -1, -1.
 */
#include "missions/mission_controller.hpp"

#include "engine/render/light.hpp"
#include "engine/scene/lifecycle.hpp"
#include "engine/scene/scene.hpp"
#include "missions/rooms/camera_controller.hpp"
#include "missions/rooms/mission_light_controller.hpp"
#include "missions/rooms/preset_room_controller.hpp"
#include "tests/missions/rooms/room_fixture.hpp"

#include <gmock/gmock.h>

#include <fmt/format.h>

namespace rotfang {
namespace {

using ::testing::ElementsAre;

/// A mission scene with its controller, room choice and room provider, over world 1's rooms.
class RoomBuildTest : public test::RoomTest {
protected:
    void SetUp() override {
        RoomTest::SetUp();
        WritePack();
        Write("Rooms/World 1/Start",
              "components: {RoomInstance: {types: [Start], generateGenericRoom: true, size: [5, 6]}}\n");
        // The room is 5 tiles or 25 units wide, so a map line has ten cells of 2.5. The one `w`
        // stands for a cluster of two walkers, the 2 in the expected "built Street" line.
        Write("Rooms/World 1/Street", R"(
components:
  RoomInstance: {types: [Regular], generateGenericRoom: true, size: [5, 6]}
  RoomMap:
    legend: {w: {cluster: Enemies/Walker, amount: 2, radius: 2}}
    map: |
      ..........
      ....w.....
)");
        Write("Lights",
              "components: {MissionLightController: {mainDirectionalLight: Sun}}\n"
              "children: {Sun: {components: {Light: {}}}}\n");
        // These two lie outside the world folders and are instantiated by path. They differ in the
        // lamp alone.
        Write("Rooms/Lit", "components: {RoomInstance: {}}\nchildren: {Lamp: {components: {Light: {}}}}\n");
        Write("Rooms/Dark", "components: {RoomInstance: {}}\n");
        Content();
        SceneObject& host = TestScene().CreateObject("Mission");
        host.AddComponent<PresetRoomController>();
        host.AddComponent<RoomProvider>();
        MissionController::ChooseMission(1, 1);
        mission = &host.AddComponent<MissionController>();
    }
    void TearDown() override {
        MissionController::ChooseMission(-1, -1);
        RoomTest::TearDown();
    }

    // Set by `SetUp`. The scene's "Mission" object owns the component.
    MissionController* mission = nullptr;
};

TEST_F(RoomBuildTest, ANewRoomIsAnnouncedBeforeItsEnemiesAndAgainOnceItHasSettled) {
    std::vector<std::string> heard;
    // Counts capsules because this fixture's walker is a bare `CapsuleCollider` without an
    // `Enemy`. It asks `RoomProvider` rather than the event's argument, so the provider must
    // already point at the new room when either event is raised.
    auto enemies = [] {
        return RoomProvider::CurrentRoom()->GetSceneObject().GetComponentsInChildren<CapsuleCollider>().size();
    };
    mission->NewRoomGenerated().Add([&](RoomInstance& room) {
        heard.push_back(fmt::format("generated {} with {} enemies", room.GetSceneObject().Name(), enemies()));
    });
    mission->NewRoomFullyGenerated().Add([&](RoomInstance& room) {
        heard.push_back(fmt::format("built {} with {} enemies", room.GetSceneObject().Name(), enemies()));
    });

    mission->GenerateRoom(mission->Map().GetCurrentRoom());
    // A `Ref` turns false once its room is destroyed, so it can be tested after the second build
    // where a plain reference would dangle.
    Ref<RoomInstance> start = *mission->CurrentRoomInstance();
    mission->Map().ProgressRoomIndex();
    mission->GenerateRoom(mission->Map().GetCurrentRoom());

    EXPECT_FALSE(start) << "the room left behind is gone at once";
    EXPECT_THAT(heard, ElementsAre("generated Start with 0 enemies", "built Start with 0 enemies",
                                   "generated Street with 0 enemies", "built Street with 2 enemies"));
    EXPECT_EQ(RoomProvider::CurrentRoom(), mission->CurrentRoomInstance());
    EXPECT_EQ(mission->CurrentRoomInstance()->Data().type, RoomType::Regular);
    EXPECT_FALSE(mission->IsRoomCleared());
}

TEST(CameraFitTest, TheFieldOfViewShowsTheRoomAcrossWithItsMargin) {
    // The margin widens the room to 20 * 1.1 = 22, the aspect turns that into a height of 12.375,
    // and 2 * atan(6.1875 / 90) gives 7.87 degrees. The second case has neither margin nor aspect
    // to apply: 2 * atan(12.5 / 90).
    EXPECT_NEAR(CameraController::FieldOfViewForWidth(20, 0.1f, 16.0f / 9.0f, 90), 7.87f, 0.01f);
    EXPECT_NEAR(CameraController::FieldOfViewForWidth(25, 0, 1, 90), 15.82f, 0.01f);
}

TEST_F(RoomBuildTest, ARoomWithItsOwnSunPutsOutTheScenesAndTheNextOneLightsItAgain) {
    SceneObject& host = Content().Instantiate("Lights");
    auto& lights = *host.GetComponent<MissionLightController>();
    SceneObject& sun = *host.Find("Sun");

    lights.OnNewRoom(*Content().Instantiate("Rooms/Lit").GetComponent<RoomInstance>());
    EXPECT_FALSE(sun.ActiveSelf());
    // The lit room is still in the scene here, so the sun must follow the room passed in and not
    // whatever lights happen to exist.
    lights.OnNewRoom(*Content().Instantiate("Rooms/Dark").GetComponent<RoomInstance>());
    EXPECT_TRUE(sun.ActiveSelf());
}

}  // namespace
}  // namespace rotfang
