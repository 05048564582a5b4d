/*
 * Drives a LootRoomController through sewer rooms by hand, from building to clearing, without a
 * running mission. The fixture writes small enemy and room assets, then raises the events of a
 * disabled MissionController; the controller reacts to those, and the alarm trigger's
 * OnPlayerCollided starts its waves. The tests cover which enemies may be sent up, how the total
 * is split over the manholes, and when a sewer counts as cleared without a fight. A test that
 * needs waves adds the world's rooms before it builds the sewer.
 */
#include "missions/objectives/loot_room_controller.hpp"

#include "engine/scene/content_system.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/template.hpp"
#include "missions/mission_controller.hpp"
#include "missions/mission_types.hpp"
#include "missions/rooms/manhole_spawn.hpp"
#include "missions/rooms/player_world_collider.hpp"
#include "missions/rooms/preset_room_controller.hpp"
#include "missions/rooms/room_instance.hpp"
#include "tests/enemies/support/enemy_fixture.hpp"

#include <gmock/gmock.h>

#include <fmt/format.h>

namespace rotfang {
namespace {

/// A sewer objective fed the mission's room events by hand, over a world whose only room sends walkers.
class LootRoomTest : public test::EnemyTest {
protected:
    void RegisterTypes(TypeRegistry& types) override {
        EnemyTest::RegisterTypes(types);
        RegisterMissionTypes(types);
    }

    void SetUp() override {
        EnemyTest::SetUp();
        WriteEnemy("Walker", "    Idle", "{spawnRarity: 3}");
        WriteEnemy("Boss", "    Idle", "{spawnRarity: 0}");
        WriteEnemy("Blob", "    Idle", "{spawnRarity: 4}");
        // Built on Walker, so it inherits spawnRarity 3 and differs only by splitting on death.
        // That makes the split the one reason for leaving it out, while Boss is left out for its
        // rarity of 0.
        Write("Enemies/Splitter",
              "base: Enemies/Walker\ncomponents: {EnemySplitOnDeath: {splitTo: Enemies/Blob, splitAmount: 2}}\n");
        Write("Rooms/World 1/Yard", R"(
components:
  RoomInstance: {types: [Regular]}
  RoomMap: {legend: {w: {cluster: Enemies/Walker}}, map: "w"}
)");
        Content();
        MissionController::ChooseMission(1, 1);
        SceneObject& missionObject = TestScene().CreateObject("Mission");
        mission = &missionObject.AddComponent<MissionController>();
        mission->SetEnabled(false);  // its room events are raised by the test
        SceneObject& objectives = TestScene().CreateObject("Objectives");
        // The wave numbers expected below all derive from this 23.
        sewer = &AddAuthored<LootRoomController>(objectives, "{enemyBaseCount: 23}");
    }
    // The chosen mission is set through a static call and is not tied to the fixture's objects, so
    // it is put back to -1, -1 for the next test.
    void TearDown() override {
        MissionController::ChooseMission(-1, -1);
        EnemyTest::TearDown();
    }

    // Kept out of SetUp because one test needs a world that has no rooms and so no enemy to offer.
    void WithWorldRooms() { TestScene().CreateObject("Rooms").AddComponent<PresetRoomController>(); }

    /// A sewer room with that many manholes and the alarm trigger across it; raised as fully built.
    PlayerWorldCollider& BuildSewer(int manholes) {
        auto& sewerRoom = TestScene().CreateObject("Sewer").AddComponent<RoomInstance>();
        sewerRoom.SetData({RoomType::Sewer, RoomData::DoorType::Regular});
        for (int i = 0; i < manholes; ++i) {
            SceneObject& manhole = TestScene().CreateObject(fmt::format("Manhole{}", i));
            manhole.AddComponent<ManholeSpawn>();
            manhole.SetParent(&sewerRoom.GetSceneObject());
        }
        SceneObject& alarm = TestScene().CreateObject("Alarm");
        auto& trigger = alarm.AddComponent<PlayerWorldCollider>();
        alarm.SetParent(&sewerRoom.GetSceneObject());
        // Raised last, so that listeners receive a room that already holds its manholes and its
        // trigger.
        mission->NewRoomFullyGenerated().Raise(sewerRoom);
        return trigger;
    }

