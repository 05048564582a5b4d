/*
 * Spawns clusters of live enemies into rooms and checks their number, place, sleep and glow, then
 * how a room map is read and what `CheckWorldRooms` reports. The fixture builds on `EnemyTest`
 * instead of `RoomTest`, so it registers the mission types and writes the room pieces itself.
 * Spawned enemies reach the tests through the `spawner` events, which fill `registered` and
 * `emptied`. The first tests place clusters by hand in a generated shell. Later ones write whole
 * room files, which must exist before the mission or the check asks for them.
 */
#include "missions/rooms/room_enemy_cluster_definition.hpp"

#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/lifecycle.hpp"
#include "engine/scene/scene.hpp"
#include "missions/difficulty/game_difficulty_controller.hpp"
#include "missions/mission_controller.hpp"
#include "missions/mission_types.hpp"
#include "missions/rooms/preset_room_controller.hpp"
#include "missions/rooms/room_check.hpp"
#include "missions/rooms/room_enemy_spawning.hpp"
#include "missions/rooms/room_generator.hpp"
#include "missions/rooms/room_map.hpp"
#include "tests/enemies/support/enemy_fixture.hpp"
#include "tests/missions/rooms/room_fixture.hpp"

#include <gmock/gmock.h>

#include <fmt/format.h>

namespace rotfang {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

/// Rooms with clusters of walkers, spawned through the live-enemy registry.
class RoomEnemiesTest : public test::EnemyTest {
protected:
    void RegisterTypes(TypeRegistry& types) override {
        EnemyTest::RegisterTypes(types);
        RegisterMissionTypes(types);
    }

    void SetUp() override {
        EnemyTest::SetUp();
        // Calls the free function because `RoomTest::WritePack` would also write a bare capsule as
        // "Enemies/Walker", and these tests need the walker from `WriteEnemy`, which has an
        // `Enemy` component.
        test::WriteRoomPieces([this](const std::string& path, const std::string& text) { Write(path, text); });
        WriteEnemy("Walker", "    Idle");
        // Adds a renderer to the walker, so that the glow test has a material to look at.
        Write("Enemies/Glowing",
              "base: Enemies/Walker\nchildren: {Skin: {components: {MeshRenderer: {primitive: Box}}}}\n");
        Write("Rooms/Glowing", "components: {RoomInstance: {enemyEmission: \"#FF2FB0\"}}\n");
        Write("Rooms/Plain", "components: {RoomInstance: {}}\n");
        spawner->EnemyRegistered.Add([this](Enemy& enemy) { registered.push_back(&enemy.GetSceneObject()); });
        spawner->AllEnemiesKilled.Add([this] { ++emptied; });
    }

    RoomAssetPack& Pack() { return Content().Load<RoomAssetPack>("WorldAssetPacks/1"); }
    // A shell of 5 by 6 tiles spans 25 by 30 units with its corner at (-5, 0), so its middle is
    // (7.5, 0, 15), where the tests put their clusters.
    RoomInstance& EmptyRoom() { return RoomGenerator::GenerateRoom(Pack(), {}, {5, 6}, 1); }

    // Puts a cluster of walkers at a world position under the room, which is where `SpawnEnemies`
    // finds it. The radius is fixed at 3, and the distance check in the count test relies on that.
    RoomEnemyClusterDefinition& AddCluster(RoomInstance& room, Vec3 at, int min, int base, int max) {
        SceneObject& object = TestScene().CreateObject("Cluster");
        object.SetParent(&room.GetSceneObject());
        object.GetTransform().SetPosition(at);
        auto& cluster = object.AddComponent<RoomEnemyClusterDefinition>();
        cluster.Setup(AssetRef<Template>("Enemies/Walker", &Content().Load<Template>("Enemies/Walker")), min, base, max,
                      3);
        return cluster;
    }

