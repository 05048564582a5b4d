/*
 * Writes the smallest content a room can be built from and starts the physics that doors and
 * obstacle queries need. `WriteRoomPieces` is a free function taking a writer, so fixtures that do
 * not derive from `RoomTest` can use it too.
 */
#include "tests/missions/rooms/room_fixture.hpp"

#include "combat/units/layers.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/scene.hpp"

namespace rotfang::test {

void RoomTest::SetUp() {
    ContentTest::SetUp();
    // Comes after the base `SetUp`, which prepares the application it is added to.
    App().AddSystem<Physics>();
}

void RoomTest::WritePack(const std::string& extra) {
    WriteRoomPieces([this](const std::string& path, const std::string& text) { Write(path, text); }, extra);
    Write("Enemies/Walker", "components: {CapsuleCollider: {center: [0, 1, 0], radius: 0.4, height: 2}}\n");
}

void WriteRoomPieces(const std::function<void(const std::string&, const std::string&)>& write,
                     const std::string& extra) {
    write("Pieces/Floor", "components: {BoxCollider: {size: [1, 1, 0.1]}}\n");
    write("Pieces/Wall", "{}\n");
    write("Pieces/Doorway", R"(
children:
  Gap:
    position: [-2.5, 1.5, 0.25]
    components:
      BoxCollider: {size: [2.6, 3, 2.5], isTrigger: true}
      Door: {}
)");
    // The empty `Star` and `Exit` children are markers by which tests tell which doorway was
    // built.
    write("Pieces/StarDoorway", "base: Pieces/Doorway\nchildren: {Star: {}}\n");
    write("Pieces/ExitDoorway", "base: Pieces/Doorway\nchildren: {Exit: {}}\n");
    write("Pieces/Lamp", "{}\n");
    // As wide and deep as one map cell of 2.5, so crates in neighbouring cells leave no gap.
    write("Props/Crate", "layer: 12\ncomponents: {BoxCollider: {center: [0, 1, 0], size: [2.5, 2, 2.5]}}\n");
    write("WorldAssetPacks/1", R"(
type: RoomAssetPack
wall: Pieces/Wall
doorWays: [Pieces/Doorway]
exitDoorway: Pieces/ExitDoorway
starDoorway: Pieces/StarDoorway
floor: Pieces/Floor
addOns: [Pieces/Lamp]
)" + extra);
    write("WorldAssetPacks/2", "base: WorldAssetPacks/1\ngenerateDownWalls: true\n");
}

Collider& RoomTest::PlayerBody() {
    SceneObject& player = TestScene().CreateObject("Player");
    player.SetLayer(Layers::Player);
    return player.AddComponent<CapsuleCollider>();
}

}  // namespace rotfang::test
