/*
 * Hands the joystick to a child unit once, then drives that unit on each fixed update. TakeControl
 * starts a routine that blinks the marker and sets _isSteering only at its end, which is what
 * FixedUpdate waits for. _didTakeControl is set at the start, so the two flags differ while the
 * marker blinks.
 */
#include "missions/tutorial/timmy_controller.hpp"

#include "combat/units/humanoid.hpp"
#include "combat/units/layers.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/joystick.hpp"
#include "missions/tutorial/tutorial_room_controller.hpp"

namespace rotfang {

void TimmyController::Describe(Fields<TimmyController>& fields) {
    fields.Add("playerMarker", &TimmyController::_playerMarker);
    fields.Required("joystick", &TimmyController::_joystick);
    fields.Add("timmyMixerSnapshot", &TimmyController::_timmyMixerSnapshot);
    fields.Add("snapshotTransitionTime", &TimmyController::_snapshotTransitionTime);
    fields.Method("TakeControl", &TimmyController::TakeControl);
}

void TimmyController::Awake() {
    _owner = GetComponent<Humanoid>();
    if (_playerMarker) {
        _playerMarker->SetActive(false);
    }
    _isSteering = false;
}

void TimmyController::TakeControl() {
    const TutorialRoomController* tutorial = TutorialRoomController::Instance();
    if (_didTakeControl || (tutorial != nullptr && tutorial->IsDialogueShown())) {
        return;
    }
    // Set before the routine starts, so a second call during the blinking cannot start another
    // one.
    _didTakeControl = true;
    StartRoutine(TakeControlRoutine());
}

Routine TimmyController::TakeControlRoutine() {
    if (const AudioMixerSnapshot* snapshot = _timmyMixerSnapshot.Get()) {
        snapshot->TransitionTo(_snapshotTransitionTime);
    }
    if (_playerMarker) {
        // Three blinks of 0.2 on and 0.2 off hold the steering back for 1.2 seconds; without a
        // marker it begins at once.
        for (int blink = 0; blink < Blinks; ++blink) {
            _playerMarker->SetActive(true);
            co_yield Seconds{BlinkTime};
            _playerMarker->SetActive(false);
            co_yield Seconds{BlinkTime};
        }
        _playerMarker->SetActive(true);
    }
    _isSteering = true;
    if (Humanoid* owner = _owner.Get()) {
        owner->EnableColliders();
        owner->GetSceneObject().SetLayer(Layers::Player);
        owner->StatController().ModifyStat(StatType::MovementSpeed, MovementSpeedChange);
    }
}

void TimmyController::FixedUpdate() {
    Humanoid* owner = _owner.Get();
    if (!_isSteering || owner == nullptr) {
        return;
    }
    const Joystick* joystick = _joystick.Get();
    const Vec2 axes = joystick != nullptr ? joystick->Direction() : Vec2{0};
    // Only the stick's direction counts, not its tilt: axes of (0.3, 0.4) become (0.6, 0, 0.8).
    // The length test keeps a centred stick away from normalize, which would divide by zero.
    owner->Move(glm::length(axes) > 0 ? glm::normalize(Vec3{axes.x, 0, axes.y}) : Vec3{0});
}

}  // namespace rotfang