    // Compares the whole text of an entry; a longer line that merely contains the text does not
    // match.
    bool Logged(const std::string& text) const {
        return std::ranges::any_of(log.Entries(), [&](const LogEntry& entry) { return entry.text == text; });
    }

    MissionController* mission = nullptr;
    LootRoomController* sewer = nullptr;
};

TEST_F(LootRoomTest, OnlyEnemiesThatComeUpInRoomsAndDoNotSplitMayClimbOutOfAManhole) {
    AssetLibrary& assets = ContentSystem::Current().Assets();
    std::vector<Template*> world;
    for (const char* name : {"Enemies/Walker", "Enemies/Boss", "Enemies/Splitter", "Enemies/Blob"}) {
        world.push_back(&assets.Load<Template>(name));
    }
    // The result keeps the order of the input: Walker and Blob remain. Blob qualifies although
    // Splitter turns into it, since it does not split itself.
    EXPECT_THAT(LootRoomController::EligibleWaveEnemies(world), ::testing::ElementsAre(world[0], world[3]));
}

TEST_F(LootRoomTest, TheWavesStartWhenThePlayerWalksInAndShareTheTotalOutInWholeNumbers) {
    struct Case {
        int manholes, remaining;
    };
    // 23 over 4 is 5 each; more manholes than enemies send up one each, so that the room can be won.
    for (const Case& c : {Case{4, 20}, Case{23, 23}, Case{30, 30}}) {
        SCOPED_TRACE(fmt::format("{} manholes", c.manholes));
        // All rounds share one scene, so the manholes of the previous round are switched off
        // before the next sewer is built.
        for (ManholeSpawn* old : TestScene().FindAll<ManholeSpawn>()) {
            old->GetSceneObject().SetActive(false);
        }
        // Added in the first round only; later rounds find the same instance.
        if (PresetRoomController::Instance() == nullptr) {
            WithWorldRooms();
        }
        PlayerWorldCollider& trigger = BuildSewer(c.manholes);
        EXPECT_TRUE(sewer->IsActive());
        EXPECT_EQ(sewer->RemainingEnemies(), 0) << "nothing before the player is in";
        trigger.OnPlayerCollided.Raise();
        EXPECT_EQ(sewer->RemainingEnemies(), c.remaining);
        // The log names the enemies sent first and the authored count second, so four manholes
        // give "Spawning 20 (23)": the 3 left over from the division are dropped. Thirty manholes
        // give "Spawning 30 (23)", more than was authored.
        EXPECT_TRUE(Logged(fmt::format("Spawning {} ({})", c.remaining, 23)));
        trigger.OnPlayerCollided.Raise();
        EXPECT_EQ(sewer->RemainingEnemies(), c.remaining) << "a second entry starts nothing more";
        EXPECT_FALSE(sewer->IsObjectiveClear());
    }
}

TEST_F(LootRoomTest, ASewerThatCantBeWonLogsWhyAndCountsAsCleared) {
    BuildSewer(3);  // a world without rooms has no enemy to send up
    log.ExpectError("its world has no enemy that can climb out of a manhole");
    // The trigger was not raised, so clearing does not wait for the player to walk in.
    EXPECT_TRUE(sewer->IsObjectiveClear());

    WithWorldRooms();
    for (ManholeSpawn* old : TestScene().FindAll<ManholeSpawn>()) {
        old->GetSceneObject().SetActive(false);
    }
    // The controller has already reported clear once. A new room and a reset come first, so that
    // the last expectation speaks for the second sewer.
    mission->NewRoomGenerated().Raise(*TestScene().FindAll<RoomInstance>().front());
    sewer->Reset();
    // The world has rooms by now, which leaves the lack of manholes as the only reason to give up.
    BuildSewer(0);
    log.ExpectError("it has no manhole");
    EXPECT_TRUE(sewer->IsObjectiveClear());
}

}  // namespace
}  // namespace rotfang
