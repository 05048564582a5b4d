/*
 * Assembles a room object from an asset pack's templates. GenerateRoom gives the new object its
 * size and data first, because the later steps read size and bounds back from it; floor, walls,
 * colliders, decoration and scenery follow. The visible walls are placed from the tile grid and
 * the blocking boxes from the bounds, so a change to ComponentSize or to the bounds formula must
 * keep the two in line. A navigation scan is requested last.
 */
#include "missions/rooms/room_generator.hpp"

#include "combat/units/layers.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/scene.hpp"
#include "missions/rooms/door.hpp"
#include "missions/rooms/room_asset_pack.hpp"
#include "missions/rooms/room_instance.hpp"
#include "missions/rooms/room_pathfinder.hpp"

#include <fmt/format.h>

#include <cmath>

namespace rotfang {

namespace {

constexpr float WallHeight = 10;
constexpr float WallThickness = 5;

// A wall piece's offset from the room's origin and its turn about the vertical, in degrees.
struct WallTile {
    Vec3 position;
    float yaw;
};

// Each side has its own starting offset because its pieces are turned differently about their
// origins. For size {3, 4}, Down origins run x = 0, 5, 10 at z = 0, while the Up ones, turned half
// around, run x = -5, 0, 5 at z = 20. Left runs z = 0 to 15 at x = -5, and Right z = 5 to 20 at x
// = 10. These match the box from GetRoomBoundsBySize with no offset.
WallTile TileOf(DirectionType direction, int index, Vec2i size) {
    const float step = RoomGenerator::ComponentSize;
    const auto j = static_cast<float>(index);
    switch (direction) {
        case DirectionType::Up:
            return {{(j - 1) * step, 0, static_cast<float>(size.y) * step}, 180};
        case DirectionType::Down:
            return {{j * step, 0, 0}, 0};
        case DirectionType::Left:
            return {{-step, 0, j * step}, 90};
        case DirectionType::Right:
            return {{static_cast<float>(size.x - 1) * step, 0, (j + 1) * step}, -90};
    }
    return {};
}

void BuildWall(RoomInstance& room, const RoomAssetPack& pack, const RoomData& roomData, DirectionType direction) {
    const Vec2i size = room.Size();
    const bool across = direction == DirectionType::Up || direction == DirectionType::Down;
    const int count = across ? size.x : size.y;
    // Integer division: width 3 puts the doorway at index 1, width 4 at index 2, the second of the
    // two middle tiles.
    const int doorIndex = size.x / 2;
    AssetLibrary& assets = ContentSystem::Current().Assets();
    SceneObject& roomObject = room.GetSceneObject();
    const Vec3 origin = roomObject.GetTransform().Position();

    for (int j = 0; j < count; ++j) {
        const WallTile tile = TileOf(direction, j, size);
        const bool isDoor = across && j == doorIndex;
        RoomData::DoorType doorType = RoomData::DoorType::Regular;
        // Only the Up doorway takes its type from the room's data; the Down one stays Regular.
        if (isDoor && direction == DirectionType::Up) {
            doorType = roomData.upDoorType;
        }
        Template& piece = isDoor ? pack.DoorwayFor(doorType) : pack.GetWallTemplateForDirection(direction);
        SceneObject& made = piece.Instantiate(
            assets, {.parent = &roomObject, .position = origin + tile.position, .rotation = Euler(0, tile.yaw, 0)});
        if (!isDoor) {
            continue;
        }
        // The slot is filled even if the piece holds no Door; only setting the direction is
        // skipped then.
        room.Doors()[direction == DirectionType::Up ? 0 : 1] = made;
        if (Door* door = made.GetComponentInChildren<Door>(true)) {
            door->SetDirection(direction);
        }
        Log::Info("door {} {} {}", EnumName(direction), EnumName(doorType), piece.Name());
    }
}

// Each box starts at the edge of the bounds and grows outward, so it takes no floor: with a depth
// of 20 the Up box is centred 12.5 from the middle and spans 10 to 15. Boxes are twice as long as
// their side so that they overlap past the corners and leave no gap. They run across the doorways
// too.
void GenerateColliders(RoomInstance& room) {
    const Bounds& bounds = room.GetBounds();
    const Vec3 size = bounds.Size();
    SceneObject& colliders = room.GetSceneObject().GetScene()->CreateObject("Wall colliders");
    colliders.SetParent(&room.GetSceneObject(), false);
    colliders.SetLayer(Layers::Obstacles);
    colliders.GetTransform().SetLocalPosition(bounds.center);

    const struct {
        Vec3 center;
        Vec3 size;
    } sides[] = {
        {{0, 0, size.z * 0.5f + WallThickness * 0.5f}, {2 * size.x, WallHeight, WallThickness}},
        {{0, 0, -size.z * 0.5f - WallThickness * 0.5f}, {2 * size.x, WallHeight, WallThickness}},
        {{-size.x * 0.5f - WallThickness * 0.5f, 0, 0}, {WallThickness, WallHeight, 2 * size.z}},
        {{size.x * 0.5f + WallThickness * 0.5f, 0, 0}, {WallThickness, WallHeight, 2 * size.z}},
    };
    for (const auto& side : sides) {
        auto& box = colliders.AddComponent<BoxCollider>();
        box.SetCenter(side.center);
        box.SetSize(side.size);
    }
}

}  // namespace

// The extra half tile taken from the centre's x makes the box start one tile left of the origin,
// where the wall tiles start. For size {3, 4} and no offset the centre is {2.5, 0, 10} and the
// extents {7.5, 5, 10}, so x runs from -5 to 10 and z from 0 to 20.
Bounds RoomGenerator::GetRoomBoundsBySize(Vec2i size, Vec2 boundsOffset) {
    const auto width = static_cast<float>(size.x);
    const auto depth = static_cast<float>(size.y);
    const Vec3 center{(width - 1) * ComponentSize * 0.5f - ComponentSize * 0.5f + boundsOffset.x, 0,
                      boundsOffset.y + depth * ComponentSize * 0.5f};
    const Vec3 extents{width * ComponentSize * 0.5f, 5, depth * ComponentSize * 0.5f};
    return {center, extents};
}

RoomInstance& RoomGenerator::GenerateRoom(const RoomAssetPack& pack, const RoomData& roomData, Vec2i roomSize,
                                          int currentDifficulty) {
    Scene& scene = *Scenes().ActiveScene();
    SceneObject& roomObject = scene.CreateObject("Generated Room");
    auto& room = roomObject.AddComponent<RoomInstance>();
    room.SetSize(roomSize);
    room.SetData(roomData);
    AssetLibrary& assets = ContentSystem::Current().Assets();
    const Bounds& bounds = room.GetBounds();

    SceneObject& floor = pack.Floor().Instantiate(assets, {.parent = &roomObject, .position = bounds.center});
    // The room's depth goes into the floor's local Y, so the template must be a flat piece lying
    // in its own X-Y plane.
    floor.GetTransform().SetLocalScale({bounds.Size().x, bounds.Size().z, 1});
    if (Material* material = pack.GetFloorMaterialByDifficulty(currentDifficulty)) {
        if (auto* renderer = floor.GetComponentInChildren<MeshRenderer>()) {
            renderer->SetSharedMaterial(AssetRef<Material>(material->Name(), material));
        }
    }

    for (DirectionType direction :
         {DirectionType::Up, DirectionType::Down, DirectionType::Left, DirectionType::Right}) {
        // Leaving out the Down row leaves out its doorway as well, so door slot 1 is not filled
        // here; GenerateColliders still closes that side.
        if (direction == DirectionType::Down && !pack.GenerateDownWalls()) {
            continue;
        }
        BuildWall(room, pack, roomData, direction);
    }
    GenerateColliders(room);

    const auto& addOns = pack.AddOns();
    // Difficulty counts from 1 and the list from 0: with three add-ons, difficulty 3 takes index
    // 2, while 0 or 4 adds nothing.
    if (currentDifficulty >= 1 && static_cast<int>(addOns.size()) >= currentDifficulty) {
        addOns[currentDifficulty - 1]->Instantiate(
            assets, {.parent = &roomObject, .position = roomObject.GetTransform().Position() + bounds.center});
    }
    const auto& surroundings = pack.Surroundings();
    if (!surroundings.empty()) {
        // Scenery only: chosen by a copy of the shared generator, so that dressing a room leaves every
        // later draw of the run, and so the run itself, as it was.
        Random choice = SharedRandom();
        Template& outside = *surroundings[choice.Range(0, static_cast<int>(surroundings.size()))];
        SceneObject& made = outside.Instantiate(
            assets, {.parent = &roomObject, .position = roomObject.GetTransform().Position() + bounds.center});
        made.SetName(std::string(SurroundingsName));
    }
    // This only starts a scan that runs at the next physics step, so the grid does not fit the
    // room yet when it is returned.
    if (RoomPathfinder* pathfinder = RoomPathfinder::Instance()) {
        pathfinder->ScanRoomInstance(room);
    }
    return room;
}

}  // namespace rotfang
