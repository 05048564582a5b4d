/*
 * Builds authored rooms in a scene and reports, as text, what would keep them from being played.
 * CheckWorldRooms drives the rest: for each world it gathers the enemies of all rooms, then builds
 * each room, walks it from the entrance with a pathfinder, and destroys it before the next. Room
 * sizes met on the way are collected and used afterwards to test the pack's surroundings. Faults
 * are gathered rather than thrown, and a content error in one room ends only that room's check.
 */
#include "missions/rooms/room_check.hpp"

#include "engine/content/content_error.hpp"
#include "engine/navigation/grid_pathfinder.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/lifecycle.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/template.hpp"
#include "missions/objectives/loot_room_controller.hpp"
#include "missions/rooms/manhole_spawn.hpp"
#include "missions/rooms/preset_room_controller.hpp"
#include "missions/rooms/room_asset_pack.hpp"
#include "missions/rooms/room_enemy_cluster_definition.hpp"
#include "missions/rooms/room_generator.hpp"
#include "missions/rooms/room_instance.hpp"
#include "missions/rooms/room_map.hpp"
#include "missions/rooms/room_pathfinder.hpp"

#include <fmt/format.h>

#include <algorithm>

#include <glm/geometric.hpp>

namespace rotfang {

namespace {

/// How far the player comes in from the lower edge, as the mission places it.
constexpr float EntranceDepth = 3;
/// The way on is reached once the walk ends this close to the doorway's middle, inside the wall.
constexpr float DoorReach = 2.5f;
// Measured along the doorway's own Z axis, so the target lies on the room's side of the wall
// whichever way the doorway faces.
constexpr float DoorInset = 1.5f;
/// The least reach of a cluster, for clusters drawn with a tiny radius.
constexpr float ClusterReach = 1.5f;
// Worlds are probed by number up to this bound, and numbers without rooms are skipped, so gaps
// between worlds do no harm.
constexpr int HighestWorld = 99;

/// The box in the world round what a renderer draws.
Bounds WorldBoxOf(MeshRenderer& renderer) {
    const Bounds local = renderer.Mesh().data.GetBounds();
    const Mat4 model = renderer.GetTransform().LocalToWorld();
    // The box starts as a point at the mesh's transformed centre, which lies within the final box
    // anyway. Starting from the world's origin would stretch the box to there.
    Bounds world{Vec3(model * Vec4(local.center, 1)), Vec3{0}};
    for (int corner = 0; corner < 8; ++corner) {
        // The three low bits of the counter choose the sides: corner 5 is binary 101, giving +x,
        // -y, +z. All eight are needed because a rotated mesh can have any corner as its furthest.
        const Vec3 sign{corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, corner & 4 ? 1.0f : -1.0f};
        world.Encapsulate(Vec3(model * Vec4(local.center + local.extents * sign, 1)));
    }
    return world;
}

// Height is ignored, so a target placed above the floor still counts as reached by a path that
// ends beneath it.
float FlatDistance(Vec3 a, Vec3 b) {
    return glm::distance(Vec2{a.x, a.z}, Vec2{b.x, b.z});
}

// Compares roots by address with a list taken earlier; the old pointers are only compared, never
// dereferenced.
void RemoveRootsAddedSince(Scene& scene, const std::vector<const SceneObject*>& before) {
    std::vector<SceneObject*> added;
    for (const auto& root : scene.Roots()) {
        if (std::ranges::find(before, root.get()) == before.end() && !root->IsDestroyed()) {
            added.push_back(root.get());
        }
    }
    // Destruction waits until the walk over the scene's roots is done, since removing a root
    // during that loop would change the list being walked.
    for (SceneObject* root : added) {
        DestroyImmediate(*root);
    }
}

}  // namespace

// Scans the room once into a grid and runs all walks on it, from the same entrance. An empty
// result means that no fault was found.
std::vector<std::string> FindUnreachableParts(RoomInstance& room) {
    std::vector<std::string> faults;
    GridPathfinder pathfinder;
    ScanRoomGrid(pathfinder.Graph(), room, RoomPathfinder::DefaultNodeSize, RoomPathfinder::DefaultClearance);

    const Bounds& bounds = room.GetBounds();
    const Vec3 origin = room.GetTransform().Position();
    // The entrance lies in the middle of the lower edge, moved inward: a room 20 deep and centred
    // on its origin gives z = -(10 - 3) = -7.
    const Vec3 entrance = origin + bounds.center - Vec3{0, 0, bounds.Size().z * 0.5f - EntranceDepth};
    auto reaches = [&](Vec3 target, float reach) {
        const GridPath path = pathfinder.FindPath(entrance, target);
        // The end of the path is measured as well as its success, so a walk that stops short of
        // the target beyond the allowed reach is a fault.
        return path.found && !path.points.empty() && FlatDistance(path.points.back(), target) <= reach;
    };

    // Only slot 0 is tested as the way on. The list must be checked for being empty before the
    // slot is read.
    if (room.Doors().empty() || !room.Doors()[0]) {
        faults.emplace_back("it has no way on (door slot 0 is empty)");
    } else {
        // A doorway tile spans x from -5 to 0 of its own frame, with the room on its +Z side; the walk ends
        // just inside its middle.
        const Vec3 target =
            room.Doors()[0]->GetTransform().TransformPoint({-RoomGenerator::ComponentSize * 0.5f, 0, DoorInset});
        if (!reaches(target, DoorReach)) {
            faults.push_back(
                fmt::format("the way on at ({:.1f}, {:.1f}) can't be reached from the entrance", target.x, target.z));
        }
    }
    for (RoomEnemyClusterDefinition* cluster :
         room.GetSceneObject().GetComponentsInChildren<RoomEnemyClusterDefinition>()) {
        const Vec3 center = cluster->GetTransform().Position();
        // Arriving anywhere within the cluster's radius is enough, as its enemies scatter over it:
        // radius 3 allows 3, while radius 0.5 is raised to 1.5.
        if (!reaches(center, std::max(cluster->GenerationRadius(), ClusterReach))) {
            faults.push_back(fmt::format("{} at ({:.1f}, {:.1f}) can't be reached from the entrance",
                                         cluster->GetSceneObject().Name(), center.x, center.z));
        }
    }
    // A content-only room keeps its own kinds below the shell it was put into.
    bool isBossRoom = false;
    for (const RoomInstance* part : room.GetSceneObject().GetComponentsInChildren<RoomInstance>(true)) {
        isBossRoom = isBossRoom || std::ranges::find(part->Types(), RoomType::Boss) != part->Types().end();
    }
    const auto clusters = room.GetSceneObject().GetComponentsInChildren<RoomEnemyClusterDefinition>();
    // The least amount is what counts, because ScaledAmount may clamp down to it: with a minimum
    // of 0 the difficulty could leave the room without its boss. The empty test comes first so
    // that front() has an element here and in the branch below.
    if (isBossRoom && (clusters.empty() || clusters.front()->MinAmount() < 1)) {
        faults.emplace_back("a boss room brings no boss: its first cluster must spawn at least one enemy");
    } else if (isBossRoom && clusters.front()->MaxAmount() > 1) {
        // The room takes the first enemy it registers for its boss: a crowd first would crown one of the crowd.
        faults.emplace_back("a boss room's first cluster must spawn its boss alone (max: 1), before any other");
    }
    return faults;
}

std::vector<std::string> FindSewerFaults(RoomInstance& room, std::span<Template* const> worldEnemies) {
    bool isSewer = false;
    // The kinds are collected from the whole hierarchy, because a content-only sewer room sits
    // below a shell that needn't list Sewer itself.
    for (const RoomInstance* part : room.GetSceneObject().GetComponentsInChildren<RoomInstance>(true)) {
        isSewer = isSewer || std::ranges::find(part->Types(), RoomType::Sewer) != part->Types().end();
    }
    if (!isSewer) {
        return {};
    }
    std::vector<std::string> faults;
    const auto manholes = room.GetSceneObject().GetComponentsInChildren<ManholeSpawn>();
    // Missing manholes and missing enemies are reported side by side, so an author sees both
    // faults in one run.
    if (manholes.empty()) {
        faults.emplace_back(fmt::format("a sewer room that can't be won: {}", LootRoomController::NoManholesFault));
    }
    // Uses the loot room's own filter on the world's enemies, so the check agrees with the rule
    // that names who may climb out.
    if (LootRoomController::EligibleWaveEnemies(worldEnemies).empty()) {
        faults.emplace_back(fmt::format("a sewer room that can't be won: {}", LootRoomController::NoEnemiesFault));
    }
    GridPathfinder pathfinder;
    ScanRoomGrid(pathfinder.Graph(), room, RoomPathfinder::DefaultNodeSize, RoomPathfinder::DefaultClearance);
    const Bounds& bounds = room.GetBounds();
    const Vec3 entrance =
        room.GetTransform().Position() + bounds.center - Vec3{0, 0, bounds.Size().z * 0.5f - EntranceDepth};
    for (const ManholeSpawn* manhole : manholes) {
        const Vec3 at = manhole->GetTransform().Position();
        const GridPath path = pathfinder.FindPath(entrance, at);
        // Stands to the manhole as the cluster check does to a cluster, but with a fixed reach of
        // 1.5, as a manhole is a single spot.
        if (!path.found || path.points.empty() || FlatDistance(path.points.back(), at) > ClusterReach) {
            faults.push_back(fmt::format("the manhole {} at ({:.1f}, {:.1f}) can't be reached from the entrance",
                                         manhole->GetSceneObject().Name(), at.x, at.z));
        }
    }
    return faults;
}

// Each layout is instantiated, tested and destroyed in turn, so the layouts never stand in the
// scene together.
std::vector<std::string> FindSurroundingsFaults(const RoomAssetPack& pack, Vec2i size, Scene& scene) {
    std::vector<std::string> faults;
    const Bounds room = RoomGenerator::GetRoomBoundsBySize(size, Vec2{0});
    for (const AssetRef<Template>& layout : pack.Surroundings()) {
        // Placed at the centre of the room's bounds, the frame that the overlap test below
        // compares against.
        SceneObject& made =
            layout->Instantiate(ContentSystem::Current().Assets(), {.scene = &scene, .position = room.center});
        for (const Collider* collider : made.GetComponentsInChildren<Collider>(true)) {
            faults.push_back(fmt::format("{}: {} has a collider, and scenery past the walls must block nothing",
                                         layout->Name(), collider->GetSceneObject().Name()));
        }
        for (MeshRenderer* renderer : made.GetComponentsInChildren<MeshRenderer>(true)) {
            const Bounds part = WorldBoxOf(*renderer);
            // Two boxes overlap on the ground only if they do so on both X and Z. The comparisons
            // are strict, so a part that starts exactly at the wall line, such as at x = 10 for a
            // room ending at x = 10, is allowed.
            const bool overRoom = part.Min().x < room.Max().x && part.Max().x > room.Min().x &&
                                  part.Min().z < room.Max().z && part.Max().z > room.Min().z;
            // A part whose top is at or below height 0, such as a ground plane running under the
            // room, may lie beneath it.
            if (overRoom && part.Max().y > 0) {
                faults.push_back(fmt::format("{}: {} stands over the room, from ({:.1f}, {:.1f}) to ({:.1f}, {:.1f})",
                                             layout->Name(), renderer->GetSceneObject().Name(), part.Min().x,
                                             part.Min().z, part.Max().x, part.Max().z));
            }
        }
        DestroyImmediate(made);
    }
    return faults;
}

// Returns the outermost room, so destroying its scene object also removes the content placed below
// it.
RoomInstance& BuildAuthoredRoom(Template& room, const RoomAssetPack& pack, Scene& scene) {
    SceneObject& copy = room.Instantiate(ContentSystem::Current().Assets(), {.scene = &scene, .position = Vec3{0}});
    RoomInstance& built = *copy.GetComponent<RoomInstance>();
    if (!built.GenerateGenericRoom()) {
        return built;
    }
    // The shell uses the template's own tier, as no mission's current tier is at hand here.
    RoomInstance& shell = RoomGenerator::GenerateRoom(pack, RoomData{}, built.Size(), built.Difficulty());
    shell.GetSceneObject().SetName(copy.Name());
    copy.SetParent(&shell.CenterContainer(), false);
    copy.GetTransform().SetLocalPosition(Vec3{0});
    return shell;
}

int WorldOfRoomPath(const std::string& path) {
    for (int world = 1; world <= HighestWorld; ++world) {
        // The closing slash keeps numbers with a shared start apart: without it "Rooms/World
        // 12/Hall" would already match world 1.
        if (path.starts_with(PresetRoomController::WorldRoomsFolder(world) + "/")) {
            return world;
        }
    }
    return 1;
}

std::vector<std::string> CheckWorldRooms(ContentSystem& content, Scene& scene) {
    std::vector<std::string> faults;
    for (int world = 1; world <= HighestWorld; ++world) {
        const std::string folder = PresetRoomController::WorldRoomsFolder(world);
        const std::vector<std::string> paths = content.Assets().PathsIn(folder);
        if (paths.empty()) {
            continue;
        }
        const RoomAssetPack* pack = RoomAssetPack::LoadWorldAssetPack(world);
        // A world without a pack gets this one fault and its rooms are not built, since building
        // them takes a pack.
        if (pack == nullptr) {
            faults.push_back(fmt::format("{}: the world has rooms but no {}/{}", folder, RoomAssetPack::Folder, world));
            continue;
        }
        std::vector<Vec2i> sizes;
        std::vector<Template*> worldEnemies;
        // A first pass over all rooms is needed because the sewer check asks about the enemies of
        // the whole world, including those in rooms that come later in the list.
        for (const std::string& path : paths) {
            // A room that fails to load brings no enemies; its fault is told where the room is walked below.
            try {
                auto* room = dynamic_cast<Template*>(&content.Assets().LoadObject(path));
                // The folder may hold assets that are not templates, or templates without a room
                // at the root; both are passed over without a fault.
                if (room == nullptr || RoomOf(*room) == nullptr) {
                    continue;
                }
                for (Template* enemy : RoomClusterEnemies(room->Prototype(content.Assets()))) {
                    if (std::ranges::find(worldEnemies, enemy) == worldEnemies.end()) {
                        worldEnemies.push_back(enemy);
                    }
                }
            } catch (const ContentError&) {
                continue;
            }
        }
        for (const std::string& path : paths) {
            // The list of roots is taken before the room is built and outside the try block, so
            // the handler can tell what this room added.
            std::vector<const SceneObject*> before;
            for (const auto& root : scene.Roots()) {
                before.push_back(root.get());
            }
            try {
                auto* room = dynamic_cast<Template*>(&content.Assets().LoadObject(path));
                if (room == nullptr || RoomOf(*room) == nullptr) {
                    continue;
                }
                RoomInstance* built = &BuildAuthoredRoom(*room, *pack, scene);
                // Surroundings depend on the room's size and not on its content, so each distinct
                // size is noted once and tested once after the loop.
                if (std::ranges::find(sizes, built->Size()) == sizes.end()) {
                    sizes.push_back(built->Size());
                }
                // Problems are read from the maps of the built room, so maps in the shell and in
                // the content below it are both covered.
                for (const RoomMap* map : built->GetSceneObject().GetComponentsInChildren<RoomMap>()) {
                    for (const std::string& problem : map->Problems()) {
                        faults.push_back(fmt::format("{}: {}", path, problem));
                    }
                }
                for (const std::string& fault : FindUnreachableParts(*built)) {
                    faults.push_back(fmt::format("{}: {}", path, fault));
                }
                for (const std::string& fault : FindSewerFaults(*built, worldEnemies)) {
                    faults.push_back(fmt::format("{}: {}", path, fault));
                }
                // The next room is built at the same origin, so this one must be gone first or its
                // obstacles would block the next walk.
                DestroyImmediate(built->GetSceneObject());
            } catch (const ContentError& error) {
                faults.emplace_back(error.what());
                // What the failed room had built would stand in the way of every room walked after it.
                RemoveRootsAddedSince(scene, before);
            }
        }
        for (const Vec2i size : sizes) {
            for (const std::string& fault : FindSurroundingsFaults(*pack, size, scene)) {
                faults.push_back(fmt::format("{}/{}: {}", RoomAssetPack::Folder, world, fault));
            }
        }
    }
    return faults;
}

}  // namespace rotfang
