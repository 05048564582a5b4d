#pragma once

#include "engine/audio/audio_mixer.hpp"
#include "engine/content/asset_ref.hpp"
#include "engine/content/fields.hpp"
#include "engine/core/routine.hpp"
#include "engine/scene/component.hpp"

namespace rotfang {

class Humanoid;
class Joystick;

/// The child whom the player steers for a while: once the script hands over, the stick and the keys move
/// the child instead, a marker blinks under it, and the doors let it through as they let the player.
class TimmyController : public Component {
public:
    static constexpr float BlinkTime = 0.2f;
    static constexpr int Blinks = 3;
    static constexpr float MovementSpeedChange = -0.4f;

    static void Describe(Fields<TimmyController>& fields);

    void Awake() override;
    void FixedUpdate() override;

    /// Ignored once taken, and while a line of dialogue is on screen.
    void TakeControl();
    bool DidTakeControl() const { return _didTakeControl; }
    bool IsSteering() const { return _isSteering; }

private:
    Routine TakeControlRoutine();

    Ref<SceneObject> _playerMarker;
    Ref<Joystick> _joystick;
    AssetRef<AudioMixerSnapshot> _timmyMixerSnapshot;
    float _snapshotTransitionTime = 0.4f;
    Ref<Humanoid> _owner;
    bool _didTakeControl = false;
    bool _isSteering = false;
};

}  // namespace rotfang
