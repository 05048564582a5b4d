/*
 * Scripted touches for the tutorial: a night light, the sound of a ball and a camera shake. The
 * night controller saves the renderer's ambient light when its clip starts and writes it back when
 * the clip stops, so the two calls have to pair up, which _isRunning ensures. The ball and the
 * shake are reached through method names registered in Describe, and they do without a sound
 * manager or camera that is not there.
 */
#include "missions/tutorial/tutorial_effects.hpp"

#include "combat/units/player.hpp"
#include "combat/units/player_camera_controller.hpp"
#include "data/record/player_state.hpp"
#include "data/record/player_state_controller.hpp"
#include "engine/animation/virtual_camera.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/application.hpp"
#include "menus/loading_screen.hpp"
#include "mission_ui/model_fx/player_fx.hpp"
#include "toolkit/sound/sound_manager.hpp"

namespace rotfang {

namespace {

constexpr std::string_view IdleSpeedParameter = "IdleSpeed";

// Null when no application exists, in which case the callers leave the light alone.
Renderer* FindRenderer() {
    return Application::Exists() ? Application::Current().FindSystem<Renderer>() : nullptr;
}

}  // namespace

void TutorialAct3Controller::Describe(Fields<TutorialAct3Controller>& fields) {
    fields.Add("ambientColor", &TutorialAct3Controller::_ambientColor);
    fields.Add("idleSpeed", &TutorialAct3Controller::_idleSpeed);
    fields.Add("act3AmbientIntensity", &TutorialAct3Controller::_act3AmbientIntensity);
}

void TutorialAct3Controller::OnControlTimeStart() {
    // A second start would save the night light itself as the previous one, and the room's own
    // light would be lost.
    if (_isRunning) {
        return;
    }
    _isRunning = true;
    if (Renderer* renderer = FindRenderer()) {
        _previousColor = renderer->Ambient().sky;
        _previousIntensity = renderer->Ambient().intensity;
        renderer->Ambient().sky = _ambientColor;
        renderer->Ambient().intensity = _act3AmbientIntensity;
    }
    if (Player* player = Player::Instance()) {
        player->UnitAnimator().HardSetFloat(IdleSpeedParameter, _idleSpeed);
    }
}

void TutorialAct3Controller::OnControlTimeStop() {
    // A stop without a start would write the fields' defaults, white at intensity 0, over the
    // room's light.
    if (!_isRunning) {
        return;
    }
    _isRunning = false;
    if (GameQualityController* quality = GameQualityController::Instance()) {
        quality->SetRendering(true);
    }
    if (Renderer* renderer = FindRenderer()) {
        renderer->Ambient().sky = _previousColor;
        renderer->Ambient().intensity = _previousIntensity;
    }
}

void TutorialBallController::Describe(Fields<TutorialBallController>& fields) {
    fields.Required("bounceAudioClip", &TutorialBallController::_bounnceAudioClip);
    fields.Method("PlayFx", &TutorialBallController::PlayFx);
    fields.Method("ThisHackIsUtterlyDisgusting", &TutorialBallController::ThisHackIsUtterlyDisgusting);
    fields.Method("ThisHackIsUtterlyDisgustingStop", &TutorialBallController::ThisHackIsUtterlyDisgustingStop);
}

void TutorialBallController::PlayFx() {
    // _shouldPlay starts false, so bounces are silent until the script calls
    // ThisHackIsUtterlyDisgusting, and silent again after its Stop twin. The flag decides only
    // whether a new bounce is played; it does not cut off a sound already started.
    if (!_shouldPlay || !_bounnceAudioClip) {
        return;
    }
    if (SoundManager* sound = SoundManager::Instance()) {
        PlayAudioRequest request(_bounnceAudioClip.Get(), Volume);
        sound->Play2DClip(request);
    }
}

void TutorialShakeController::Describe(Fields<TutorialShakeController>& fields) {
    fields.Inherit<MonoSingleton<TutorialShakeController>>();
    fields.Add("impulseSource", &TutorialShakeController::_impulseSource);
    fields.Add("shakeForce", &TutorialShakeController::_shakeForce);
    fields.Add("vibrateAmplitude", &TutorialShakeController::_vibrateAmplitude);
    fields.Add("vibrateDuration", &TutorialShakeController::_vibrateDuration);
    fields.Method("Shake", &TutorialShakeController::Shake);
}

void TutorialShakeController::Shake() {
    // As the player's own hits do: the follow camera shakes when there is one, any other camera by impulse.
    if (PlayerCameraController* camera = PlayerCameraController::Instance()) {
        camera->AddShakeForce(_shakeForce);
    } else if (ImpulseSource* source = _impulseSource.Get()) {
        // Reached only without a follow camera. With neither camera nor impulse source nothing
        // shakes, but the phone can still buzz.
        source->GenerateImpulse(_shakeForce);
    }
    // The setting governs the buzz alone; the camera has been shaken by now whatever it says.
    if (PlayerStateController::GetState().Settings().VibrationEnable) {
        DeviceHaptics::Vibrate(static_cast<int>(_vibrateDuration), DeviceHaptics::Amplitude(_vibrateAmplitude));
    }
}

}  // namespace rotfang
