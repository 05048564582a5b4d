/*
 * Plays the tutorial by looking at the scene, choosing one thing to do and letting a few frames
 * pass, over and over. Play repeats Act, which deals with the mission scene, then consent, then
 * the tutorial's own choices; these end in taps or in a direction that Hold turns into key
 * changes. The look counter is the clock for patience, sidesteps and wandering, and listeners on
 * the tutorial's events restart the patience.
 */
#include "tools/playtest/tutorial_player.hpp"

#include "combat/units/player.hpp"
#include "data/catalogues/scene_indices.hpp"
#include "enemies/units/enemy.hpp"
#include "engine/animation/timeline_player.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"
#include "missions/enemies/room_enemy_controller.hpp"
#include "missions/rooms/door.hpp"
#include "missions/rooms/room_instance.hpp"
#include "missions/tutorial/timmy_controller.hpp"
#include "missions/tutorial/tutorial_room_controller.hpp"

#include <fmt/format.h>

namespace rotfang::playtest {

namespace {

/// Nearer than this, a zombie is worth running from rather than shooting.
constexpr float TooClose = 3.2f;
/// Looks without getting nearer to where it walks before it tries a step aside.
constexpr int StuckDecisions = 20;
// Looks one step aside lasts: 12 looks of 3 frames, 36 frames in all.
constexpr int SidestepDecisions = 12;
/// The seconds of one wander leg.
constexpr int WanderDecisions = 20;

// Looks at the object's own CanvasGroup only; without one, being active is enough. Half faded
// (0.5) still counts as hidden.
bool IsShown(const SceneObject* object) {
    if (object == nullptr || !object->ActiveInHierarchy()) {
        return false;
    }
    const auto* group = object->GetComponent<CanvasGroup>();
    return group == nullptr || group->Alpha() > 0.5f;
}

SceneObject* FindIn(int buildIndex, std::string_view path) {
    Scene* scene = Scenes().SceneByBuildIndex(buildIndex);
    return scene != nullptr ? scene->Find(path) : nullptr;
}

// Drops the height, so that distances and directions are measured along the ground.
Vec3 Flat(Vec3 v) {
    return {v.x, 0, v.z};
}

}  // namespace

// The listeners capture this object, so it must stay where it is and unhook them when it goes.
TutorialPlayer::TutorialPlayer(Input& input, StepFrames frames) : _input(input), _frames(std::move(frames)) {
    _started = TutorialRoomController::TutorialStarted().Add([this] {
        _result.started = true;
        _lastProgressAt = _decisions;
    });
    _step = TutorialRoomController::TutorialStepDone().Add([this](int step) {
        _result.steps.push_back(step);
        _lastProgressAt = _decisions;
    });
    _completed = TutorialRoomController::TutorialCompleted().Add([this] {
        _result.completed = true;
        _lastProgressAt = _decisions;
    });
}

TutorialPlayer::~TutorialPlayer() {
    if (Application::Exists()) {
        TutorialRoomController::TutorialStarted().Remove(_started);
        TutorialRoomController::TutorialStepDone().Remove(_step);
        TutorialRoomController::TutorialCompleted().Remove(_completed);
    }
}

// In screen units when both a canvas and the UiSystem are found, otherwise in canvas units. An
// element without a RectTransform gives (-1, -1).
Vec2 TutorialPlayer::CentreOf(const SceneObject& element) {
    const auto* rect = element.GetComponent<RectTransform>();
    if (rect == nullptr) {
        return Vec2(-1);
    }
    const Rect& area = rect->CanvasRect();
    const Vec2 centre{area.x + area.width / 2, area.y + area.height / 2};
    const Canvas* canvas = element.GetComponentInParent<Canvas>();
    const UiSystem* interface = UiSystem::Find();
    return canvas != nullptr && interface != nullptr ? interface->CanvasToScreen(*canvas, centre) : centre;
}

// The point is worked out once, so the release lands where the press did even if the element moves
// in the frame between. A tap uses up two frames.
void TutorialPlayer::Tap(const SceneObject& element) {
    const Vec2 point = CentreOf(element);
    _input.PushPointer(PointerPhase::Down, point);
    _frames(1);
    _input.PushPointer(PointerPhase::Up, point);
    _frames(1);
    _result.taps += 1;
}

// Sends a key event only on a change, with _held as the record of what is down. That is why
// FocusLost must empty it: a key still listed there would not be pressed again.
void TutorialPlayer::Press(Key key, bool down) {
    if (down == _held.contains(key)) {
        return;
    }
    _input.PushKey(key, down);
    if (down) {
        _held.insert(key);
    } else {
        _held.erase(key);
    }
}

void TutorialPlayer::Hold(Vec2 direction) {
    // Rooms after the first are walked with the arrows, to try both.
    const Key right = _useArrows ? Key::Right : Key::D;
    const Key left = _useArrows ? Key::Left : Key::A;
    const Key up = _useArrows ? Key::Up : Key::W;
    const Key down = _useArrows ? Key::Down : Key::S;
    for (const Key key : {Key::D, Key::A, Key::W, Key::S, Key::Right, Key::Left, Key::Up, Key::Down}) {
        // The set of keys not in use is let go first, so a change between letters and arrows
        // leaves none of the old ones down.
        if (key != right && key != left && key != up && key != down) {
            Press(key, false);
        }
    }
    // Splits a unit direction into eight ways: (0.71, 0.71) holds right and up, while (0.95, 0.31)
    // holds right alone.
    constexpr float Dead = 0.38f;
    Press(right, direction.x > Dead);
    Press(left, direction.x < -Dead);
    Press(up, direction.y > Dead);
    Press(down, direction.y < -Dead);
}

TutorialPlayer::Result TutorialPlayer::Play(float patience) {
    // Patience is counted in looks, at 60 frames a second: 120 s is 120 * 60 / 3 = 2400 looks. A
    // look that also taps a line takes five frames, so the real wait can be longer.
    const int patienceDecisions = static_cast<int>(patience * 60 / static_cast<float>(FramesPerDecision));
    _lastProgressAt = _decisions;
    while (!Act()) {
        if (Application::Current().QuitRequested()) {
            _result.stuck = "the game quit";
            break;
        }
        if (_decisions - _lastProgressAt > patienceDecisions) {
            const TutorialRoomController* tutorial = TutorialRoomController::UnsafeInstance();
            const TimelinePlayer* director = tutorial != nullptr ? tutorial->ActiveDirector() : nullptr;
            _result.stuck = fmt::format("nothing moved on for {} s while {} (room {}, steps {}, script at {:.2f} s{})",
                                        patience, _waitingFor, _result.rooms, _result.steps.size(),
                                        director != nullptr ? director->Time() : -1.0,
                                        tutorial != nullptr && tutorial->IsLooping() ? ", held in a loop" : "");
            break;
        }
    }
    Hold(Vec2{0});
    _result.reachedMission = _result.stuck.empty();
    return _result;
}

// The mission scene is tested first and ends the look without stepping a frame.
bool TutorialPlayer::Act() {
    _decisions += 1;
    const Scene* active = Scenes().ActiveScene();
    if (active != nullptr && active->BuildIndex() == SceneIndices::Game) {
        Hold(Vec2{0});
        return true;
    }
    if (const SceneObject* accept = FindIn(SceneIndices::Preloader, "Boot/Consent/Panel/Accept");
        accept != nullptr && IsShown(FindIn(SceneIndices::Preloader, "Boot/Consent"))) {
        _waitingFor = "confirming consent";
        Tap(*accept);
        // Returns without the usual frames below, since the tap has already stepped two.
        _lastProgressAt = _decisions;
        return false;
    }
    if (!ActInTutorial()) {
        _waitingFor = "the game loads";
        Hold(Vec2{0});
    }
    _frames(FramesPerDecision);
    return false;
}

// False means there is nothing to act on yet, and Act then lets go of the keys. The order of the
// tests is the order of priority.
bool TutorialPlayer::ActInTutorial() {
    TutorialRoomController* tutorial = TutorialRoomController::UnsafeInstance();
    if (tutorial == nullptr || !tutorial->IsActiveAndEnabled()) {
        return false;
    }
    if (tutorial->LoadedRooms() != _result.rooms) {
        _result.rooms = tutorial->LoadedRooms();
        // Odd room counts use the letters, even ones the arrows. The best distance is forgotten
        // too, as it was measured to the last room's gate.
        _useArrows = _result.rooms % 2 == 0;
        _lastProgressAt = _decisions;
        _bestDistance = 1e9f;
    }
    if (const SceneObject* panel = tutorial->DialoguePanel(); panel != nullptr && panel->ActiveInHierarchy()) {
        _waitingFor = "reading a line";
        Hold(Vec2{0});
        Tap(*panel);
        return true;
    }
    RoomInstance* room = tutorial->CurrentRoomInstance();
    const Player* player = Player::Instance();
    if (room == nullptr || player == nullptr) {
        return false;
    }
    const Door* door = room->GetSceneObject().GetComponentInChildren<Door>();
    // A room without a Door gets a fixed point to walk to instead.
    const Vec3 gate = door != nullptr ? door->GetTransform().Position() : Vec3{7.5f, 0, 34};

    // Comes before the test of the player, because a disabled player would end the look there and
    // Timmy would not be steered.
    if (const TimmyController* timmy = room->GetSceneObject().GetComponentInChildren<TimmyController>();
        timmy != nullptr && timmy->IsSteering()) {
        _waitingFor = "steering Timmy to the gate";
        GoTowards(timmy->GetTransform().Position(), gate);
        return true;
    }
    if (!player->Enabled()) {
        _waitingFor = "the script plays";
        Hold(Vec2{0});
        return true;
    }
    const RoomEnemyController* enemies = RoomEnemyController::Instance();
    const bool anyAlive = enemies != nullptr && !enemies->LiveEnemies().empty();
    const bool gateHint = IsShown(tutorial->GetSceneObject().Find("Content/Interface/Hints/Gate"));
    constexpr int RushDecisions = 60;
    // Rushing takes turns of 60 looks, 180 frames each: looks 0 to 59 make for the gate, 60 to 119
    // follow the usual choices.
    const bool rushNow = _rushing && (_decisions / RushDecisions) % 2 == 0;
    // Living enemies outrank the gate hint, but a rush outranks them.
    if ((gateHint && !anyAlive) || rushNow) {
        _waitingFor = "walking to the gate";
        GoTowards(player->GetTransform().Position(), gate);
    } else if (anyAlive) {
        _waitingFor = "fighting";
        Fight(player->GetTransform().Position());
    } else {
        _waitingFor = "trying the controls";
        Wander();
    }
    return true;
}

void TutorialPlayer::GoTowards(Vec3 from, Vec3 to) {
    const Vec3 toward = Flat(to - from);
    const float distance = glm::length(toward);
    // Only a gain of more than 0.3 counts as getting nearer: from a best of 10, the distance must
    // fall below 9.7. Smaller shuffles against an obstacle do not put off the sidestep.
    if (distance < _bestDistance - 0.3f) {
        _bestDistance = distance;
        _bestAt = _decisions;
    } else if (_decisions - _bestAt > StuckDecisions && _decisions >= _sidestepUntil) {
        _sidestepUntil = _decisions + SidestepDecisions;
        // Each sidestep goes the other way from the last, the first one to the left, so an
        // obstacle is tried from both sides.
        _sidestepSign = -_sidestepSign;
        _bestAt = _decisions;
    }
    Vec3 direction = distance > 0 ? toward / distance : Vec3{0};
    if (_decisions < _sidestepUntil) {
        direction = Vec3{_sidestepSign, 0, 0};
    }
    Hold(Vec2{direction.x, direction.z});
}

// Needs a RoomEnemyController to exist; the caller comes here only after finding live enemies
// through it.
void TutorialPlayer::Fight(Vec3 position) {
    const RoomEnemyController* enemies = RoomEnemyController::Instance();
    const Enemy* nearest = nullptr;
    float nearestDistance = 1e9f;
    for (const Ref<Enemy>& enemy : enemies->LiveEnemies()) {
        // Enemies whose BusyTime is still above zero are passed over, so they neither count as
        // nearest nor make the player back off.
        if (const Enemy* live = enemy.Get(); live != nullptr && live->BusyTime() <= 0) {
            const float distance = glm::length(Flat(live->GetTransform().Position() - position));
            if (distance < nearestDistance) {
                nearestDistance = distance;
                nearest = live;
            }
        }
    }
    if (nearest == nullptr || nearestDistance > TooClose) {
        Hold(Vec2{0});  // standing still, the rifle fires
        return;
    }
    // Back off, leaning towards the middle of the yard so as not to be pinned to a wall.
    const TutorialRoomController* tutorial = TutorialRoomController::UnsafeInstance();
    RoomInstance* room = tutorial != nullptr ? tutorial->CurrentRoomInstance() : nullptr;
    // The bounds' centre is added to the room's position. With no room the middle is the player's
    // own place, and the pull inwards becomes zero.
    const Vec3 middle = room != nullptr ? room->GetTransform().Position() + room->GetBounds().center : position;
    Vec3 away = Flat(position - nearest->GetTransform().Position());
    // Normalizing a zero vector would give NaN, so a zombie on the very same spot is fled along x.
    away = glm::length(away) > 0 ? glm::normalize(away) : Vec3{1, 0, 0};
    Vec3 inwards = Flat(middle - position);
    inwards = glm::length(inwards) > 0 ? glm::normalize(inwards) : Vec3{0};
    // Not normalized, as Hold only compares each axis with its threshold: away (1, 0, 0) and
    // inwards (0, 0, 1) give (1, 0, 0.7), which holds right and up.
    const Vec3 direction = away + inwards * 0.7f;
    Hold(Vec2{direction.x, direction.z});
}

void TutorialPlayer::Wander() {
    static constexpr Vec2 Legs[] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
    // Up, right, down, left, 20 looks each: looks 0 to 9 push up, 10 to 19 rest, 20 to 29 push
    // right, and the round starts again at 80.
    const int leg = (_decisions / WanderDecisions) % 4;
    // A short try of each way, then a rest, as someone finding the keys would.
    Hold((_decisions % WanderDecisions) < WanderDecisions / 2 ? Legs[leg] : Vec2{0});
}

}  // namespace rotfang::playtest
