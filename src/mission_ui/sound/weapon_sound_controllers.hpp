#pragma once

#include "combat/weapons/ammo_based_weapon.hpp"
#include "data/sound/audio_clip_fx_pack.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_mixer.hpp"
#include "engine/content/asset_ref.hpp"
#include "engine/scene/scene_object.hpp"
#include "toolkit/core/quill_behaviour.hpp"

#include <vector>

namespace rotfang {

using AudioClipList = std::vector<AssetRef<AudioClip>>;

/// The base of a weapon's sounds: it sits beside a weapon of its kind and hears every shot of it.
template <typename TWeapon>
class BaseWeaponSoundController : public QuillBehaviour {
public:
    static void Describe(Fields<BaseWeaponSoundController>&) {}

    void Awake() override {
        TWeapon* weapon = GetSceneObject().template GetComponent<TWeapon>();
        if (weapon == nullptr) {
            return;
        }
        weapon->Fired.Add(this, [this, weapon](BaseWeapon&) { OnWeaponFired(*weapon); });
        AwakeInternal(*weapon);
    }

protected:
    virtual void AwakeInternal(TWeapon& /*weapon*/) {}
    virtual void OnWeaponFired(TWeapon& weapon) = 0;
};

/// Plays a list of clips in order at one pitch, each waiting for the one before, at a world point.
struct ClipSequence {
    /// The pitch that makes the clips last `time` together; 0 when they cannot (no time, no length).
    static float PitchToLast(const std::vector<AudioClip*>& clips, float time);
    /// `checkEach` asks the sound setting before every clip (a skipped clip still takes its time);
    /// otherwise once, at the start.
    static Routine Play(Ref<Component> owner, std::vector<AudioClip*> clips, float pitch, float volume,
                        AudioMixerGroup* mixer, bool checkEach);
};

/// A clip weapon's reload heard as a sequence of steps (magazine out, in, slide), each drawn from its
/// alternatives and pitched together so that the sequence ends with the reload.
///
///     reloadSequence: [[Sounds/Weapons/MagOut], [Sounds/Weapons/MagIn, Sounds/Weapons/MagIn2], [Sounds/Weapons/Slide]]
class ClipWeaponSoundController : public BaseWeaponSoundController<AmmoBasedWeapon> {
public:
    static void Describe(Fields<ClipWeaponSoundController>& fields);

    AmmoBasedWeapon* Weapon() const { return _weapon.Get(); }
    /// The clips drawn for the reload under way.
    const std::vector<AudioClip*>& ReloadClips() const { return _reloadClips; }
    float ReloadPitch() const { return _reloadPitch; }

protected:
    void AwakeInternal(AmmoBasedWeapon& weapon) override;

private:
    void OnReloadStarted(AmmoBasedWeapon& weapon);

    std::vector<AudioClipList> _reloadSequence;
    AssetRef<AudioMixerGroup> _reloadMixer;
    float _reloadSequenceVolume = 1;
    std::vector<AudioClip*> _reloadClips;
    float _reloadPitch = 0;
    Ref<AmmoBasedWeapon> _weapon;
};

/// A gun's shots and reload: the shot pack at the muzzle on every shot.
///
///     WeaponSoundController: {shotFxPack: {clips: [Sounds/Weapons/PistolShot], pitchRandomnessFactor: 0.08}}
class WeaponSoundController : public ClipWeaponSoundController {
public:
    static void Describe(Fields<WeaponSoundController>& fields);

    const AudioClipFxPack& ShotFxPack() const { return _shotFxPack; }

protected:
    void OnWeaponFired(AmmoBasedWeapon& weapon) override;

    AudioClipFxPack _shotFxPack;
};

/// A rifle whose empty clip rings out: the last shot of a clip plays its own pack.
class M1GarandSoundController : public WeaponSoundController {
public:
    static void Describe(Fields<M1GarandSoundController>& fields);

protected:
    void OnWeaponFired(AmmoBasedWeapon& weapon) override;

private:
    AudioClipFxPack _lastShotPack;
};

/// A weapon loaded a shell at a time, such as a pump shotgun: the reload is a load sound for every shot of
/// the clip and a cock at the end, and each shot may be followed by a cock of its own.
class PerBulletLoadSoundController : public BaseWeaponSoundController<AmmoBasedWeapon> {
public:
    static constexpr float CockSoundWaitMultiplier = 0.45f;

    static void Describe(Fields<PerBulletLoadSoundController>& fields);

    const std::vector<AudioClip*>& ReloadClips() const { return _reloadClips; }
    float ReloadPitch() const { return _reloadPitch; }

protected:
    void AwakeInternal(AmmoBasedWeapon& weapon) override;
    void OnWeaponFired(AmmoBasedWeapon& weapon) override;

private:
    void OnReloadStarted(AmmoBasedWeapon& weapon);
    static Routine CockAfter(Ref<PerBulletLoadSoundController> owner, float wait);

    AudioClipList _bulletLoadClips;
    AudioClipList _cockClips;
    AssetRef<AudioMixerGroup> _reloadMixer;
    AudioClipFxPack _shotFxPack;
    float _reloadSequenceVolume = 1;
    bool _playCockSoundAfterFire = true;
    float _cockSoundWaitMultiplier = CockSoundWaitMultiplier;
    std::vector<AudioClip*> _reloadClips;
    float _reloadPitch = 0;
};

}  // namespace rotfang