    // Plain pointers to enemies the rooms own. They dangle once a room is destroyed, so a test
    // that builds several rooms clears the list before spawning again.
    std::vector<SceneObject*> registered;
    int emptied = 0;
};

TEST_F(RoomEnemiesTest, AClustersCountFollowsTheDifficultyWithinItsBounds) {
    struct Case {
        // Empty means that no `GameDifficultyController` is in the scene at all, which is not the
        // same as a difficulty of 0.
        std::optional<float> difficulty;
        int min = 0;
        int base = 0;
        int max = 0;
        int spawned = 0;
    };
    // Without a controller the base of 4 is taken as it is. Difficulty 0 halves it to 2 and
    // difficulty 1 leaves it at 4. The bounds come after the scaling: a base of 5 is cut to the
    // maximum of 3, and the halved 4 is raised from 2 to the minimum of 3.
    for (const Case& c : {Case{std::nullopt, 1, 4, 20, 4}, Case{0.0f, 1, 4, 20, 2}, Case{1.0f, 1, 4, 20, 4},
                          Case{1.0f, 1, 5, 3, 3}, Case{0.0f, 3, 4, 20, 3}}) {
        SCOPED_TRACE(fmt::format("difficulty {}, {} in {}..{}", c.difficulty.value_or(-1), c.base, c.min, c.max));
        GameDifficultyController* difficulty = nullptr;
        if (c.difficulty) {
            difficulty = &TestScene().CreateObject("Difficulty").AddComponent<GameDifficultyController>();
            difficulty->SetCurrentDifficulty(*c.difficulty);
        }
        RoomInstance& room = EmptyRoom();
        AddCluster(room, {7.5f, 0, 15}, c.min, c.base, c.max);
        registered.clear();
        RoomEnemySpawning::SpawnEnemies(room);
        EXPECT_EQ(static_cast<int>(registered.size()), c.spawned);
        for (SceneObject* enemy : registered) {
            EXPECT_EQ(enemy->Parent(), &room.GetSceneObject());
            EXPECT_LE(glm::distance(enemy->GetTransform().Position(), Vec3{7.5f, 0, 15}), 3.0f);
        }
        DestroyImmediate(room.GetSceneObject());
        // Removed together with the room, so the next case finds no controller but its own.
        if (difficulty != nullptr) {
            DestroyImmediate(difficulty->GetSceneObject());
        }
    }
}

TEST_F(RoomEnemiesTest, AClusterWithoutFreeGroundStopsAndSaysSo) {
    RoomInstance& room = EmptyRoom();
    SceneObject& block = TestScene().CreateObject("Block");
    block.SetLayer(12);
    block.GetTransform().SetPosition({7.5f, 0, 15});
    // The box covers x from 2.5 to 12.5 and z from 10 to 20, more than the cluster's circle of
    // radius 3 around (7.5, 15), so no spot in it is free.
    block.AddComponent<BoxCollider>().SetSize({10, 4, 10});
    AddCluster(room, {7.5f, 0, 15}, 1, 4, 20);
    // Brings the physics up to date with the block just placed, so that the search for free ground
    // meets it.
    Physics::SyncTransforms();

    RoomEnemySpawning::SpawnEnemies(room);

    // The message names the cluster, its room, the enemy and the count. The very first walker
    // fails, hence #1 out of 4.
    log.ExpectError("Cluster (Generated Room): Failed to spawn Enemies/Walker #1 (out of 4)!");
    EXPECT_TRUE(registered.empty());
}

TEST_F(RoomEnemiesTest, ARoomWithoutClustersCountsAsEmptiedAndOneWithEnemiesDoesNot) {
    RoomInstance& bare = EmptyRoom();
    RoomEnemySpawning::SpawnEnemies(bare);
    log.ExpectError("Failed to create enemy clusters!");
    // A room with nothing to fight raises `AllEnemiesKilled` during the spawn itself, as no
    // enemy's death could ever raise it.
    EXPECT_EQ(emptied, 1);

    RoomInstance& room = EmptyRoom();
    AddCluster(room, {7.5f, 0, 15}, 1, 2, 20);
    RoomEnemySpawning::SpawnEnemies(room);
    EXPECT_EQ(registered.size(), 2u);
    // Still 1 from the bare room: the second room has two living walkers and must not add to it.
    EXPECT_EQ(emptied, 1);
}

TEST_F(RoomEnemiesTest, ARoomBuiltWithoutALiveEnemyCountsAsEmptiedOnceItStands) {
    // The block is 6 wide around the point where the horde stands, and the horde's radius is 1, so
    // its circle lies wholly inside the obstacle and neither walker finds ground.
    Write("Rooms/World 1/Blocked", R"(
components:
  RoomInstance: {types: [Regular], generateGenericRoom: true, size: [5, 6]}
children:
  Block:
    layer: 12
    position: [7.5, 0, 15]
    components: {BoxCollider: {center: [0, 1, 0], size: [6, 2, 6]}}
  Horde:
    position: [7.5, 0, 15]
    components: {RoomEnemyClusterDefinition: {enemyType: Enemies/Walker, baseAmount: 2, generationRadius: 1}}
)");
    Content();
    SceneObject& host = TestScene().CreateObject("Mission");
    host.AddComponent<PresetRoomController>();
    host.AddComponent<RoomProvider>();
    MissionController::ChooseMission(1, 1);
    auto& mission = host.AddComponent<MissionController>();
    // Put back at once, as the controller has been added by now and this fixture does not reset
    // the choice itself.
    MissionController::ChooseMission(-1, -1);
    // Both events write to the same list, so the assertion checks their order as well as that each
    // came once. "emptied" ahead of "built" would mean the room was declared empty before it was
    // announced as finished.
    std::vector<std::string> heard;
    mission.NewRoomFullyGenerated().Add([&](RoomInstance&) { heard.emplace_back("built"); });
    spawner->AllEnemiesKilled.Add([&] { heard.emplace_back("emptied"); });

    // Passes the map entry directly, so the test does not depend on which room the mission's own
    // map starts with.
    mission.GenerateRoom({RoomType::Regular, RoomData::DoorType::Regular});

    log.ExpectError("Horde (Blocked): Failed to spawn Enemies/Walker #1 (out of 2)!");
    EXPECT_THAT(heard, ::testing::ElementsAre("built", "emptied"));
}

TEST_F(RoomEnemiesTest, TheSleepTimeIsTheBaseWithoutADifficultyAndScaledWithOne) {
    EXPECT_FLOAT_EQ(RoomEnemySpawning::GetSleepTime(), 1);
    RoomInstance& room = EmptyRoom();
    AddCluster(room, {7.5f, 0, 15}, 1, 2, 20);
    RoomEnemySpawning::SpawnEnemies(room);
    for (SceneObject* enemy : registered) {
        // No frame has run since the spawn, so nothing has been taken off the busy time yet.
        EXPECT_FLOAT_EQ(enemy->GetComponent<Enemy>()->BusyTime(), 1) << "without a difficulty it sleeps the base time";
    }
    auto& difficulty = TestScene().CreateObject("Difficulty").AddComponent<GameDifficultyController>();
    difficulty.SetCurrentDifficulty(0);
    // With a controller the time is spread at random by up to a tenth either way. At difficulty 0
    // the base of 1 becomes 1.5, so the draws must fall between 1.35 and 1.65. Several are taken
    // because one could land inside by luck.
    for (int i = 0; i < 20; ++i) {
        const float time = RoomEnemySpawning::GetSleepTime();
        EXPECT_GE(time, 1.5f * 0.9f);
        EXPECT_LE(time, 1.5f * 1.1f);
    }
}

TEST_F(RoomEnemiesTest, ARoomWithAnEmissionMakesItsEnemiesGlowAndABlackOneLeavesThem) {
    Template& glowing = Content().Load<Template>("Enemies/Glowing");
    // The glowing room comes first on purpose. If its emission were written to a material shared
    // through the template, the plain room's enemy would glow too and the second pass would fail.
    for (const char* path : {"Rooms/Glowing", "Rooms/Plain"}) {
        SCOPED_TRACE(path);
        RoomInstance& room = *Content().Instantiate(path, {.position = Vec3{0}}).GetComponent<RoomInstance>();
        room.Bind({RoomType::Regular, RoomData::DoorType::Regular}, Pack(), true);
        // Spawns straight from a template at a given place, so neither a cluster nor the search
        // for free ground plays a part.
        SceneObject& enemy = RoomEnemySpawning::SpawnEnemy(glowing, {0, 0, 2}, Identity, room);
        const Material& material = enemy.Find("Skin")->GetComponent<MeshRenderer>()->GetMaterial();
        const bool glows = std::string_view(path) == "Rooms/Glowing";
        EXPECT_EQ(material.IsKeywordEnabled("_EMISSION"), glows);
        if (glows) {
            EXPECT_EQ(material.EmissionColor(), Color::FromHex("#FF2FB0").value());
        }
        DestroyImmediate(room.GetSceneObject());
    }
}

TEST_F(RoomEnemiesTest, AMapPutsItsLegendOnItsCellsAndNamesWhatIsMissing) {
    Write("Rooms/Mapped", R"(
components:
  RoomInstance: {size: [2, 2]}
  RoomMap:
    legend: {"#": Props/Crate, w: {cluster: Enemies/Walker, amount: 3, radius: 2}}
    map: |
      #...
      ....
      ..?.
      ...w
)");
    SceneObject& room = Content().Instantiate("Rooms/Mapped", {.position = Vec3{0}});
    // Rows and columns are counted from 1. The unknown character is reported and skipped, and the
    // rest of the map is still laid out, as the checks below show.
    log.ExpectError("'?' at row 3, column 3 is not in the legend");
    const std::vector<SceneObject*> crates = [&] {
        std::vector<SceneObject*> found;
        // This room has no generated shell, so a direct child with a box can only be a crate from
        // the map.
        for (const auto& child : room.Children()) {
            if (child->GetComponent<BoxCollider>() != nullptr) {
                found.push_back(child.get());
            }
        }
        return found;
    }();
    ASSERT_EQ(crates.size(), 1u);
    // Cells are 2.5 wide from the room's corner at (-5, 0); the first line is the far end.
    EXPECT_EQ(crates[0]->GetTransform().Position(), (Vec3{-3.75f, 0, 8.75f}));
    const auto clusters = room.GetComponentsInChildren<RoomEnemyClusterDefinition>();
    ASSERT_EQ(clusters.size(), 1u);
    // The `w` is in the fourth column of the last line: x = -5 + 3 * 2.5 + 1.25 = 3.75, and z is
    // half a cell from the near edge, 1.25.
    EXPECT_EQ(clusters[0]->GetTransform().Position(), (Vec3{3.75f, 0, 1.25f}));
    EXPECT_EQ(clusters[0]->BaseAmount(), 3);
    EXPECT_FLOAT_EQ(clusters[0]->GenerationRadius(), 2);
}

TEST_F(RoomEnemiesTest, TheCheckFindsTheDoorAndClustersThatCantBeReached) {
    struct Case {
        const char* name;
        const char* map;
        // Expected messages, in order. An empty list means that the room has to pass.
        std::vector<std::string> faults;
        const char* types = "[Regular]";
    };
    const Case cases[] = {
        {"Bossless", "..........\n..........\n", {"a boss room brings no boss"}, "[Boss]"},
        {"Boss", "..b....w..\n..........\n", {}, "[Boss]"},
        {"CrowdFirst", "..w....b..\n..........\n", {"a boss room's first cluster must spawn its boss alone"}, "[Boss]"},
        {"DrySewer", "..........\n..........\n", {"a sewer room that can't be won: it has no manhole"}, "[Sewer]"},
        {"Open", "..w.......\n..........\n..........\n..........\n", {}},
        {"Pocket", ".###......\n.#w#......\n.###......\n..........\n", {"Cluster 1 at (1.2, 6.2) can't be reached"}},
        {"Sewer", "..m....r..\n..........\n", {}, "[Sewer]"},
        {"Walled",
         "..w.......\n##########\n..........\n..........\n",
         {"the way on at (7.5, 8.5)", "Cluster 1 at (1.2, 8.8) can't be reached"}},
    };
    // Sewers need a manhole, and a world enemy that may climb out of it: the runner.
    WriteEnemy("Runner", "    Idle", "{spawnRarity: 5}");
    // Without this component in the room a sewer counts as one that can't be won, which is the
    // "DrySewer" case.
    Write("Props/Manhole", "components: {ManholeSpawn: {}}\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // `b` is the boss because its cluster is capped at one enemy, while `w` has no such cap.
        // The radius of 0.5 keeps a cluster within its own cell, which reaches 1.25 from its
        // middle, so crates around that cell really enclose it.
        Write(fmt::format("Rooms/World 1/{}", c.name),
              fmt::format(
                  "components:\n  RoomInstance: {{types: {}, generateGenericRoom: true, size: [5, 2]}}\n  RoomMap:\n"
                  "    legend: {{\"#\": Props/Crate, m: Props/Manhole, w: {{cluster: Enemies/Walker, radius: 0.5}},\n"
                  "             r: {{cluster: Enemies/Runner, radius: 0.5}},\n"
                  "             b: {{cluster: Enemies/Walker, max: 1, radius: 0.5}}}}\n"
                  "    map: |\n{}",
                  c.types, [&] {
                      std::string indented;
                      std::istringstream lines(c.map);
                      for (std::string line; std::getline(lines, line);) {
                          // The lines of a block text must be indented deeper than the `map` key,
                          // which sits at four spaces.
                          indented += "      " + line + "\n";
                      }
                      return indented;
                  }()));
    }
    const std::vector<std::string> faults = CheckWorldRooms(Content(), TestScene());
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        for (const std::string& fault : c.faults) {
            expected.push_back(fmt::format("Rooms/World 1/{}: {}", c.name, fault));
        }
    }
    // Has to stop the test on a mismatch, because the loop below indexes both lists by the length
    // of one. The faults are printed, as the counts alone would not tell which room is wrong.
    ASSERT_EQ(faults.size(), expected.size()) << ::testing::PrintToString(faults);
    for (size_t i = 0; i < faults.size(); ++i) {
        EXPECT_THAT(faults[i], HasSubstr(expected[i]));
    }
}

