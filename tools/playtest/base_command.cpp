/*
 * Plays the base scene the way a person would, with pointer presses on cells and buttons, and
 * reports "done" or, at the first step that fails, "stuck". PlayBase sets up the systems and loads
 * the scene, moves a building, builds one wall and cancels another. It then loads the scene again,
 * compares the layout with the one it left, and waits while the turrets deal with the zombies.
 * BasePlayer turns cells and interface elements into screen points and feeds them to the session's
 * input. Input takes effect only as frames run, so the checks come after the frames stepped by Tap
 * and Drag.
 */
#include "tools/playtest/base_command.hpp"

#include "app/game_content.hpp"
#include "base_building/buildings/base_building.hpp"
#include "base_building/buildings/base_building_metadata.hpp"
#include "base_building/buildings/player_base.hpp"
#include "base_building/interface/base_panels.hpp"
#include "combat/health/damageable.hpp"
#include "data/economy/game_catalogue.hpp"
#include "enemies/units/enemy.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/object_builder.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "menus/loading_screen.hpp"
#include "toolkit/interface/screen_projection.hpp"

#include <map>
#include <optional>

namespace rotfang::playtest {

namespace {

constexpr std::string_view BaseScene = "Scenes/Base";

// The loading screen may not exist at all, which counts as no cover. One that exists counts while
// it and its parents are active.
bool CoverUp() {
    const LoadingScreen* cover = LoadingScreen::UnsafeInstance();
    return cover != nullptr && cover->GetSceneObject().ActiveInHierarchy();
}

/// The pointer of a person looking at the base.
class BasePlayer {
public:
    explicit BasePlayer(PlaySession& session) : _session(session) {}

    // Aims at the middle of the cell on the ground plane: cell (3, 5) becomes world point (3.5, 0,
    // 5.5) before it is projected. Without a main camera the result is (0, 0).
    Vec2 Cell(Vec2i cell) const {
        const Camera* camera = screen_projection::MainCamera();
        const Vec3 screen =
            camera != nullptr ? screen_projection::WorldToScreenPoint(
                                    *camera, {static_cast<float>(cell.x) + 0.5f, 0, static_cast<float>(cell.y) + 0.5f})
                              : Vec3(0);
        return {screen.x, screen.y};
    }

    // Gives the centre of the element's canvas rectangle. A null object, or one without a
    // RectTransform, gives (-1, -1) instead of failing, so the tap is still sent and the missing
    // effect is noticed by a later check in PlayBase.
    static Vec2 Element(const SceneObject* object) {
        const RectTransform* rect = object != nullptr ? object->GetComponent<RectTransform>() : nullptr;
        if (rect == nullptr) {
            return Vec2(-1);
        }
        return {rect->CanvasRect().x + rect->CanvasRect().width / 2,
                rect->CanvasRect().y + rect->CanvasRect().height / 2};
    }

    // Looks the path up in the active scene at the time of the call, so it keeps working after a
    // reload.
    static Vec2 Element(std::string_view path) {
        Scene* scene = Scenes().ActiveScene();
        return Element(scene != nullptr ? scene->Find(path) : nullptr);
    }

    // Press and release go into separate frames, so the game sees the pointer held down in
    // between. Two more frames let the release take effect before the caller checks anything.
    void Tap(Vec2 point) {
        _session.GetInput().PushPointer(PointerPhase::Down, point);
        _session.Frames(1);
        _session.GetInput().PushPointer(PointerPhase::Up, point);
        _session.Frames(2);
    }

