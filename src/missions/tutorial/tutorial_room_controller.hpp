#pragma once

#include "engine/animation/timeline.hpp"
#include "engine/core/event.hpp"
#include "missions/rooms/room_provider.hpp"
#include "toolkit/core/mono_singleton.hpp"

#include <string>
#include <vector>

namespace rotfang {

class Button;
class RevealingLabel;
class RoomInstance;
class TimelinePlayer;
class TutorialMarker;

/// Runs the first-run tutorial: a fixed chain of rooms placed in the tutorial scene, each with its own
/// script on a timeline. It loads the rooms one after another behind the loading cover, drives each
/// room's timeline (paused, held in a loop, resumed), shows the dialogue, reports the tutorial's steps, and
/// after the last room marks the tutorial passed, saves and starts the first mission. In its scene it is
/// the room provider, so enemies, loot and the camera find the tutorial's room as they find a mission's.
class TutorialRoomController : public MonoSingleton<TutorialRoomController>,
                               public MarkerReceiver,
                               public IRoomProvider {
public:
    static constexpr int MissionSceneIndex = 2;
    static constexpr int TutorialSceneIndex = 3;
    /// Added to the player's reload speed for the whole tutorial.
    static constexpr float ReloadSpeedBonus = 3.5f;
    /// Real seconds over which the slow motion comes and goes.
    static constexpr float TimeScaleFadeTime = 0.5f;
    /// The least life a hit leaves the player with here: the tutorial hurts but never kills.
    static constexpr float PlayerLifeFloor = 0.1f;

    static void Describe(Fields<TutorialRoomController>& fields);

    static Event<>& TutorialStarted();
    /// The number of the step just done, from 1.
    static Event<int>& TutorialStepDone();
    static Event<>& TutorialCompleted();

    void OnNotify(TimelinePlayer& origin, const Marker& marker) override;

    /// Called by the scripts at the end of each step.
    void FlagTutorialStepDone();
    /// Slow motion on or off; ignored while the dialogue shows.
    void ToggleTimeScale();
    void ToggleDialoguePanel(bool active);
    /// The first tap completes a line still being written; the next closes it and lets the script go on.
    void OnClickedContinue();

    /// Shows the panel with the speaker's name at once and writes the line out letter by letter.
    void SetDialogue(const std::string& characterName, const std::string& line);
    /// Holds the script in a loop from `time` (the start of the clip that holds it) until it is resumed.
    void LoopUntilInput(double time);
    void ResumeTimeline();
    void PauseTimeline();
    /// Hands the player the controls, or takes them away so that the script may move the player.
    void SetPlayerActive(bool active);
    /// Ends the sleep of every live enemy.
    void WakeUpAllZombies();
    void RefreshPathfinding();
    /// The next room, behind the cover: also what every door of a tutorial room leads to.
    void ProgressTutorial();

    bool IsLooping() const { return _isLooping; }
    void SetLooping(bool looping) { _isLooping = looping; }
    bool StopActiveLoops() const { return _stopActiveLoops; }
    void SetStopActiveLoops(bool stop) { _stopActiveLoops = stop; }
    bool IsSlow() const { return _isSlow; }
    SceneObject* DialoguePanel() const { return _dialoguePanel.Get(); }
    bool IsDialogueShown() const;
    TimelinePlayer* ActiveDirector() const { return _activeDirector.Get(); }
    /// The number of rooms loaded so far.
    int LoadedRooms() const { return _activeTutorialRoomIndex; }
    const std::vector<Ref<RoomInstance>>& Rooms() const { return _tutorialRooms; }

    RoomInstance* CurrentRoomInstance() const override { return _currentRoom.Get(); }
    Event<RoomInstance&>& NewRoomGenerated() override { return _newRoomGenerated; }
    Event<RoomInstance&>& NewRoomFullyGenerated() override { return _newRoomFullyGenerated; }
    Event<>& RoomCleared() override { return _roomCleared; }
    Event<>& PlayerEnteredDoor() override { return _playerEnteredDoor; }
    Event<>& PlayerEnteredExitDoor() override { return _playerEnteredExitDoor; }

    /// Raised with each room's timeline player once it takes over.
    Event<TimelinePlayer&> DirectorChanged;

protected:
    void InternalInit() override;
    void InternalOnDestroy() override;

private:
    void StartTutorial();
    void LoadNextRoom();
    void CompleteTutorial();
    void AfterRoomLoaded(Ref<RoomInstance> room);
    void ShowCoverAtOnce();
    Promise<> FadeCover(bool isFadeIn);
    void SetJoystickEnabled(bool enabled);
    void SetDirectorStartTime(TimelinePlayer& director);
    Routine FadeTimeScale(float from, float to);
    void GuardPlayerLife();

    Ref<SceneObject> _tutorialContainer;
    Ref<SceneObject> _dialoguePanel;
    Ref<RevealingLabel> _text;
    std::vector<Ref<RoomInstance>> _tutorialRooms;
    Ref<Button> _continueButton;
    float _slowTimeScale = 0.2f;

    int _activeTutorialRoomIndex = 0;
    int _currentTutorialStep = 1;
    bool _isSlow = false;
    bool _stopActiveLoops = false;
    bool _isLooping = false;
    bool _isLeavingRoom = false;
    bool _isCompleted = false;
    ListenerId _sceneListener = 0;
    ListenerId _continueListener = 0;
    RoutineId _timeScaleFade = 0;
    /// Markers that arrived while a loop held the script, heard when it lets go.
    std::vector<const TutorialMarker*> _heldBack;
    Ref<TimelinePlayer> _activeDirector;
    Ref<RoomInstance> _currentRoom;

    Event<RoomInstance&> _newRoomGenerated;
    Event<RoomInstance&> _newRoomFullyGenerated;
    Event<> _roomCleared;
    Event<> _playerEnteredDoor;
    Event<> _playerEnteredExitDoor;
};

}  // namespace rotfang
