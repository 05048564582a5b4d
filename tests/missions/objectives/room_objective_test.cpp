/*
 * Checks how the regular and boss objectives of a mission report through the
 * RoomObjectiveController that gathers them. A test calls NewRoom, spawns enemies, then calls
 * Built, which raises the two room events in the order the objectives rely on. Deaths, or the
 * spawner's AllEnemiesKilled raised by hand, then decide whether the objective is met. The fixture
 * counts RoomObjectiveCleared, so the tests can also tell that a room is reported once and not
 * repeatedly.
 */
#include "missions/objectives/room_objective_controller.hpp"

#include "combat/health/damageable.hpp"
#include "enemies/units/enemy.hpp"
#include "engine/scene/scene.hpp"
#include "missions/enemies/room_enemy_controller.hpp"
#include "missions/mission_controller.hpp"
#include "missions/mission_types.hpp"
#include "missions/rooms/room_instance.hpp"
#include "tests/enemies/support/enemy_fixture.hpp"

namespace rotfang {
namespace {

/// The objectives of a mission scene, fed the mission's room events by hand.
class RoomObjectiveTest : public test::EnemyTest {
protected:
    void RegisterTypes(TypeRegistry& types) override {
        EnemyTest::RegisterTypes(types);
        RegisterMissionTypes(types);
    }

    void SetUp() override {
        EnemyTest::SetUp();
        WriteEnemy("Dummy", "    Idle");
        MissionController::ChooseMission(1, 1);
        mission = &TestScene().CreateObject("Mission").AddComponent<MissionController>();
        mission->SetEnabled(false);  // its room events are raised by the test
        SceneObject& objectives = TestScene().CreateObject("Objectives");
        SceneObject& regularObject = TestScene().CreateObject("Regular");
        regularObject.SetParent(&objectives);
        regular = &regularObject.AddComponent<RegularRoomObjectiveController>();
        SceneObject& bossObject = TestScene().CreateObject("Boss");
        bossObject.SetParent(&objectives);
        boss = &bossObject.AddComponent<BossRoomController>();
        // Added once both objectives hang below its object. Position in the hierarchy matters: an
        // objective elsewhere in the scene does not count towards this one.
        gathering = &objectives.AddComponent<RoomObjectiveController>();
        gathering->RoomObjectiveCleared.Add([this] { ++cleared; });
    }
    // Undoes the static mission choice made in SetUp, so that it does not carry over into the next
    // test.
    void TearDown() override {
        MissionController::ChooseMission(-1, -1);
        EnemyTest::TearDown();
    }

    // Raises only the first of the two room events, which leaves the objectives unmet and
    // inactive. Enemies belong between this call and Built, because the boss objective looks for
    // its boss among those present when the room stands.
    RoomInstance& NewRoom(RoomType type) {
        auto& room = TestScene().CreateObject("Room").AddComponent<RoomInstance>();
        room.SetData({type, RoomData::DoorType::Regular});
        mission->NewRoomGenerated().Raise(room);
        return room;
    }
    void Built(RoomInstance& room) { mission->NewRoomFullyGenerated().Raise(room); }

