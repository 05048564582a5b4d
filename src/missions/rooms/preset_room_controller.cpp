/*
 * Loads the mission world's room templates on first use, narrows them to the current difficulty
 * tier and builds a scene room for each request. SpawnRoom first makes sure the templates are
 * loaded, then hands the request to the regular, boss or special path; a chosen template is copied
 * and passed through FinalizeRoom, which may wrap it in a shell. The tier's archetype and shuffled
 * regular list are shared state, rebuilt when the mission map raises its difficulty. Without a
 * mission, world, boss and tier all count as 1.
 */
#include "missions/rooms/preset_room_controller.hpp"

#include "engine/core/random.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/template.hpp"
#include "missions/map/mission_map_provider.hpp"
#include "missions/mission_controller.hpp"
#include "missions/rooms/room_generator.hpp"
#include "missions/rooms/room_instance.hpp"
#include "missions/rooms/room_map.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace rotfang {

namespace {

bool Lists(const RoomInstance& room, RoomType type) {
    return std::ranges::find(room.Types(), type) != room.Types().end();
}

int MissionWorld() {
    const MissionController* mission = MissionController::Instance();
    return mission != nullptr ? mission->WorldNumber() : 1;
}

int MissionBoss() {
    const MissionController* mission = MissionController::Instance();
    return mission != nullptr ? mission->BossNumber() : 1;
}

}  // namespace

// Callers that walk _rooms dereference the result without a test, which holds because
// LoadWorldRooms keeps only templates where this is not null.
const RoomInstance* RoomOf(Template& room) {
    return room.Prototype(ContentSystem::Current().Assets()).GetComponent<RoomInstance>();
}

std::string PresetRoomController::WorldRoomsFolder(int world) {
    return fmt::format("Rooms/World {}", world);
}

std::vector<Template*> PresetRoomController::LoadWorldRooms(int world) {
    std::vector<Template*> rooms;
    for (Template* room : ContentSystem::Current().Assets().LoadFolder<Template>(WorldRoomsFolder(world))) {
        if (RoomOf(*room) != nullptr) {
            rooms.push_back(room);
        }
    }
    return rooms;
}

int PresetRoomController::Tier() const {
    const MissionController* mission = MissionController::Instance();
    return mission != nullptr ? mission->Map().CurrentDifficulty() : 1;
}

void PresetRoomController::TryInit() {
    if (_isInit) {
        return;
    }
    // World 6, for example, loads min(6, 4) = World 4. The list must be filled before the
    // recalculation below, which picks from it.
    _rooms = LoadWorldRooms(std::min(MissionWorld(), LastWorldWithRooms));
    RecalculateDifficultyRooms();
    _isInit = true;
    // The _isInit guard above means the handler is added at most once, so one raise of the
    // difficulty leads to one reshuffle.
    if (MissionController* mission = MissionController::Instance()) {
        mission->Map().DifficultyRaised.Add(this, [this](int) { RecalculateDifficultyRooms(); });
    }
}

// Rebuilds everything that depends on the tier from _rooms, which itself stays unchanged. The
// first matching archetype wins, and null is left when the tier has none.
void PresetRoomController::RecalculateDifficultyRooms() {
    const int tier = Tier();
    _currentIndex = 0;
    _currentDifficultyArchtype = nullptr;
    for (Template* room : _rooms) {
        const RoomInstance& instance = *RoomOf(*room);
        if (instance.IsArchtype() && instance.Difficulty() == tier) {
            _currentDifficultyArchtype = room;
            break;
        }
    }
    _currentDifficultyRegularRooms.clear();
    for (Template* room : _rooms) {
        const RoomInstance& instance = *RoomOf(*room);
        // Archetypes are kept out of the queue even if they list Regular, since they serve as
        // shells and as the fallback for special rooms.
        if (!instance.IsArchtype() && instance.Difficulty() == tier && Lists(instance, RoomType::Regular)) {
            _currentDifficultyRegularRooms.push_back(room);
        }
    }
    SharedRandom().Shuffle(std::span(_currentDifficultyRegularRooms));
}

RoomInstance& PresetRoomController::SpawnRoom(RoomType type, const RoomAssetPack& pack) {
    TryInit();
    if (type == RoomType::Regular) {
        return NextRegularRoom(pack);
    }
    if (type == RoomType::Boss) {
        return BossRoom(pack);
    }
    return SpecialRoom(type, pack);
}

RoomInstance& PresetRoomController::Copy(Template& room) {
    SceneObject& copy =
        room.Instantiate(ContentSystem::Current().Assets(), {.position = Vec3{0}, .rotation = Identity});
    return *copy.GetComponent<RoomInstance>();
}