TEST_F(RoomEnemiesTest, ARoomWhoseCheckFailsLeavesNothingInTheWayOfTheRoomsAfterIt) {
    // A room brings an enemy with a misspelt field, which fails only once the sewer asks the world's enemies
    // whether they can climb out of a manhole. The sewer walls off its far end; the open room walked after
    // it stands on the same ground and must be walked as if the sewer had never been built.
    Write("Enemies/Broken", "base: Enemies/Walker\ncomponents: {Damageable: {startingLfe: 5}}\n");
    Write("Props/Manhole", "components: {ManholeSpawn: {}}\n");
    // Takes the cluster's enemy as a parameter, so one room can bring the broken enemy and the
    // others the plain walker. The map has to arrive already indented.
    const auto room = [](const char* types, const char* cluster, const char* map) {
        return fmt::format(
            "components:\n  RoomInstance: {{types: {}, generateGenericRoom: true, size: [5, 2]}}\n"
            "  RoomMap:\n    legend: {{\"#\": Props/Crate, m: Props/Manhole, w: {{cluster: {}, "
            "radius: 0.5}}}}\n    map: |\n{}",
            types, cluster, map);
    };
    // The names matter: "Broken", "Sewer" and "Walk" sort in the order the test needs, with the
    // failing sewer between the room that brings the broken enemy and the open one.
    Write("Rooms/World 1/Broken", room("[Regular]", "Enemies/Broken", "      ..w.......\n      ..........\n"));
    Write("Rooms/World 1/Sewer",
          room("[Sewer]", "Enemies/Walker", "      ..w.......\n      ##########\n      ..m.......\n"));
    Write("Rooms/World 1/Walk",
          room("[Regular]", "Enemies/Walker", "      ..w.......\n      ..........\n      ..........\n"));
    const std::vector<std::string> faults = CheckWorldRooms(Content(), TestScene());
    EXPECT_THAT(faults, Contains(HasSubstr("startingLfe")));
    // Crates left over from the sewer would cross the open room at its second line and cut off its
    // cluster and its door, which would show up as a fault under this name.
    EXPECT_THAT(faults, Not(Contains(HasSubstr("Rooms/World 1/Walk"))));
}

