/*
 * Runs the tutorial room by room. ProgressTutorial freezes the game and covers the screen,
 * LoadNextRoom swaps the rooms, and AfterRoomLoaded uncovers the new one and starts its script;
 * _isLeavingRoom stays set along that path so that doors and scripts cannot begin a second change.
 * Clips steer the script through LoopUntilInput and ResumeTimeline, which share _isLooping and
 * _stopActiveLoops, and markers that arrive during a loop wait in _heldBack. When the rooms run
 * out, CompleteTutorial saves the progress and loads the mission scene.
 */
#include "missions/tutorial/tutorial_room_controller.hpp"

#include "combat/health/damageable.hpp"
#include "combat/units/player.hpp"
#include "combat/units/player_camera_controller.hpp"
#include "data/record/player_state.hpp"
#include "data/record/player_state_controller.hpp"
#include "enemies/units/enemy.hpp"
#include "engine/animation/animator.hpp"
#include "engine/animation/timeline_player.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/static_merge.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/joystick.hpp"
#include "menus/loading_screen.hpp"
#include "mission_ui/interface/player_joystick.hpp"
#include "mission_ui/sound/game_sound_controller.hpp"
#include "missions/enemies/room_enemy_controller.hpp"
#include "missions/rooms/door.hpp"
#include "missions/rooms/room_instance.hpp"
#include "missions/rooms/room_pathfinder.hpp"
#include "missions/tutorial/revealing_label.hpp"
#include "missions/tutorial/tutorial_markers.hpp"
#include "services/analytics/game_signals.hpp"
#include "toolkit/core/safe_invoke.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <typeinfo>

