/*
 * Moves the audio mixer between two snapshots as rooms, pickers and pauses come and go. Start
 * subscribes the handlers, which record their state in two flags, room clear and picker open, and
 * then blend through TransitionTo. Opening a picker or pausing switches to the calm mix in zero
 * seconds. The way back is a timed blend that first consults the flags, so closing one window
 * doesn't bring the fight back into a cleared room.
 */
#include "mission_ui/sound/game_sound_controller.hpp"

#include "mission_ui/pickers/pickers.hpp"
#include "mission_ui/screens/pause_screen.hpp"
#include "missions/rooms/room_provider.hpp"

namespace rotfang {

void GameSoundController::Describe(Fields<GameSoundController>& fields) {
    fields.Inherit<MonoSingleton<GameSoundController>>();
    fields.Required("regularSnapshot", &GameSoundController::_regularSnapshot);
    fields.Required("clearRoomSnapshot", &GameSoundController::_clearRoomSnapshot);
    fields.Add("snapshotTransitionTime", &GameSoundController::_snapshotTransitionTime);
}

void GameSoundController::Start() {
    // The meta-perk and angel pickers open outside the fight's mix and are not heard.
    AbilityPickerScreen::Events().MenuVisibilityChanged.Add(this, &GameSoundController::OnPickerVisibilityChanged);
    WeaponPickerScreen::Events().MenuVisibilityChanged.Add(this, &GameSoundController::OnPickerVisibilityChanged);
    // The pause screen and the room provider are both optional; without them only the pickers
    // drive the mix.
    if (PauseScreen* pause = PauseScreen::Instance()) {
        pause->PauseStateChanged.Add(this, &GameSoundController::OnPauseStateChanged);
    }
    if (IRoomProvider* provider = RoomProvider::Current()) {
        provider->NewRoomFullyGenerated().Add(this, [this](RoomInstance&) { OnNewRoomFullyGenerated(); });
        provider->RoomCleared().Add(this, &GameSoundController::OnRoomCleared);
    }
}

// Each picker subscription made in Start needs its matching removal here.
void GameSoundController::InternalOnDestroy() {
    AbilityPickerScreen::Events().MenuVisibilityChanged.RemoveOwner(this);
    WeaponPickerScreen::Events().MenuVisibilityChanged.RemoveOwner(this);
}

// A snapshot that does not resolve leaves the current mix playing.
void GameSoundController::TransitionTo(const AssetRef<AudioMixerSnapshot>& snapshot, float seconds) const {
    if (const AudioMixerSnapshot* mix = snapshot.Get()) {
        mix->TransitionTo(seconds);
    }
}

// Leaves both flags alone, so the next picker or pause event still decides by the last room state.
void GameSoundController::TransitionToSnapshotManually(bool isClear) {
    TransitionTo(isClear ? _clearRoomSnapshot : _regularSnapshot, _snapshotTransitionTime);
}

void GameSoundController::OnPickerVisibilityChanged(bool isShown) {
    _isInWindow = isShown;
    if (isShown) {
        TransitionTo(_clearRoomSnapshot, 0);
    } else if (!_isClear) {
        TransitionTo(_regularSnapshot, _snapshotTransitionTime);
    }
}

// Pausing sets no flag of its own. On resume the fighting mix returns only if the room is not
// clear and no picker is still open underneath.
void GameSoundController::OnPauseStateChanged(bool isPaused) {
    if (isPaused) {
        TransitionTo(_clearRoomSnapshot, 0);
    } else if (!_isClear && !_isInWindow) {
        TransitionTo(_regularSnapshot, _snapshotTransitionTime);
    }
}

void GameSoundController::OnNewRoomFullyGenerated() {
    if (_isInWindow) {
        return;
    }
    _isClear = false;
    TransitionTo(_regularSnapshot, _snapshotTransitionTime);
}

void GameSoundController::OnRoomCleared() {
    // Set even while a picker is open, so that closing it keeps the calm mix.
    _isClear = true;
    TransitionTo(_clearRoomSnapshot, _snapshotTransitionTime);
}

}  // namespace rotfang