    /// Holds on `from` long enough to lift what is there, then drags to `to` and lets go.
    void Drag(Vec2 from, Vec2 to) {
        _session.GetInput().PushPointer(PointerPhase::Down, from);
        // The pointer rests here before it moves. A press that moved at once would not give the
        // building time to be lifted.
        _session.Frames(8);
        // Ten moves with a frame after each, so the building is dragged through the points
        // between, not jumped to the target. The tenth step lands on `to`, where the pointer is
        // then released.
        for (int step = 1; step <= 10; ++step) {
            _session.GetInput().PushPointer(PointerPhase::Move, from + (to - from) * (static_cast<float>(step) / 10));
            _session.Frames(1);
        }
        _session.GetInput().PushPointer(PointerPhase::Up, to);
        _session.Frames(2);
    }

private:
    PlaySession& _session;
};

/// What stands where: the kind of building on each centre cell.
std::map<std::pair<int, int>, std::string> Layout(const PlayerBase& base) {
    std::map<std::pair<int, int>, std::string> layout;
    for (const BaseBuildingData& entry : base.Buildings()) {
        // Entries whose building is gone are skipped. A building without metadata is kept as "?",
        // so it still counts when two layouts are compared.
        if (const BaseBuilding* building = entry.Building.Get()) {
            const BaseBuildingMetadata* kind = building->Metadata();
            layout[{building->Coordinate().x, building->Coordinate().y}] = kind != nullptr ? kind->Name() : "?";
        }
    }
    return layout;
}

/// The zombies of the active scene still on their feet.
size_t StandingZombies() {
    Scene* scene = Scenes().ActiveScene();
    if (scene == nullptr) {
        return 0;
    }
    const std::vector<Enemy*> zombies = scene->FindAll<Enemy>();
    // Counts the living, not the objects: a dead zombie may still be in the scene. One without a
    // damageable is not counted.
    return static_cast<size_t>(std::count_if(zombies.begin(), zombies.end(), [](Enemy* zombie) {
        return zombie->GetDamageable() != nullptr && zombie->GetDamageable()->IsAlive();
    }));
}

// Null means either that the cell has no tile data or that nothing stands on it. Callers can't
// tell the two apart.
BaseBuilding* At(PlayerBase& base, Vec2i cell) {
    const BuildingTileData* tile = base.Grid().GetTileData(cell.x, cell.y);
    return tile != nullptr ? tile->Building : nullptr;
}

}  // namespace

// Runs the whole visit on a session and returns its report. `assets` is the root folder for both
// the interface textures and the scene content.
PlayReport PlayBase(PlaySession& session, const std::filesystem::path& assets) {
    Application& application = session.App();
    application.AddSystem<Physics>();
    if (UiSystem* interface = UiSystem::Find()) {
        interface->Textures().SetRoot(assets);
    }
    ContentSystem& content = application.AddSystem<ContentSystem>(assets);
    // The types must be known before a scene is built, since the builder below creates its objects
    // from them.
    RegisterGameTypes(content.Types());
    // As the game does: the turrets' guns and the buttons read the player's record.
    UseGameCatalogues();
    // The list has a single scene, so the callback ignores the index and builds the base. It runs
    // again for every load, reading the same scene content.
    application.Scenes().SetBuildList({std::string(BaseScene)}, [&content](int, Scene& scene) {
        ObjectBuilder builder(content.Types(), &content.Assets());
        builder.BuildInto(scene, content.Load<SceneAsset>(BaseScene).Objects());
        builder.Finish();
    });
    // Loads the scene afresh and returns its base, or null if it has none. Pointers into the scene
    // that was open before must not be used after this call.
    const auto open = [&] {
        application.Scenes().LoadSceneNow(0);
        session.Frames(2);
        // The base opens under its cover, which takes the pointer until it has faded.
        for (int frame = 0; frame < 120 && CoverUp(); ++frame) {
            session.Frames(1);
        }
        return PlayerBase::Instance();
    };
    const auto stuck = [&](std::string_view what) {
        Log::Error("base: {}", what);
        return session.Finish("stuck", 0);
    };

    PlayerBase* base = open();
    if (base == nullptr || base->Buildings().empty()) {
        return stuck("the base scene holds no base with buildings");
    }
    BasePlayer player(session);

    // Move the first building to the first free spot in a row at least two rows away, and let go of it.
    BaseBuilding* moved = base->Buildings().front().Building.Get();
    // Kept by value, because the building's own coordinate changes once it has been moved.
    const Vec2i from = moved->Coordinate();
    std::optional<Vec2i> free;
    for (int y = 0; y < base->Size().y && !free; ++y) {
        for (int x = 0; x < base->Size().x && !free; ++x) {
            // With the building in row 1, rows 0 to 2 are too close and the search starts in row
            // 3. The whole footprint has to be free, not just the one cell. Both loops stop as
            // soon as `free` is set.
            if (std::abs(y - from.y) >= 2 && base->Grid().IsSpaceFree({x, y}, moved->Size())) {
                free = Vec2i(x, y);
            }
        }
    }
    if (!free) {
        return stuck("the base has no free spot to move a building to");
    }
    const Vec2i to = *free;
    player.Tap(player.Cell(from));
    player.Drag(player.Cell(from), player.Cell(to));
    player.Tap(player.Cell({0, base->Size().y - 1}));
    // Compared with the exact target cell, so a building dropped one cell off counts as not moved.
    if (moved->Coordinate() != to) {
        return stuck(fmt::format("the building at ({}, {}) did not move to ({}, {})", from.x, from.y, to.x, to.y));
    }

    // Build a wall on the first free cell of the far corner, then start another and cancel it.
    Vec2i spot{base->Size().x - 1, base->Size().y - 1};
    // Walks left along the last row. If the row ends at column 19 and columns 18 and 19 are taken,
    // the wall goes to column 17.
    while (At(*base, spot) != nullptr && spot.x > 0) {
        --spot.x;
    }
    // Both passes aim at the same cell. The check after the loop therefore also shows that
    // cancelling the second wall left the first one standing.
    for (const bool place : {true, false}) {
        player.Tap(BasePlayer::Element("Interface/Overlay/Build"));
        const BaseBuildMenuUi* menu = BaseBuildMenuUi::Instance();
        const BuildMenuItem* wall = nullptr;
        // Without a menu the loop runs over an empty list, and `wall` stays null.
        for (const Ref<BuildMenuItem>& item : menu != nullptr ? menu->Items() : std::vector<Ref<BuildMenuItem>>{}) {
            if (item && item->Metadata() != nullptr && item->Metadata()->Name() == "Wall") {
                wall = item.Get();
            }
        }
        // A wall can only have come from a menu, so `menu` is not null once the first test has
        // passed. The second test is needed because the menu object and its items can exist while
        // the menu is closed.
        if (wall == nullptr || !menu->GetSceneObject().ActiveSelf()) {
            return stuck("the build menu did not open with a wall in it");
        }
        player.Tap(BasePlayer::Element(&wall->BuildButton()->GetSceneObject()));
        player.Tap(player.Cell(spot));
        player.Tap(BasePlayer::Element(place ? "Interface/Confirm/Place" : "Interface/Confirm/Cancel"));
    }
    session.Frames(1);
    if (At(*base, spot) == nullptr) {
        return stuck(fmt::format("no wall was built at ({}, {})", spot.x, spot.y));
    }

    // Taken before the reload, which replaces the base. The comparison covers which kind stands on
    // which cell, not the state of the buildings.
    const auto before = Layout(*base);
    base = open();
    if (base == nullptr || Layout(*base) != before) {
        return stuck("the base that came back is not the one that was left");
    }
    Log::Info("base: {} buildings came back as they were left", before.size());

    // Hands off: the raid walks the flow field and the turrets shoot it down.
    const size_t raid = StandingZombies();
    // Counted in the scene just reloaded. With no zombies the wait below would end at once and
    // look like a success.
    if (raid == 0) {
        return stuck("the base scene has no zombies to raid it");
    }
    int frames = 0;
    // 40 seconds at 60 frames a second.
    constexpr int Limit = 60 * 40;
    while (StandingZombies() > 0 && frames < Limit) {
        // The count is looked at every 30 frames, so the time logged at the end is a multiple of
        // half a second.
        session.Frames(30);
        frames += 30;
    }
    // Asks for the zombies again instead of looking at `frames`, since the last of them may fall
    // in the very batch that reaches the limit.
    if (StandingZombies() > 0) {
        return stuck(fmt::format("{} of {} zombies still stand after {} s", StandingZombies(), raid, Limit / 60));
    }
    Log::Info("base: the turrets shot {} zombies in {:.1f} s", raid, frames / 60.0);
    return session.Finish("done", 0);
}

}  // namespace rotfang::playtest