namespace rotfang {

namespace {

void TransitionSound(bool isClear) {
    if (GameSoundController* sound = GameSoundController::Instance()) {
        sound->TransitionToSnapshotManually(isClear);
    }
}

// Works byte by byte, so "Timmy" becomes "TIMMY". The parameter is an unsigned char because
// toupper is undefined for negative values, which a plain char may hold.
std::string UpperCase(std::string text) {
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

}  // namespace

void TutorialRoomController::Describe(Fields<TutorialRoomController>& fields) {
    fields.Inherit<MonoSingleton<TutorialRoomController>>();
    fields.Required("tutorialContainer", &TutorialRoomController::_tutorialContainer);
    fields.Required("dialoguePanel", &TutorialRoomController::_dialoguePanel);
    fields.Required("text", &TutorialRoomController::_text);
    fields.Required("tutorialRooms", &TutorialRoomController::_tutorialRooms);
    fields.Required("continueButton", &TutorialRoomController::_continueButton);
    fields.Add("slowTimeScale", &TutorialRoomController::_slowTimeScale);
    fields.Method("FlagTutorialStepDone", &TutorialRoomController::FlagTutorialStepDone);
    fields.Method("ToggleTimeScale", &TutorialRoomController::ToggleTimeScale);
    fields.Method("ToggleDialoguePanel", &TutorialRoomController::ToggleDialoguePanel);
    fields.Method("OnClickedContinue", &TutorialRoomController::OnClickedContinue);
    // For scripts that hold themselves while a scene plays out, or end their room without a door.
    fields.Method("PauseTimeline", &TutorialRoomController::PauseTimeline);
    fields.Method("ProgressTutorial", &TutorialRoomController::ProgressTutorial);
}

Event<>& TutorialRoomController::TutorialStarted() {
    return GameSignals::TutorialStarted();
}

Event<int>& TutorialRoomController::TutorialStepDone() {
    return GameSignals::TutorialStepDone();
}

Event<>& TutorialRoomController::TutorialCompleted() {
    return GameSignals::TutorialCompleted();
}

void TutorialRoomController::InternalInit() {
    if (_continueButton) {
        _continueListener = _continueButton->Clicked.Add(this, &TutorialRoomController::OnClickedContinue);
    }
    for (const Ref<RoomInstance>& room : _tutorialRooms) {
        if (RoomInstance* live = room.Get()) {
            // The search includes inactive objects. Consumed flags outlive the scene with the
            // shared timeline, so without the reset a second run of the tutorial would drop its
            // markers.
            if (const TimelinePlayer* director = live->GetSceneObject().GetComponentInChildren<TimelinePlayer>(true);
                director != nullptr && director->GetTimeline() != nullptr) {
                ResetTutorialMarkers(*director->GetTimeline());
            }
            live->GetSceneObject().SetActive(false);
        }
    }
    if (_dialoguePanel) {
        _dialoguePanel->SetActive(false);
    }
    ShowCoverAtOnce();

    const Scene* active = Scenes().ActiveScene();
    if (active != nullptr && active->BuildIndex() == TutorialSceneIndex) {
        PromiseUtils::WaitForEndOfFrame(1).Then(this, [this] { StartTutorial(); });
        return;
    }
    // Loaded under the boot scene: nothing plays until this scene is the one on show.
    if (_tutorialContainer) {
        _tutorialContainer->SetActive(false);
    }
    _sceneListener = Scenes().ActiveSceneChanged.Add(this, [this](Scene&, Scene&) {
        // The listener removes itself, so later scene changes do not start the tutorial again.
        Scenes().ActiveSceneChanged.Remove(_sceneListener);
        _sceneListener = 0;
        if (_tutorialContainer) {
            _tutorialContainer->SetActive(true);
        }
        ShowCoverAtOnce();
        PromiseUtils::WaitForEndOfFrame(1).Then(this, [this] { StartTutorial(); });
    });
}

void TutorialRoomController::InternalOnDestroy() {
    // The id is 0 when this scene was active from the start or the listener has already fired.
    if (_sceneListener != 0 && Application::Exists()) {
        Scenes().ActiveSceneChanged.Remove(_sceneListener);
    }
    _sceneListener = 0;
    if (_continueListener != 0 && _continueButton) {
        _continueButton->Clicked.Remove(_continueListener);
    }
    _newRoomGenerated.Clear();
}

void TutorialRoomController::StartTutorial() {
    GuardPlayerLife();
    ProgressTutorial();
    if (Player* player = Player::Instance()) {
        player->StatController().ModifyStat(StatType::ReloadSpeed, ReloadSpeedBonus);
    }
    SafeInvoke(TutorialStarted());
}

void TutorialRoomController::GuardPlayerLife() {
    Player* player = Player::Instance();
    if (player == nullptr) {
        return;
    }
    // Nothing here handles a death, so a hit takes the player down to a sliver and no further.
    Ref<Player> guarded(player);
    player->AddDamageModifier(
        [guarded](float damage) {
            const Damageable* health = guarded ? guarded->GetDamageable() : nullptr;
            if (health == nullptr) {
                return damage;
            }
            // Lets through at most the life above the floor. With a life of 30 and a floor of 1, a
            // hit of 50 becomes 29 and a hit of 10 stays 10; at or below the floor it becomes 0.
            // The damage must not be negative, since std::clamp needs its low bound to be no
            // greater than its high one.
            return std::clamp(health->CurrentLife() - PlayerLifeFloor, 0.0f, damage);
        },
        this);
}

void TutorialRoomController::ProgressTutorial() {
    // Doors and scripts can both call this, even several times for one room; only the first call
    // counts until the next room is running.
    if (_isLeavingRoom || _isCompleted) {
        return;
    }
    _isLeavingRoom = true;
    if (Player* player = Player::Instance()) {
        player->Move(Vec3{0});
        player->SetEnabled(false);
    }
    // Whatever the room was doing when it was left: slow motion, a line on screen, a loop.
    if (_timeScaleFade != 0) {
        // A fade still running would write its own time scale over the 0 set below.
        StopRoutine(_timeScaleFade);
        _timeScaleFade = 0;
    }
    _isSlow = false;
    _isLooping = false;
    // These markers belong to the script of the room being left and must not be replayed in the
    // next one.
    _heldBack.clear();
    if (_dialoguePanel) {
        _dialoguePanel->SetActive(false);
    }
    SetJoystickEnabled(false);
    GameTime().SetTimeScale(0);

    // Before the first room the cover is already up from InternalInit, so there is nothing to
    // fade.
    if (_activeTutorialRoomIndex == 0) {
        LoadNextRoom();
    } else {
        FadeCover(true).Then(this, [this] { LoadNextRoom(); });
    }
}

void TutorialRoomController::LoadNextRoom() {
    TransitionSound(true);
    // The index counts the rooms already taken. With three rooms, calls at 0, 1 and 2 load a room
    // and the call at 3 completes the tutorial; an empty list completes it at once.
    if (_activeTutorialRoomIndex >= static_cast<int>(_tutorialRooms.size())) {
        CompleteTutorial();
        return;
    }

    if (RoomInstance* old = _currentRoom.Get()) {
        if (TimelinePlayer* director = _activeDirector.Get()) {
            // Removed before the stop, so that nothing the stop sets off is reported to this
            // controller.
            director->RemoveReceiver(*this);
            director->Stop();
        }
        if (RoomEnemyController* enemies = RoomEnemyController::Instance()) {
            // A copy keeps the loop valid should a kill change the controller's own list.
            const std::vector<Ref<Enemy>> live = enemies->LiveEnemies();
            for (auto enemy = live.rbegin(); enemy != live.rend(); ++enemy) {
                Damageable* health = *enemy ? (*enemy)->GetDamageable() : nullptr;
                if (health != nullptr && health->IsAlive()) {
                    health->Kill();
                }
            }
        }
        DestroyImmediate(old->GetSceneObject());
    }

    RoomInstance* room = _tutorialRooms[static_cast<size_t>(_activeTutorialRoomIndex)].Get();
    _activeTutorialRoomIndex += 1;
    if (room == nullptr) {
        Log::Error("Tutorial room {} is missing", _activeTutorialRoomIndex);
        // ProgressTutorial would refuse the call with the flag still set. The index has already
        // moved on, so missing rooms are passed one by one until a room is found or the list ends.
        _isLeavingRoom = false;
        ProgressTutorial();
        return;
    }
    _currentRoom = *room;
    room->GetSceneObject().SetActive(true);
    // A yard's walls and the street past them never move: each look draws in one call, as in a mission.
    MergeStaticBatches(room->GetSceneObject());
    SafeInvoke(_newRoomGenerated, *room);

    for (Door* door : room->GetSceneObject().GetComponentsInChildren<Door>(true)) {
        door->OnPlayerEntered.Add(this, &TutorialRoomController::ProgressTutorial);
    }
    // Scans _currentRoom, so it has to follow the assignment above.
    RefreshPathfinding();
    GameTime().SetTimeScale(1);

    TimelinePlayer* director = room->GetSceneObject().GetComponentInChildren<TimelinePlayer>();
    if (Player* player = Player::Instance()) {
        Transform& transform = player->GetTransform();
        transform.SetLocalPosition(Vec3{0});
        transform.SetLocalRotation(Quat{1, 0, 0, 0});
        if (auto* body = player->GetSceneObject().GetComponent<Rigidbody>()) {
            // The body keeps a world position and velocity of its own, so both are reset along
            // with the transform. The position is read after the local reset, which puts the
            // player at its parent's origin.
            body->SetPosition(transform.Position());
            body->SetVelocity(Vec3{0});
        }
    }
    if (PlayerCameraController* camera = PlayerCameraController::Instance()) {
        camera->OnNewRoomGenerated(room->GetTransform().Position(), room->GetBounds());
        // Comes after the player has been moved, or the camera would snap to the old place.
        camera->SnapToPlayer();
    }

    _activeDirector = director;
    if (director == nullptr) {
        Log::Error("Tutorial room {} has no script", room->GetSceneObject().Name());
        return;
    }
    director->AddReceiver(*this);
    SafeInvoke(DirectorChanged, *director);
    // Keeps the script from advancing with game time until ResumeTimeline chooses a mode.
    director->SetUpdateMode(TimelineUpdateMode::Manual);
    director->Play();
    SetDirectorStartTime(*director);

    PromiseUtils::WaitForEndOfFrame(1).Then(this,
                                            [this, loaded = Ref<RoomInstance>(room)] { AfterRoomLoaded(loaded); });
}

void TutorialRoomController::AfterRoomLoaded(Ref<RoomInstance> room) {
    TimelinePlayer* director = _activeDirector.Get();
    // The room may have been left or destroyed during the wait. Each later stage repeats the
    // check, so a late callback cannot unfreeze or start a different room.
    if (!room || room.Get() != _currentRoom.Get() || director == nullptr) {
        return;
    }
    PauseTimeline();
    GameTime().SetTimeScale(0);
    // Puts the script back at its first moment after a frame has run behind the cover.
    SetDirectorStartTime(*director);
    SafeInvoke(_newRoomFullyGenerated, *room);
    FadeCover(false).Then(this, [this, room] {
        if (room.Get() != _currentRoom.Get()) {
            return;
        }
        GameTime().SetTimeScale(1);
        PromiseUtils::WaitForEndOfFrame(2).Then(this, [this, room] {
            if (room.Get() != _currentRoom.Get()) {
                return;
            }
            // Cleared only here, so a door touched during the loading or the fade changes nothing.
            // The player stays disabled even now: SetPlayerActive, called by a marker or a fight
            // clip, hands over control.
            _isLeavingRoom = false;
            ResumeTimeline();
            SetJoystickEnabled(true);
        });
    });
}

void TutorialRoomController::CompleteTutorial() {
    // From here on ProgressTutorial does nothing, whatever the handlers of the completion event or
    // the old room's doors call.
    _isCompleted = true;
    PlayerState& state = PlayerStateController::GetState();
    state.DidPassTutorial = true;
    PlayerStateController::Save(false);
    SafeInvoke(TutorialCompleted());
    // ProgressTutorial left the time scale at 0, and the mission scene must not begin frozen.
    GameTime().SetTimeScale(1);
    Scenes().LoadScene(MissionSceneIndex);
}

void TutorialRoomController::SetDirectorStartTime(TimelinePlayer& director) {
    director.SetTime(0);
    // Setting the time alone does not advance a script that is not running; Evaluate applies what
    // it holds for time 0.
    director.Evaluate();
}

void TutorialRoomController::PauseTimeline() {
    if (TimelinePlayer* director = _activeDirector.Get()) {
        director->SetSpeed(0);
        director->Pause();
    }
}

void TutorialRoomController::ResumeTimeline() {
    TimelinePlayer* director = _activeDirector.Get();
    // A script that has run to its end stays there: resuming it would start the room over.
    if (director == nullptr || director->GetState() == TimelinePlayer::State::Stopped) {
        return;
    }
    // In slow motion the script runs on unscaled time, so it keeps its normal pace while the world
    // slows down.
    director->SetUpdateMode(_isSlow ? TimelineUpdateMode::UnscaledGameTime : TimelineUpdateMode::GameTime);
    // Lets a dialogue clip run past its end instead of jumping back to its start.
    _stopActiveLoops = true;
    _isLooping = false;
    director->SetSpeed(1);
    director->Resume();

    std::vector<const TutorialMarker*> heldBack;
    // The swap empties the list before the replay, so each entry is handled once and the loop does
    // not depend on changes to _heldBack. _isLooping is false by now, so OnNotify acts on the
    // markers instead of holding them again. A marker held twice acts once, because its second
    // turn finds it consumed.
    heldBack.swap(_heldBack);
    for (const TutorialMarker* marker : heldBack) {
        OnNotify(*director, *marker);
    }
}

// Jumps back and arms the loop again: the dialogue clip will return here at its next end, and
// markers are held back until ResumeTimeline. The flags are set even without a director.
void TutorialRoomController::LoopUntilInput(double time) {
    if (TimelinePlayer* director = _activeDirector.Get()) {
        director->SetTime(time);
    }
    _stopActiveLoops = false;
    _isLooping = true;
}

void TutorialRoomController::FlagTutorialStepDone() {
    // Listeners receive the number of the step just finished; the counter moves on afterwards.
    SafeInvoke(TutorialStepDone(), _currentTutorialStep);
    _currentTutorialStep += 1;
}

bool TutorialRoomController::IsDialogueShown() const {
    return _dialoguePanel && _dialoguePanel->ActiveSelf();
}

void TutorialRoomController::ToggleDialoguePanel(bool active) {
    if (_dialoguePanel) {
        _dialoguePanel->SetActive(active);
    }
}

void TutorialRoomController::SetDialogue(const std::string& characterName, const std::string& line) {
    ToggleDialoguePanel(true);
    // An earlier resume leaves this flag set, and with it the new line's clip would run on without
    // waiting for a tap.
    _stopActiveLoops = false;
    if (RevealingLabel* label = _text.Get()) {
        // The name is drawn all at once and the line after it from left to right, so only the line
        // appears to be spoken.
        label->SetText(
            fmt::format("<drawOrder=allatonce><c=black>{}</c>:\n<drawOrder=ltr>{}", UpperCase(characterName), line));
        label->Rebuild(true);
    }
}

void TutorialRoomController::OnClickedContinue() {
    if (!IsDialogueShown()) {
        return;
    }
    // A tap during the reveal only completes the text; it takes another tap to close the panel and
    // resume the script.
    if (RevealingLabel* label = _text.Get(); label != nullptr && label->IsRevealing()) {
        label->RevealAll();
        return;
    }
    ToggleDialoguePanel(false);
    ResumeTimeline();
}

void TutorialRoomController::SetPlayerActive(bool active) {
    Player* player = Player::Instance();
    if (player == nullptr) {
        return;
    }
    // While the player has no control the script may animate its object.
    if (auto* animator = player->GetSceneObject().GetComponent<Animator>()) {
        // The animator and the player's own control take turns, as both would move the same
        // object.
        animator->SetEnabled(!active);
    }
    // Drops the last movement order, so the player does not walk on with it after the change.
    player->Move(Vec3{0});
    player->SetEnabled(active);
}

void TutorialRoomController::WakeUpAllZombies() {
    if (const RoomEnemyController* enemies = RoomEnemyController::Instance()) {
        for (const Ref<Enemy>& enemy : enemies->LiveEnemies()) {
            if (Enemy* live = enemy.Get()) {
                // Ends the long busy time that the spawn clip gives its zombies.
                live->SetBusy(0);
            }
        }
    }
}

void TutorialRoomController::RefreshPathfinding() {
    RoomInstance* room = _currentRoom.Get();
    RoomPathfinder* pathfinder = RoomPathfinder::Instance();
    if (room != nullptr && pathfinder != nullptr) {
        pathfinder->ScanRoomInstance(*room);
    }
}

void TutorialRoomController::OnNotify(TimelinePlayer& origin, const Marker& marker) {
    const auto* tutorial = dynamic_cast<const TutorialMarker*>(&marker);
    // Checked before the loop test, so a used marker does not enter _heldBack.
    if (tutorial != nullptr && tutorial->DidConsume()) {
        Log::Info("received consumed message id {}", marker.name);
        return;
    }
    Log::Info("Received {}", marker.name);
    if (_isLooping) {
        // Playback that jumps back for a loop does not pass this moment again, so the marker would be lost
        // for good: it is heard once the loop lets go.
        Log::Info("Currently looping, ignore notification {} ({}) until the loop ends", marker.name, origin.ToString());
        if (tutorial != nullptr) {
            _heldBack.push_back(tutorial);
        }
        return;
    }
    // The marker is consumed only once its kind is known, so kinds not handled here stay
    // unconsumed for other receivers. Enemies are woken whether control is given or taken.
    if (const auto* control = dynamic_cast<const SetPlayerControlMarker*>(&marker);
        control != nullptr && control->TryConsume()) {
        SetPlayerActive(control->SetActive());
        WakeUpAllZombies();
        return;
    }
    if (const auto* refresh = dynamic_cast<const RefreshPathfindingControlMarker*>(&marker);
        refresh != nullptr && refresh->TryConsume()) {
        RefreshPathfinding();
    }
}

void TutorialRoomController::ToggleTimeScale() {
    // Slow motion does not change while a line is on screen.
    if (IsDialogueShown()) {
        return;
    }
    Log::Info("Time scale toggled {}", _isSlow);
    _isSlow = !_isSlow;
    if (TimelinePlayer* director = _activeDirector.Get()) {
        director->SetUpdateMode(_isSlow ? TimelineUpdateMode::UnscaledGameTime : TimelineUpdateMode::GameTime);
    }
    if (_timeScaleFade != 0) {
        // Two fades at once would overwrite each other's time scale on each frame.
        StopRoutine(_timeScaleFade);
    }
    _timeScaleFade =
        _isSlow ? StartRoutine(FadeTimeScale(1, _slowTimeScale)) : StartRoutine(FadeTimeScale(_slowTimeScale, 1));
}

// Moves the time scale in a straight line: from 1 to 0.2, halfway through, it is 1 + (0.2 - 1) *
// 0.5 = 0.6. Elapsed time is unscaled, since the fade would otherwise be slowed by the very scale
// it sets.
Routine TutorialRoomController::FadeTimeScale(float from, float to) {
    float elapsed = 0;
    while (elapsed < TimeScaleFadeTime) {
        GameTime().SetTimeScale(from + (to - from) * (elapsed / TimeScaleFadeTime));
        co_yield NextFrame{};
        elapsed += GameTime().UnscaledDeltaTime();
    }
    // The loop ends before it writes the exact target, so the target is set here.
    GameTime().SetTimeScale(to);
    // Marks the fade as finished, so that later calls do not try to stop a routine that has ended.
    _timeScaleFade = 0;
}

void TutorialRoomController::ShowCoverAtOnce() {
    if (LoadingScreen* cover = LoadingScreen::Instance()) {
        cover->Fade(true, false, true);
    }
}

Promise<> TutorialRoomController::FadeCover(bool isFadeIn) {
    LoadingScreen* cover = LoadingScreen::Instance();
    // Without a loading screen the promise is already resolved, so the room change goes on instead
    // of waiting for a fade that never comes.
    return cover != nullptr ? cover->Fade(isFadeIn, true, true) : Promise<>::Resolved();
}

void TutorialRoomController::SetJoystickEnabled(bool enabled) {
    const PlayerJoystick* stick = PlayerJoystick::Instance();
    if (Joystick* joystick = stick != nullptr ? stick->GetJoystick() : nullptr) {
        joystick->SetEnabled(enabled);
    }
}

}  // namespace rotfang
