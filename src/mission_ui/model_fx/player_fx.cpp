/*
 * Gives feedback when the player is healed, hurt or killed: sound, number, particles and
 * vibration. The components subscribe to a Damageable's events and react in the callbacks; the
 * heal effect finds its player through the scene, the hit vibration on its own object. A pulse
 * passes the settings check and the strength conversion before it reaches the one motor they
 * share.
 */
#include "mission_ui/model_fx/player_fx.hpp"

#include "combat/health/damageable.hpp"
#include "combat/weapons/projectile_weapon.hpp"
#include "data/record/player_state_controller.hpp"
#include "data/record/settings_state.hpp"
#include "engine/core/number_format.hpp"
#include "engine/core/run_long.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "mission_ui/damage_numbers/damage_indicator_controller.hpp"
#include "mission_ui/player_lookup.hpp"
#include "toolkit/sound/sound_manager.hpp"

#include <cmath>

namespace rotfang {
namespace {

// The slot Vibrate and SetMotor share through RunLong; both must ask for this same type to reach
// the same motor.
struct HapticsMotor {
    DeviceHaptics::Motor motor;
};

}  // namespace

void DeviceHaptics::Vibrate(int milliseconds, int amplitude) {
    // An empty std::function tests false, and calling it would throw, so without a motor the pulse
    // is dropped.
    if (const Motor& motor = RunLong<HapticsMotor>().motor) {
        motor(milliseconds, amplitude);
    }
}

void DeviceHaptics::SetMotor(Motor motor) {
    RunLong<HapticsMotor>().motor = std::move(motor);
}

int DeviceHaptics::Amplitude(float strength) {
    // Clamping comes before scaling, so 1.5 gives 255 and -1 gives 0. Rounding matters too: 0.5
    // becomes 127.5 and then 128, where a plain cast would give 127.
    return static_cast<int>(std::lround(std::clamp(strength, 0.0f, 1.0f) * 255.0f));
}

void PlayerHealFx::Describe(Fields<PlayerHealFx>& fields) {
    fields.Add("healClip", &PlayerHealFx::_healClip);
}

void PlayerHealFx::Start() {
    _particleSystem = GetSceneObject().GetComponent<ParticleSystem>();
    if (const Scene* scene = GetSceneObject().GetScene()) {
        if (Damageable* player = FindPlayerHealth(*scene)) {
            Watch(*player);
        }
    }
}

void PlayerHealFx::Watch(Damageable& player) {
    // An earlier subscription is not removed, so watching a second player keeps the first one as
    // well.
    player.Healed.Add(this, &PlayerHealFx::OnHealed);
}

void PlayerHealFx::OnHealed(Damageable& player, float amount) {
    if (SoundManager* sounds = SoundManager::Instance(); sounds != nullptr && _healClip) {
        PlayAudioRequest request(_healClip.Get(), 1.0f, 1.0f);
        sounds->Play2DClip(request);
    }
    if (DamageIndicatorController* numbers = DamageIndicatorController::Instance()) {
        // The number shown is ten times the amount, with the fraction cut after scaling: a heal of
        // 2.57 becomes 25.7 and shows as 25.
        numbers->Display(player.GetTransform(), FormatNumber(std::trunc(amount * 10), "N0"), DamageDisplayType::Heal,
                         1);
    }
    if (ParticleSystem* particles = _particleSystem.Get()) {
        // The particle object is moved at each heal, before it plays, so the burst starts where
        // the player is now.
        particles->GetTransform().SetPosition(player.GetTransform().Position());
        particles->Play(true);
    }
}

void PlayerHitVibration::Describe(Fields<PlayerHitVibration>& fields) {
    fields.Bounded("damagedVibrateDuration", &PlayerHitVibration::_damagedVibrateDuration, 0, 5000);
    fields.Bounded("diedVibrateDuration", &PlayerHitVibration::_diedVibrateDuration, 0, 5000);
    fields.Bounded("damageVibrateAmplitude", &PlayerHitVibration::_damageVibrateAmplitude, 0.0f, 1.0f);
    fields.Bounded("diedVibrateAmplitude", &PlayerHitVibration::_diedVibrateAmplitude, 0.0f, 1.0f);
}

void PlayerHitVibration::Awake() {
    Damageable* player = GetSceneObject().GetComponent<Damageable>();
    if (player == nullptr) {
        return;
    }
    player->Damaged.Add(this, [this](Damageable&, float) { Pulse(_damagedVibrateDuration, _damageVibrateAmplitude); });
    player->Died.Add(this, [this](Damageable&) { Pulse(_diedVibrateDuration, _diedVibrateAmplitude); });
}

void PlayerHitVibration::Pulse(int milliseconds, float amplitude) {
    // The setting is read at each pulse, not when subscribing, so switching it takes effect from
    // the next hit.
    if (PlayerStateController::GetState().Settings().VibrationEnable) {
        DeviceHaptics::Vibrate(milliseconds, DeviceHaptics::Amplitude(amplitude));
    }
}

void WeaponVibration::Describe(Fields<WeaponVibration>& fields) {
    fields.Add("duration", &WeaponVibration::_duration);
    fields.Add("amplitude", &WeaponVibration::_amplitude);
}

void WeaponVibration::Awake() {
    if (ProjectileWeapon* weapon = GetSceneObject().GetComponent<ProjectileWeapon>()) {
        weapon->Fired.Add(this, [](BaseWeapon&) {});
    }
}

}  // namespace rotfang
