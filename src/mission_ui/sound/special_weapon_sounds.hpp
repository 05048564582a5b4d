#pragma once

#include "mission_ui/sound/weapon_sound_controllers.hpp"

#include <cstdint>

namespace rotfang {

class FlameThrower;
class Minigun;
class OneShotAudioSource;

/// The flamethrower's roar: one flat loop that fades in with the first tick of a burst, from a random
/// point of the clip, and fades out when the weapon stops firing.
///
///     FlamethrowerSoundController: {shotFxPack: {clips: [Sounds/Weapons/FlameRoar]}, fadeTime: 0.2}
class FlamethrowerSoundController : public WeaponSoundController {
public:
    static void Describe(Fields<FlamethrowerSoundController>& fields);

    bool IsLooping() const;

protected:
    void AwakeInternal(AmmoBasedWeapon& weapon) override;
    void OnWeaponFired(AmmoBasedWeapon& weapon) override;

private:
    void OnStoppedFiring();

    float _fadeTime = 0.2f;
    Ref<FlameThrower> _flamethrower;
    Ref<OneShotAudioSource> _audioSourceLoop;
    std::uint64_t _loopHandOut = 0;
};

enum class MinigunSoundType : std::int32_t { None = 0, Warmup = 1, Loop = 2, Cooldown = 3 };

/// The minigun's shots, and its barrels heard spinning up (pitched to last the whole warm-up), turning at
/// full speed and winding down.
///
///     MinigunSoundController: {shotFxPack: {...}, spinStart: {...}, spinLoop: {...}, spinStop: {...}}
class MinigunSoundController : public WeaponSoundController {
public:
    static void Describe(Fields<MinigunSoundController>& fields);

    MinigunSoundType CurrentSoundType() const { return _currentSoundType; }

protected:
    void AwakeInternal(AmmoBasedWeapon& weapon) override;

private:
    /// The gun reports its warm-up in seconds; the spin sound goes by the share of the full warm-up.
    void OnSpinChanged(float previousSeconds, float newSeconds);
    void Switch(MinigunSoundType type, const AudioClipFxPack& pack, float targetTime);

    AudioClipFxPack _spinStart;
    AudioClipFxPack _spinLoop;
    AudioClipFxPack _spinStop;
    MinigunSoundType _currentSoundType = MinigunSoundType::None;
    Ref<Minigun> _minigun;
    Ref<OneShotAudioSource> _currentFx;
    std::uint64_t _currentFxHandOut = 0;  ///< The source's hand-out that plays the spin sound.
};

}  // namespace rotfang