TEST_F(RoomEnemiesTest, ARoomThatFailsToLoadIsToldOnceAndTheRoomsAfterItAreStillWalked) {
    const auto room = [](const char* cluster, const char* map) {
        return fmt::format(
            "components:\n  RoomInstance: {{types: [Regular], generateGenericRoom: true, size: [5, 2]}}\n"
            "  RoomMap:\n    legend: {{\"#\": Props/Crate, w: {{cluster: {}, radius: 0.5}}}}\n    map: |\n{}",
            cluster, map);
    };
    // The enemy's name is misspelt on purpose, so the reference in the room's legend leads
    // nowhere.
    Write("Rooms/World 1/Misspelt", room("Enemies/Walkr", "      ..w.......\n      ..........\n"));
    // Has a fault of its own, because a room in order would be silent and could not prove that it
    // was walked.
    Write("Rooms/World 1/Pocket", room("Enemies/Walker",
                                       "      .###......\n      .#w#......\n      .###......\n"
                                       "      ..........\n"));
    const std::vector<std::string> faults = CheckWorldRooms(Content(), TestScene());
    const auto misspelt = [](const std::string& fault) { return fault.find("'Enemies/Walkr'") != std::string::npos; };
    // Counts the messages that quote the missing enemy: the failure must be told, but not repeated
    // for every step of the check that meets it.
    EXPECT_EQ(std::ranges::count_if(faults, misspelt), 1) << ::testing::PrintToString(faults);
    EXPECT_THAT(faults, Contains(HasSubstr("Rooms/World 1/Pocket: Cluster 1")));
}

}  // namespace
}  // namespace rotfang
