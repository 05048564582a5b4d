/*
 * Carries a mission's win from its objective to its listeners, and records how the mission went.
 * The mission's start creates an objective tracker, whose completion is passed on from
 * MissionCompleted to MissionComplete. Separately, the completion controller waits for the
 * mission's end and writes the share of rooms reached to the player's state. The trackers hold the
 * mission by Ref and take their listeners off only if it still exists.
 */
#include "missions/objectives/mission_objective_tracker.hpp"

#include "data/record/player_state.hpp"
#include "data/record/player_state_controller.hpp"
#include "missions/difficulty/game_difficulty_controller.hpp"
#include "missions/mission_controller.hpp"
#include "toolkit/core/safe_invoke.hpp"

namespace rotfang {

BaseObjectiveTracker::BaseObjectiveTracker(MissionController& mission) : _mission(mission) {
    _roomCleared = mission.RoomCleared().Add([this] { OnRoomCleared(); });
    _exitDoor = mission.PlayerEnteredExitDoor().Add([this] { OnPlayerEnteredExitDoor(); });
}

BaseObjectiveTracker::~BaseObjectiveTracker() {
    if (MissionController* mission = _mission.Get()) {
        mission->RoomCleared().Remove(_roomCleared);
        mission->PlayerEnteredExitDoor().Remove(_exitDoor);
    }
}

void BaseObjectiveTracker::CompleteMission() {
    if (_isMissionComplete) {
        return;
    }
    // Set before the event goes out, so a listener that calls back in here finds the mission
    // already complete.
    _isMissionComplete = true;
    SafeInvoke(MissionCompleted);
}

void BaseObjectiveTracker::ObjectiveUpdated() {
    SafeInvoke(ObjectivesUpdated);
}

MissionObjectiveTracker::MissionObjectiveTracker(MissionController& mission) : _mission(mission) {
    _started = mission.MissionStarted.Add([this] {
        if (MissionController* owner = _mission.Get()) {
            // A further start replaces the tracker, and the old one's destructor takes its
            // listeners off the mission.
            _objectiveTracker = std::make_unique<ClearAllRoomsObjectiveTracker>(*owner);
            _objectiveTracker->MissionCompleted.Add([this] { SafeInvoke(MissionComplete); });
        }
    });
}

MissionObjectiveTracker::~MissionObjectiveTracker() {
    if (MissionController* mission = _mission.Get()) {
        mission->MissionStarted.Remove(_started);
    }
}

void MissionCompletionController::InternalInit() {
    if (MissionController* mission = MissionController::Instance()) {
        _endedListener = mission->MissionEnded.Add(this, &MissionCompletionController::OnMissionEnded);
    }
}

void MissionCompletionController::InternalOnDestroy() {
    if (MissionController* mission = MissionController::UnsafeInstance(); mission != nullptr && _endedListener != 0) {
        mission->MissionEnded.Remove(_endedListener);
    }
    _endedListener = 0;
}

void MissionCompletionController::OnMissionEnded(bool didWin, bool /*didAbort*/) {
    const MissionController* mission = MissionController::Instance();
    PlayerState& state = PlayerStateController::GetState();
    // When neither condition holds, even a win leaves both the record and the boss counter as they
    // were.
    if (mission == nullptr || (!mission->IsCurrentBoss() && !state.DidPassWorld)) {
        return;
    }
    const MissionMapProvider& map = mission->Map();
    // A loss at room index 3 of 12 gives 0.25. The floor of 1 keeps an empty map from dividing by
    // zero.
    const float ratio =
        didWin ? 1.0f : static_cast<float>(map.CurrentRoomIndex) / static_cast<float>(std::max(map.RoomCount(), 1));
    const GameDifficultyController* difficulty = GameDifficultyController::Instance();
    state.LogMissionCompletionRatio(ratio,
                                    difficulty != nullptr ? difficulty->MaxGamesStarGainPerformanceToAverage() : 5);
    if (didWin) {
        state.ProgressBossCounter();
    }
}

}  // namespace rotfang
