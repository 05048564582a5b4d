/*
 * Walks and photographs by playing frames of the session, with drawing switched on only while a
 * picture is taken. Walking turns a path over the grid into key presses, corrected every frame
 * until the caller's own condition holds. The free functions read the state of play, the pickers
 * and the menus, and the menu helpers tap only after blockers have cleared.
 */
#include "tools/playtest/shot_player.hpp"

#include "combat/units/navigation_grid.hpp"
#include "combat/units/player.hpp"
#include "engine/core/log.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/joystick.hpp"
#include "menus/loading_screen.hpp"
#include "menus/main_ui_manager.hpp"
#include "menus/worlds/world_display_screen.hpp"
#include "mission_ui/interface/player_joystick.hpp"
#include "mission_ui/pickers/picker_button.hpp"
#include "mission_ui/pickers/picker_screen.hpp"

namespace rotfang::playtest {

namespace {

/// How close to a waypoint counts as there.
constexpr float WaypointReach = 0.6f;
/// Frames drawn before a picture is read: the first also draws what renders into textures.
constexpr int FramesDrawnForAPicture = 2;

}  // namespace

ShotPlayer::ShotPlayer(PlaySession& session, Renderer& renderer, std::filesystem::path dir)
    : ScreenHands(session), _renderer(renderer), _dir(std::move(dir)) {
    _renderer.SetDrawing(false);
}

// Without a player, or right on the spot, the offset is zero and all four keys are let go. An
// offset of (3, 0, 4) gives 0.6 and 0.8, so D and W are held; (1, 0, 5) gives about 0.2 and 0.98,
// so W alone.
void ShotPlayer::Steer(Vec3 towards) {
    const Player* player = Player::Instance();
    Vec3 offset = player != nullptr ? towards - player->GetTransform().Position() : Vec3(0);
    offset.y = 0;
    const float length = glm::length(offset);
    const float x = length > 0 ? offset.x / length : 0;
    const float z = length > 0 ? offset.z / length : 0;
    constexpr float Lean = 0.38f;  // under about 22 degrees off an axis, one key does
    Hold(Key::D, x > Lean);
    Hold(Key::A, x < -Lean);
    Hold(Key::W, z > Lean);
    Hold(Key::S, z < -Lean);
}

void ShotPlayer::StopWalking() {
    for (const Key key : {Key::W, Key::A, Key::S, Key::D}) {
        Hold(key, false);
    }
}

// Only the caller's condition ends the walk with success: standing on the target without it keeps
// steering there until the time-out.
bool ShotPlayer::WalkTo(Vec3 target, const std::function<bool()>& arrived) {
    NavigationGrid* grid = NavigationGrid::Instance();
    Player* player = Player::Instance();
    if (grid == nullptr || player == nullptr) {
        return false;
    }
    const GridPath path = grid->Pathfinder().FindPath(player->GetTransform().Position(), target);
    std::vector<Vec3> points = path.found ? path.points : std::vector<Vec3>{target};
    // The exact target comes last, whatever point the path ends on. With no path found, the walk
    // goes straight for it.
    points.push_back(target);
    std::size_t next = 0;
    const bool reached = WaitUntil([&] {
        if (arrived()) {
            return true;
        }
        // Looked up again each frame, as the player may go away during the walk; without one the
        // wait just goes on.
        const Player* walker = Player::Instance();
        if (walker == nullptr) {
            return false;
        }
        Vec3 offset = points[next] - walker->GetTransform().Position();
        offset.y = 0;
        // The last point is never passed, which keeps the index in range: with three points it
        // stops at 2.
        if (glm::length(offset) < WaypointReach && next + 1 < points.size()) {
            ++next;
        }
        Steer(points[next]);
        return false;
    });
    // Needed after a time-out as much as after arrival, or the keys would stay down in the play
    // that follows.
    StopWalking();
    return reached;
}

bool ShotPlayer::Save(const std::string& name) {
    _renderer.SetDrawing(true);
    // These frames also move the game on, so the picture shows play two frames after the call.
    Frames(FramesDrawnForAPicture);
    _renderer.SetDrawing(false);
    const std::filesystem::path out = _dir / (name + ".png");
    if (!_renderer.MainTarget().Read().SavePng(out)) {
        Log::Error("The picture {} could not be written", out.string());
        return false;
    }
    // Noted only once written, so a failed name can be tried again. A name saved twice overwrites
    // its file and counts once.
    _saved.insert(name);
    Log::Info("Shot {}", out.string());
    return true;
}

bool ShotPlayer::SaveOnce(const std::string& name) {
    return HasSaved(name) || Save(name);
}

void ShotPlayer::Hold(Key key, bool down) {
    const auto index = static_cast<std::size_t>(key);
    if (_held.size() <= index) {
        _held.resize(index + 1, false);
    }
    // Only a change is pushed, which lets steering run every frame without repeating key events.
    if (_held[index] != down) {
        Session().GetInput().PushKey(key, down);
        _held[index] = down;
    }
}

bool IsPlayOn() {
    const PlayerJoystick* holder = PlayerJoystick::UnsafeInstance();
    const Joystick* stick = holder != nullptr ? holder->GetJoystick() : nullptr;
    const LoadingScreen* cover = LoadingScreen::UnsafeInstance();
    // Any time scale other than exactly 1 counts as stopped play, while a missing loading screen
    // counts as no cover.
    return GameTime().TimeScale() == 1 && stick != nullptr && stick->Enabled() &&
           (cover == nullptr || !cover->IsLoadingAnimated());
}

bool IsPickerReady(const BasePickerScreen* picker) {
    return picker != nullptr && picker->IsShowing() && !picker->AnyReelSpinning();
}

bool IsPickerMidSpin(const BasePickerScreen* picker) {
    if (picker == nullptr || !picker->IsShowing()) {
        return false;
    }
    const BasePickerButton* first = nullptr;
    const BasePickerButton* last = nullptr;
    for (const Ref<BasePickerButton>& button : picker->Buttons()) {
        if (button.Get() != nullptr && button->GetSceneObject().ActiveSelf()) {
            // The first active button is kept and the last one moves along, so hidden buttons do
            // not count.
            first = first != nullptr ? first : button.Get();
            last = button.Get();
        }
    }
    // A single active button is both first and last, and so never counts as mid-spin.
    return first != nullptr && first != last && !first->IsSpinnig() && last->IsSpinnig();
}

bool WaitForMenus(ShotPlayer& player) {
    Scene& scene = *player.Session().App().Scenes().ActiveScene();
    const SceneObject* worldObject = scene.Find("Menu/World");
    const auto* world = worldObject != nullptr ? worldObject->GetComponent<WorldDisplayScreen>() : nullptr;
    return player.WaitUntil(
        [&player, world] {
            if (world != nullptr && world->IsReplaying()) {
                return false;
            }
            const UiClickBlocker* blocker = UiClickBlocker::UnsafeInstance();
            if (blocker == nullptr || !blocker->IsBlocking()) {
                return true;
            }
            // A blocker with holders is left to them; only one that blocks with none gets the tap,
            // in the middle of the 540 by 960 screen. The next round checks whether it worked.
            if (blocker->Holders() == 0) {
                player.TapAt({270, 480});
            }
            return false;
        },
        30);
}

bool OpenTab(ShotPlayer& player, const std::string& tab, const std::string& screen) {
    Scene& scene = *player.Session().App().Scenes().ActiveScene();
    if (!WaitForMenus(player)) {
        return false;
    }
    if (!player.Tap(scene.Find("Menu/Navigation/" + tab))) {
        return false;
    }
    // With no screen given, the tab "Armory" waits for "Menu/Armory".
    const SceneObject* opened = scene.Find("Menu/" + (screen.empty() ? tab : screen));
    const bool open = opened != nullptr && player.WaitUntil([opened] { return opened->ActiveSelf(); }, 2);
    player.Seconds(0.5f);
    if (!open) {
        // What stood in the way, for whoever reads the log of a run that stopped here.
        const UiClickBlocker* blocker = UiClickBlocker::UnsafeInstance();
        const SceneObject* terms = scene.Find("Popups/Terms");
        Log::Warning("The {} tab did not open: blocker {} with {} holders, terms {}", tab,
                     blocker != nullptr && blocker->IsBlocking(), blocker != nullptr ? blocker->Holders() : 0,
                     terms != nullptr && terms->ActiveInHierarchy());
    }
    return open;
}

}  // namespace rotfang::playtest