    MissionController* mission = nullptr;
    RegularRoomObjectiveController* regular = nullptr;
    BossRoomController* boss = nullptr;
    RoomObjectiveController* gathering = nullptr;
    // Times the gathering has reported a cleared room. Tests that clear several rooms set it back
    // to zero in between.
    int cleared = 0;
};

TEST_F(RoomObjectiveTest, AFightingRoomIsMetOnceItsLastEnemyDiesAndOnlyAfterItStands) {
    for (RoomType type : {RoomType::Regular, RoomType::Infestation, RoomType::Base, RoomType::MegaZombies}) {
        cleared = 0;
        RoomInstance& room = NewRoom(type);
        Enemy& enemy = Spawn("Dummy", {0, 0, 5});
        // The enemy is still alive here; the event is raised by hand to show that the objective
        // does not react to it before Built.
        spawner->AllEnemiesKilled.Raise();  // while the room is being built
        EXPECT_FALSE(gathering->IsObjectiveClear()) << "an emptying before the room stands does not count";
        Built(room);
        EXPECT_TRUE(regular->IsActive());
        enemy.GetDamageable()->Kill();
        // Frames pass between the kill and the check here, whereas a boss's death is checked in
        // the same step.
        Frames(2);
        EXPECT_TRUE(gathering->IsObjectiveClear()) << static_cast<int>(type);
        EXPECT_EQ(cleared, 1);
        spawner->AllEnemiesKilled.Raise();
        EXPECT_EQ(cleared, 1) << "met once";
    }
    // The last room of the loop was cleared. Announcing another is enough to drop that result,
    // even before it is built.
    NewRoom(RoomType::Regular);
    EXPECT_FALSE(gathering->IsObjectiveClear()) << "a new room starts unmet";
    EXPECT_FALSE(regular->IsActive());
}

TEST_F(RoomObjectiveTest, OtherRoomsLeaveTheFightingObjectiveAlone) {
    RoomInstance& fight = NewRoom(RoomType::Regular);
    Spawn("Dummy", {0, 0, 5});
    Built(fight);  // listening, with an enemy alive
    for (RoomType type : {RoomType::Start, RoomType::Sewer, RoomType::Survivor, RoomType::Bonus}) {
        Built(NewRoom(type));
        // The enemy of the first room is never killed, so this stands in for a spawner that
        // empties while a room of another kind is active.
        spawner->AllEnemiesKilled.Raise();
        EXPECT_FALSE(regular->IsActive());
        EXPECT_FALSE(gathering->IsObjectiveClear()) << "a listener left from the fight can't clear it";
    }
    EXPECT_EQ(cleared, 0);
}

// The loose controller hears the same mission events but has no place below the gathering's
// object. Clearing it sets its own state and nothing else. The room has no enemies, which also
// shows that an empty regular room is not met merely by being built.
TEST_F(RoomObjectiveTest, AControllerOutsideTheGatheringIsNotCounted) {
    auto& loose = TestScene().CreateObject("Loose").AddComponent<RegularRoomObjectiveController>();
    RoomInstance& room = NewRoom(RoomType::Regular);
    Built(room);
    loose.ClearLevel();
    EXPECT_TRUE(loose.IsObjectiveClear());
    EXPECT_FALSE(gathering->IsObjectiveClear());
    EXPECT_EQ(cleared, 0);
}

TEST_F(RoomObjectiveTest, TheBossTakesItsRoomWithItAndARoomWithoutOneClearsWithAnError) {
    RoomInstance& room = NewRoom(RoomType::Boss);
    // Spawned before its company, so it sits at index 0 of the live enemies and index 1 below is a
    // companion.
    Enemy& theBoss = Spawn("Dummy", {0, 0, 8});
    Spawn("Dummy", {3, 0, 5});
    Spawn("Dummy", {-3, 0, 5});
    Built(room);
    EXPECT_EQ(boss->Boss(), &theBoss);
    EXPECT_FALSE(regular->IsActive());
    spawner->LiveEnemies()[1]->GetDamageable()->Kill();
    EXPECT_FALSE(gathering->IsObjectiveClear()) << "only the boss's death counts";

    // No frame is run after this call: the company's deaths, the cleared state and the single
    // report must all happen inside Kill.
    theBoss.GetDamageable()->Kill();
    EXPECT_TRUE(spawner->LiveEnemies().empty()) << "its company dies in the same step";
    EXPECT_TRUE(gathering->IsObjectiveClear());
    EXPECT_EQ(cleared, 1);

    cleared = 0;
    // The previous fight left no enemy alive and none is spawned, so Built finds no boss and
    // clears the room at once, with one report.
    Built(NewRoom(RoomType::Boss));
    log.ExpectError("has no boss");
    EXPECT_TRUE(gathering->IsObjectiveClear()) << "the player is not held for ever";
    EXPECT_EQ(cleared, 1);
}

}  // namespace
}  // namespace rotfang
