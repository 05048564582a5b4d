/*
 * Checks which template `PresetRoomController` serves for a room type, world and boss number. A
 * test writes its room files first, creates the controller through `Rooms()` and then asks
 * `SpawnRoom`, telling the picks apart by the name of the built room. With no mission in the scene
 * the choice falls on world 1. `Spawn` destroys what it builds, so repeated draws do not pile up
 * in the scene.
 */
#include "missions/rooms/preset_room_controller.hpp"

#include "engine/scene/lifecycle.hpp"
#include "engine/scene/scene.hpp"
#include "missions/mission_controller.hpp"
#include "tests/missions/rooms/room_fixture.hpp"

#include <gmock/gmock.h>

#include <fmt/format.h>

namespace rotfang {
namespace {

using ::testing::HasSubstr;

class RoomChoiceTest : public test::RoomTest {
protected:
    void SetUp() override {
        RoomTest::SetUp();
        WritePack();
    }

    /// A content-only room of the world, in a generated shell.
    void WriteRoom(int world, const std::string& name, const std::string& fields) {
        // Doubled braces come out as single ones, and `fields` is pasted into the component's map
        // as it stands, so it must be valid there, as in "types: [Regular], difficulty: 1".
        Write(fmt::format("Rooms/World {}/{}", world, name),
              fmt::format("components:\n  RoomInstance: {{generateGenericRoom: true, size: [5, 6], {}}}\n", fields));
    }

    // Every call adds another controller with its own state, so a test that draws repeatedly must
    // keep the reference.
    PresetRoomController& Rooms() { return TestScene().CreateObject("Rooms").AddComponent<PresetRoomController>(); }

    /// Builds a room and gives its name, destroying it again.
    std::string Spawn(PresetRoomController& rooms, RoomType type) {
        RoomInstance& room = rooms.SpawnRoom(type, Pack());
        // Copied out first, since the object that holds the name is gone after the next line.
        std::string name = room.GetSceneObject().Name();
        DestroyImmediate(room.GetSceneObject());
        return name;
    }
};

TEST_F(RoomChoiceTest, RegularRoomsComeFromACyclingQueueOfTheTiersTemplates) {
    for (const char* name : {"A", "B", "C"}) {
        WriteRoom(1, name, "types: [Regular], difficulty: 1");
    }
    // Must not turn up: the draws below come from the first tier, and the first three have to be
    // exactly A, B and C.
    WriteRoom(1, "Hard", "types: [Regular], difficulty: 2");
    PresetRoomController& rooms = Rooms();
    std::vector<std::string> served;
    served.reserve(7);
    for (int i = 0; i < 7; ++i) {
        served.push_back(Spawn(rooms, RoomType::Regular));
    }
    EXPECT_THAT((std::vector<std::string>{served.begin(), served.begin() + 3}),
                ::testing::UnorderedElementsAre("A", "B", "C"));
    // The order of the first round is free, but later rounds must repeat it: draw 3 equals draw 0,
    // and draw 6 equals draw 3.
    for (int i = 3; i < 7; ++i) {
        EXPECT_EQ(served[i], served[i - 3]);
    }
}

TEST_F(RoomChoiceTest, AContentRoomSitsInItsShellAndTakesItsName) {
    WriteRoom(1, "Funnel", "types: [Regular]");
    RoomInstance& room = Rooms().SpawnRoom(RoomType::Regular, Pack());
    EXPECT_EQ(room.GetSceneObject().Name(), "Funnel");
    // The shell takes the content's name, so parent and child are both called "Funnel" and `Find`
    // has to return the child.
    ASSERT_EQ(room.GetSceneObject().Find("Funnel") != nullptr, true);
    SceneObject& content = *room.GetSceneObject().Find("Funnel");
    EXPECT_EQ(content.Parent(), &room.GetSceneObject());
    EXPECT_EQ(content.GetTransform().LocalPosition(), Vec3{0});
    EXPECT_TRUE(room.Doors()[0]);
}

TEST_F(RoomChoiceTest, SpecialRoomsAreDrawnByTypeAndTheBossByItsNumber) {
    WriteRoom(1, "Plain", "types: [Regular]");
    // Difficulty 2 would keep a regular room out of this tier, yet the sewer is served: its type
    // alone decides.
    WriteRoom(1, "Cellar", "types: [Sewer], difficulty: 2");
    Write("Rooms/World 1/Archetype",
          "components: {RoomInstance: {isArchtype: true, types: [Regular], size: [4, 6]}}\n");
    PresetRoomController& rooms = Rooms();
    EXPECT_EQ(Spawn(rooms, RoomType::Sewer), "Cellar");
    // No template lists the type: the tier's archetype stands in.
    EXPECT_EQ(Spawn(rooms, RoomType::Survivor), "Archetype");
    // Caught by hand rather than with `EXPECT_THROW`, so that the message can be checked for the
    // world and boss it names.
    try {
        rooms.SpawnRoom(RoomType::Boss, Pack());
        ADD_FAILURE() << "a boss room was built without a boss template";
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), HasSubstr("Failed to find boss room for W1B1"));
    }
}

TEST_F(RoomChoiceTest, WorldsPastTheFourthPlayTheFourthsRooms) {
    WriteRoom(4, "Dockside", "types: [Regular]");
    Write("Rooms/World 4/Boss", R"(
components:
  RoomInstance: {types: [Boss], generateGenericRoom: true, size: [5, 6]}
  BossRoomInstance: {bossNumber: 2}
)");
    // World 6 has no rooms of its own here and must use world 4's, while the boss number 2 still
    // has to match `bossNumber`. The choice is made before the controller is added.
    MissionController::ChooseMission(6, 2);
    TestScene().CreateObject("Mission").AddComponent<MissionController>();
    PresetRoomController& rooms = Rooms();
    EXPECT_EQ(Spawn(rooms, RoomType::Regular), "Dockside");
    EXPECT_EQ(Spawn(rooms, RoomType::Boss), "Boss");
    // This fixture has no `TearDown` of its own, so the static choice is put back here for the
    // tests that follow.
    MissionController::ChooseMission(-1, -1);
}

}  // namespace
}  // namespace rotfang
