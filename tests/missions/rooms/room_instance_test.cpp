/*
 * Checks rooms built by `RoomGenerator` without a mission: their bounds, doorways, closing
 * colliders and scenery, and then what `RoomInstance` does with its doors and free ground. Most
 * tests write the pack, generate a room from it and look at the result directly. Tests that move
 * objects call `Physics::SyncTransforms` before they query. `Doors()[0]` is the way on and
 * `Doors()[1]` the way in, which exists when the pack generates down walls, as world 2's does.
 */
#include "missions/rooms/room_instance.hpp"

#include "combat/units/layers.hpp"
#include "engine/core/random.hpp"
#include "engine/physics/physics.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/lifecycle.hpp"
#include "engine/scene/scene.hpp"
#include "missions/rooms/door.hpp"
#include "missions/rooms/room_check.hpp"
#include "missions/rooms/room_generator.hpp"
#include "tests/missions/rooms/room_fixture.hpp"

#include <gmock/gmock.h>

#include <fmt/format.h>

#include <set>

namespace rotfang {
namespace {

using test::RoomTest;

TEST(RoomBoundsTest, BoundsFollowTheSizeInTilesAndTheOffset) {
    struct Case {
        Vec2i size;
        Vec2 offset;
        Vec3 center, size3;
    };
    // A tile is 5 units and the layout starts at x = -5, z = 0. For 5 by 7 tiles with offset (1,
    // 2) the middle is x = -5 + 12.5 + 1 = 8.5 and z = 17.5 + 2 = 19.5. A single tile runs from -5
    // to 0, hence the middle at -2.5.
    for (const Case& c :
         {Case{{4, 6}, {0, 0}, {5, 0, 15}, {20, 10, 30}}, Case{{5, 7}, {1, 2}, {8.5f, 0, 19.5f}, {25, 10, 35}},
          Case{{1, 1}, {0, 0}, {-2.5f, 0, 2.5f}, {5, 10, 5}}}) {
        SCOPED_TRACE(fmt::format("{}x{}", c.size.x, c.size.y));
        const Bounds bounds = RoomGenerator::GetRoomBoundsBySize(c.size, c.offset);
        EXPECT_EQ(bounds.center, c.center);
        EXPECT_EQ(bounds.Size(), c.size3);
    }
}

TEST_F(RoomTest, AGeneratedShellHasItsDoorwaysOnTheMiddleTileAndIsClosedAllRound) {
    WritePack();
    struct Case {
        int width;
        bool downWalls;
    };
    // Both widths have tile 2 as their middle one, since 5 / 2 rounds down to 2, so the same door
    // position holds for an odd and an even room.
    for (const Case& c : {Case{5, false}, Case{4, true}}) {
        SCOPED_TRACE(fmt::format("width {}, down walls {}", c.width, c.downWalls));
        RoomInstance& room = RoomGenerator::GenerateRoom(
            Pack(c.downWalls ? 2 : 1), {RoomType::Regular, RoomData::DoorType::StarRoom}, {c.width, 6}, 1);
        ASSERT_TRUE(room.Doors()[0]);
        // Tile 2 of the Up wall stands at x = 5, turned to face into the room.
        EXPECT_EQ(room.Doors()[0]->GetTransform().Position(), (Vec3{5, 0, 30}));
        EXPECT_NE(room.Doors()[0]->Find("Star"), nullptr);
        EXPECT_EQ(static_cast<bool>(room.Doors()[1]), c.downWalls);
        if (c.downWalls) {
            EXPECT_EQ(room.Doors()[1]->GetTransform().Position(), (Vec3{10, 0, 0}));
        }
        // One box for each side. The pack's wall piece is empty, so these colliders alone close
        // the room.
        EXPECT_EQ(room.GetSceneObject().Find("Wall colliders")->GetComponents<BoxCollider>().size(), 4u);
        // Nothing in the room leaves it: the colliders close all four sides.
        const Bounds& bounds = room.GetBounds();
        // Probes one unit beyond the middle of each side, on the obstacle layer.
        for (Vec3 outside :
             {bounds.center + Vec3{0, 0, bounds.extents.z + 1}, bounds.center - Vec3{0, 0, bounds.extents.z + 1},
              bounds.center + Vec3{bounds.extents.x + 1, 0, 0}, bounds.center - Vec3{bounds.extents.x + 1, 0, 0}}) {
            EXPECT_TRUE(Physics::CheckSphere(outside, 0.1f, LayerBit(12)));
        }
        // The middle must be free, or the probes above would also pass for a room that is one
        // solid block.
        EXPECT_FALSE(Physics::CheckSphere(bounds.center, 0.1f, LayerBit(12)));
        EXPECT_NE(room.GetSceneObject().Find("Lamp"), nullptr);
        DestroyImmediate(room.GetSceneObject());
    }
}

TEST_F(RoomTest, AGeneratedShellIsDressedPastItsWallsWithoutDrawingOnTheRunsRandomness) {
    WritePack();
    Write("Pieces/Street", "children: {Kerb: {}}\n");
    Write("Pieces/Park", "children: {Tree: {}}\n");
    Write("WorldAssetPacks/3", "base: WorldAssetPacks/1\nsurroundings: [Pieces/Street, Pieces/Park]\n");
    std::set<std::string> seen;
    for (int i = 0; i < 16; ++i) {
        // A copy of the generator's state, so that the dressed room can be built from the very
        // same point as the plain one.
        const Random before = SharedRandom();
        RoomInstance& plain = RoomGenerator::GenerateRoom(Pack(), {}, {5, 7}, 1);
        EXPECT_EQ(plain.GetSceneObject().Find("Surroundings"), nullptr);
        // The next number shows how far the generator has moved. A single extra draw while
        // dressing would make the later comparison fail.
        const std::uint32_t afterPlain = SharedRandom().NextUInt();
        DestroyImmediate(plain.GetSceneObject());

        SharedRandom() = before;
        RoomInstance& dressed = RoomGenerator::GenerateRoom(Pack(3), {}, {5, 7}, 1);
        EXPECT_EQ(SharedRandom().NextUInt(), afterPlain) << "dressing a room drew on the run's generator";
        SceneObject* outside = dressed.GetSceneObject().Find("Surroundings");
        ASSERT_NE(outside, nullptr);
        // Scenery is laid out around its own origin, which is placed at the middle of the room.
        EXPECT_EQ(outside->GetTransform().Position(), dressed.GetBounds().center);
        // The "?" stands for scenery with neither marker and would make the final comparison fail.
        seen.insert(outside->Find("Kerb") != nullptr ? "street" : outside->Find("Tree") != nullptr ? "park" : "?");
        DestroyImmediate(dressed.GetSceneObject());
    }
    EXPECT_EQ(seen, (std::set<std::string>{"park", "street"})) << "every room was dressed alike";
}

TEST_F(RoomTest, TheCheckFindsSceneryThatBlocksOrStandsOverTheRoom) {
    WritePack();
    // Around a room of 5 by 7 tiles: the room spans 25 by 35 about the layout's origin.
    Write("Pieces/Clean", R"(
children:
  Lawn: {position: [0, -0.05, 0], components: {MeshRenderer: {primitive: Box, size: [80, 0.02, 120]}}}
  Tree: {position: [-16, 2, 0], components: {MeshRenderer: {primitive: Box, size: [3, 4, 3]}}}
)");
    // The room ends at z = -17.5 and the car reaches from -19 to -17, so it stands half a unit
    // inside. The lawn above also covers the room, but its top is at -0.04, below the ground, and
    // is no fault.
    Write("Pieces/Leaning", R"(
children:
  Car: {position: [0, 1, -18], components: {MeshRenderer: {primitive: Box, size: [4, 2, 2]}}}
)");
    // Far outside the room, so its collider is the one thing that can be held against it.
    Write("Pieces/Blocking", R"(
children:
  Bollard: {position: [0, 0, -30], components: {BoxCollider: {size: [1, 1, 1]}}}
)");
    Write("WorldAssetPacks/3",
          "base: WorldAssetPacks/1\nsurroundings: [Pieces/Clean, Pieces/Leaning, Pieces/Blocking]\n");
    const std::vector<std::string> faults = FindSurroundingsFaults(Pack(3), {5, 7}, TestScene());
    EXPECT_THAT(faults, testing::ElementsAre(testing::HasSubstr("Pieces/Leaning: Car stands over the room"),
                                             testing::HasSubstr("Pieces/Blocking: Bollard has a collider")));
    // World 1's pack lists no surroundings, which is no fault.
    EXPECT_TRUE(FindSurroundingsFaults(Pack(1), {5, 7}, TestScene()).empty());
}

TEST_F(RoomTest, BindFitsTheUpDoorwayToTheMapEntry) {
    WritePack();
    struct Case {
        RoomData::DoorType door;
        const char* marker;
    };
    for (const Case& c : {Case{RoomData::DoorType::StarRoom, "Star"}, Case{RoomData::DoorType::Exit, "Exit"},
                          Case{RoomData::DoorType::Regular, nullptr}}) {
        SCOPED_TRACE(EnumName(c.door));
        RoomInstance& room = RoomGenerator::GenerateRoom(Pack(), {}, {5, 6}, 1);
        // Kept by value, because `Bind` may put another doorway in place of this one. The door is
        // fetched again afterwards for the same reason.
        const Vec3 where = room.Doors()[0]->GetTransform().Position();
        room.Bind({RoomType::Regular, c.door}, Pack(), false);
        SceneObject& door = *room.Doors()[0];
        EXPECT_EQ(door.GetTransform().Position(), where);
        // A regular door has no marker, which becomes an empty string here, so neither child may
        // be found.
        EXPECT_EQ(door.Find("Star") != nullptr, std::string_view(c.marker ? c.marker : "") == "Star");
        EXPECT_EQ(door.Find("Exit") != nullptr, std::string_view(c.marker ? c.marker : "") == "Exit");
        EXPECT_EQ(door.GetComponentInChildren<Door>()->Direction(), DirectionType::Up);
        EXPECT_EQ(room.Data().upDoorType, c.door);
        DestroyImmediate(room.GetSceneObject());
    }
    RoomInstance& room = RoomGenerator::GenerateRoom(Pack(), {}, {5, 6}, 1);
    // 3 is none of the door types used above, and `Bind` must refuse it instead of choosing some
    // doorway.
    EXPECT_THROW(room.Bind({RoomType::Regular, static_cast<RoomData::DoorType>(3)}, Pack(), false), std::out_of_range);
}

TEST_F(RoomTest, ADoorReportsOncePerOpeningAndTheWayInNever) {
    WritePack();
    RoomInstance& room = RoomGenerator::GenerateRoom(Pack(2), {}, {5, 6}, 1);
    Door& up = *room.Doors()[0]->GetComponentInChildren<Door>();
    Door& down = *room.Doors()[1]->GetComponentInChildren<Door>();
    Collider& player = PlayerBody();
    SceneObject& stranger = TestScene().CreateObject("Walker");
    Collider& walker = stranger.AddComponent<CapsuleCollider>();
    int entered = 0;
    // Called again before the second opening, because a listener is dropped once the event has
    // been raised. Had the first one stayed, the last count would be 3 and not 2.
    auto listen = [&] { room.PlayerEnteredDoor.Add([&] { ++entered; }); };

    listen();
    up.OnTriggerEnter(player);
    EXPECT_EQ(entered, 0) << "a closed door does not report";

    room.OpenDoors();
    // With the doors open two things must still be ignored: a body that is not on the player's
    // layer, and the player in the door they came in by.
    up.OnTriggerEnter(walker);
    down.OnTriggerEnter(player);
    EXPECT_EQ(entered, 0);
    up.OnTriggerEnter(player);
    // Entering again during the same opening adds nothing.
    up.OnTriggerEnter(player);
    EXPECT_EQ(entered, 1);

    listen();
    room.OpenDoors();
    up.OnTriggerEnter(player);
    EXPECT_EQ(entered, 2);
}

TEST_F(RoomTest, APlayerWaitingInTheDoorwayWhenItOpensHasEnteredIt) {
    WritePack();
    for (const bool inDoorway : {true, false}) {
        SCOPED_TRACE(inDoorway ? "in the doorway" : "in the room");
        RoomInstance& room = RoomGenerator::GenerateRoom(Pack(2), {}, {5, 6}, 1);
        const Door& up = *room.Doors()[0]->GetComponentInChildren<Door>();
        Collider& player = PlayerBody();
        const Vec3 doorway = up.GetSceneObject().GetComponent<Collider>()->GetBounds().center;
        // Either in the middle of the door's trigger or 10 units back into the room.
        player.GetSceneObject().GetTransform().SetPosition(inDoorway ? doorway : doorway - Vec3{0, 0, 10});
        Physics::SyncTransforms();
        int entered = 0;

        room.OpenDoors();
        // Added after the doors open, so the report must come in one of the next frames and not
        // from within `OpenDoors`, where it would find nobody listening.
        room.PlayerEnteredDoor.Add([&] { ++entered; });
        Frames(2);
        EXPECT_EQ(entered, inDoorway ? 1 : 0);

        DestroyImmediate(room.GetSceneObject());
        // The player goes as well as the room, or the next pass would have two of them, one still
        // standing in the doorway.
        DestroyImmediate(player.GetSceneObject());
    }
}

TEST_F(RoomTest, AFreePositionStaysInTheRoomAndClearOfObstacles) {
    WritePack();
    RoomInstance& room = RoomGenerator::GenerateRoom(Pack(), {}, {2, 2}, 1);
    Physics::SyncTransforms();
    const Bounds& bounds = room.GetBounds();
    for (int i = 0; i < 20; ++i) {
        // The spot is drawn at random, hence the repeats. The radius is the same as in the overlap
        // check below, so the whole sphere has to be clear and not just its middle.
        const Vec3 point = room.FindValidPosition(0.5f);
        EXPECT_TRUE(bounds.Contains(point)) << point.x << ", " << point.z;
        EXPECT_FALSE(Physics::CheckSphere(point, 0.5f, LayerBit(12)));
    }
    // A room filled by one obstacle has no free spot: the answer is the world origin.
    SceneObject& block = TestScene().CreateObject("Block");
    block.SetLayer(12);
    block.GetTransform().SetPosition(bounds.center);
    block.AddComponent<BoxCollider>().SetSize(bounds.Size());
    // Without this the query could still miss the block that was just added.
    Physics::SyncTransforms();
    EXPECT_EQ(room.FindValidPosition(0.5f), Vec3{0});
}

}  // namespace
}  // namespace rotfang
