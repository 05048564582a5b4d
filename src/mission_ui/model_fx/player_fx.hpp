#pragma once

#include "engine/audio/audio_clip.hpp"
#include "engine/content/asset_ref.hpp"
#include "engine/content/fields.hpp"
#include "engine/scene/component.hpp"

#include <functional>

namespace rotfang {

class Damageable;
class ParticleSystem;

/// The device's vibrator, on its 0..255 strength scale. Desktop builds have none, so a pulse goes nowhere
/// unless a motor is given: a phone port gives its own, a test one that counts.
class DeviceHaptics {
public:
    using Motor = std::function<void(int milliseconds, int amplitude)>;

    static void Vibrate(int milliseconds, int amplitude);
    /// An empty motor leaves the device without one.
    static void SetMotor(Motor motor);
    /// A strength of 0..1 on the device's scale: 0.25 is 64.
    static int Amplitude(float strength);
};

/// What a heal looks and sounds like on the player: a clip, a green number of the amount and a burst of
/// particles at the player's feet.
///
///     PlayerHealFx: {healClip: Sounds/Player/Heal}   # beside the heal ParticleSystem
class PlayerHealFx : public Component {
public:
    static void Describe(Fields<PlayerHealFx>& fields);

    /// Listens to the scene's player; without one it shows nothing.
    void Start() override;

    void Watch(Damageable& player);

private:
    void OnHealed(Damageable& player, float amount);

    AssetRef<AudioClip> _healClip;
    Ref<ParticleSystem> _particleSystem;
};

/// Shakes the device when the player on the same object is hurt or dies, while vibration is on in the
/// settings. Durations in milliseconds, strengths 0..1.
///
///     PlayerHitVibration: {damagedVibrateDuration: 100, damageVibrateAmplitude: 0.25}
class PlayerHitVibration : public Component {
public:
    static void Describe(Fields<PlayerHitVibration>& fields);

    void Awake() override;

private:
    static void Pulse(int milliseconds, float amplitude);

    int _damagedVibrateDuration = 100;
    int _diedVibrateDuration = 100;
    float _damageVibrateAmplitude = 0.25f;
    float _diedVibrateAmplitude = 0.25f;
};

/// Listens to the gun's shots on the same object and leaves them alone: shots never shake the device.
/// The tuning is kept for weapons authored with it.
class WeaponVibration : public Component {
public:
    static void Describe(Fields<WeaponVibration>& fields);

    void Awake() override;

private:
    int _duration = 50;
    float _amplitude = 0.25f;
};

}  // namespace rotfang