RoomInstance& PresetRoomController::NextRegularRoom(const RoomAssetPack& pack) {
    if (_currentDifficultyRegularRooms.empty()) {
        throw std::runtime_error(fmt::format("World {} has no regular room of tier {}",
                                             std::min(MissionWorld(), LastWorldWithRooms), Tier()));
    }
    // The index moves before it is read, so three rooms come in the order 1, 2, 0 and then 1
    // again. Each room of the shuffled list is used once before any repeats, and the modulo is
    // valid because an empty list has thrown above.
    _currentIndex = (_currentIndex + 1) % static_cast<int>(_currentDifficultyRegularRooms.size());
    return FinalizeRoom(Copy(*_currentDifficultyRegularRooms[_currentIndex]), pack);
}

// Unlike regular rooms, candidates are not filtered by tier, and nothing stops the same one from
// being drawn twice in a row.
RoomInstance& PresetRoomController::SpecialRoom(RoomType type, const RoomAssetPack& pack) {
    std::vector<Template*> candidates;
    for (Template* room : _rooms) {
        if (Lists(*RoomOf(*room), type)) {
            candidates.push_back(room);
        }
    }
    if (!candidates.empty()) {
        Template& chosen = *candidates[SharedRandom().Range(0, static_cast<int>(candidates.size()))];
        return FinalizeRoom(Copy(chosen), pack);
    }
    if (_currentDifficultyArchtype == nullptr) {
        throw std::runtime_error(
            fmt::format("World {} has no {} room and no archetype of tier {}", MissionWorld(), EnumName(type), Tier()));
    }
    // The bare archetype stands in for the missing special room. It needs no FinalizeRoom, which
    // would return an archetype unchanged.
    return Copy(*_currentDifficultyArchtype);
}

RoomInstance& PresetRoomController::BossRoom(const RoomAssetPack& pack) {
    for (Template* room : _rooms) {
        const SceneObject& prototype = room->Prototype(ContentSystem::Current().Assets());
        const auto* boss = prototype.GetComponent<BossRoomInstance>();
        // The world's boss number must match as well as the type, so a room that lists Boss but
        // lacks a BossRoomInstance at its root is passed over.
        if (boss != nullptr && Lists(*RoomOf(*room), RoomType::Boss) && boss->BossNumber() == MissionBoss()) {
            return FinalizeRoom(Copy(*room), pack);
        }
    }
    throw std::runtime_error(fmt::format("Failed to find boss room for W{}B{}", MissionWorld(), MissionBoss()));
}

// Returns the room that callers should use: the copy itself if it is an archetype or no shell is
// available, otherwise the shell that now holds the copy.
RoomInstance& PresetRoomController::FinalizeRoom(RoomInstance& copy, const RoomAssetPack& pack) {
    if (copy.IsArchtype()) {
        return copy;
    }
    RoomInstance* shell = nullptr;
    // The template's own wish for a generated shell comes before the tier's archetype, and the
    // shell is generated at the copy's size.
    if (copy.GenerateGenericRoom()) {
        shell = &RoomGenerator::GenerateRoom(pack, RoomData{}, copy.Size(), Tier());
    } else if (_currentDifficultyArchtype != nullptr) {
        shell = &Copy(*_currentDifficultyArchtype);
    }
    if (shell == nullptr) {
        return copy;
    }
    // The shell takes the content's name, so the outer object still tells which template it came
    // from.
    shell->GetSceneObject().SetName(copy.GetSceneObject().Name());
    SceneObject& content = copy.GetSceneObject();
    content.SetParent(&shell->CenterContainer(), false);
    // Position and rotation are cleared after the reparenting, because they are relative to the
    // new parent and must line up with the shell's centre.
    content.GetTransform().SetLocalPosition(Vec3{0});
    content.GetTransform().SetLocalRotation(Identity);
    return *shell;
}

std::vector<Template*> PresetRoomController::GetWorldEnemies() {
    TryInit();
    std::vector<Template*> enemies;
    for (Template* room : _rooms) {
        for (Template* enemy : RoomClusterEnemies(room->Prototype(ContentSystem::Current().Assets()))) {
            // Rooms often share enemy templates, so they are compared by pointer; the linear
            // search keeps them in order of first appearance.
            if (std::ranges::find(enemies, enemy) == enemies.end()) {
                enemies.push_back(enemy);
            }
        }
    }
    return enemies;
}

}  // namespace rotfang
