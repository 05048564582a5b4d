#pragma once

#include "engine/audio/audio_mixer.hpp"
#include "engine/content/asset_ref.hpp"
#include "toolkit/core/mono_singleton.hpp"

namespace rotfang {

/// The mission's switch between two mixes: the fighting mix, and a calm one while the room is clear, a
/// picker is open or the game is paused.
///
///     GameSoundController: {regularSnapshot: Sounds/Mixer/Regular, clearRoomSnapshot: Sounds/Mixer/ClearedRoom}
class GameSoundController final : public MonoSingleton<GameSoundController> {
public:
    static void Describe(Fields<GameSoundController>& fields);

    /// Follows the rooms of the scene's room provider (fighting once a room is built, calm once cleared),
    /// the ability and weapon pickers, and the pause screen.
    void Start() override;

    /// Blends to the calm mix (true) or the fighting mix over the transition time; for scenes without
    /// a mission, such as the tutorial.
    void TransitionToSnapshotManually(bool isClear);

    // What the mission tells the mix, each from its own event.
    void OnPickerVisibilityChanged(bool isShown);
    void OnPauseStateChanged(bool isPaused);
    void OnNewRoomFullyGenerated();
    void OnRoomCleared();

    bool IsClear() const { return _isClear; }
    bool IsInWindow() const { return _isInWindow; }

protected:
    void InternalInit() override {}
    /// The pickers' events outlive the scene: this controller leaves them.
    void InternalOnDestroy() override;

private:
    void TransitionTo(const AssetRef<AudioMixerSnapshot>& snapshot, float seconds) const;

    AssetRef<AudioMixerSnapshot> _regularSnapshot;
    AssetRef<AudioMixerSnapshot> _clearRoomSnapshot;
    float _snapshotTransitionTime = 0.4f;
    bool _isClear = false;
    bool _isInWindow = false;
};

}  // namespace rotfang
