#pragma once

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_mixer.hpp"
#include "engine/content/asset_ref.hpp"
#include "engine/scene/template.hpp"
#include "toolkit/core/mono_singleton.hpp"
#include "toolkit/pools/object_pool.hpp"
#include "toolkit/settings/player_pref_field.hpp"
#include "toolkit/sound/one_shot_audio_source.hpp"
#include "toolkit/sound/play_audio_request.hpp"

#include <memory>
#include <vector>

namespace rotfang {

/// Plays the music loop of the scene and every effect, the effects from two pools of one-shot sources:
/// positional ones placed in the world and flat ones for the interface. Effects are scaled by the stored
/// effects volume; an effects volume of 0 refuses them, a music volume of 0 keeps the music from starting.
///
///     SoundManager:
///       sfxAudioSourceTemplate: Sounds/OneShot3D
///       2dsfxAudioSourceTemplate: Sounds/OneShot2D
///       musicAudioClipLoops: [Sounds/Music/LoopA, Sounds/Music/LoopB]
///       sfxMixer: Sounds/Mixer/Effects
///       uiMixer: Sounds/Mixer/Interface
class SoundManager final : public MonoSingleton<SoundManager> {
public:
    static constexpr int PositionalSources = 15;
    static constexpr int FlatSources = 10;
    static constexpr float DefaultMusicVolume = 0.75f;
    static constexpr float DefaultSfxVolume = 0.6f;

    static void Describe(Fields<SoundManager>& fields);

    SoundManager();

    void Start() override;

    float MusicVolume() { return _musicVolume.Value(); }
    /// Clamped to 0..1 and stored; music already playing keeps its volume.
    void SetMusicVolume(float volume);
    float SoundFxVolume() { return _sfxVolume.Value(); }
    void SetSoundFxVolume(float volume);
    AudioMixerGroup* UiMixer() const { return _uiMixer.Get(); }
    /// Plays one of these loops in place of the scene's own, at once if the music has begun; an empty list
    /// keeps the scene's. A mission calls it with its world's music.
    void UseMusicLoops(const std::vector<AssetRef<AudioClip>>& loops);

    /// The source that plays the request at its position, or none when it is refused (no clip, effects
    /// volume 0, a pitch of 0 or less) or the service has not started. Playing scales the request's volume.
    OneShotAudioSource* PlayClipAtPoint(PlayAudioRequest& request);
    /// The same on a flat source.
    OneShotAudioSource* Play2DClip(PlayAudioRequest& request);

    /// A new, unpooled copy of the positional template.
    OneShotAudioSource* InstantiateAudioSource();
    AudioSource* InstansiateSfxAudioSource();

    const std::shared_ptr<ObjectPool<OneShotAudioSource>>& PositionalPool() const { return _audioSourcePool; }
    const std::shared_ptr<ObjectPool<OneShotAudioSource>>& FlatPool() const { return _2dAudioSourcePool; }

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override;

private:
    OneShotAudioSource* PlayFrom(ObjectPool<OneShotAudioSource>* pool, PlayAudioRequest& request);
    void StartMusic();
    /// Makes the source pools, again where the ones made before have gone with their scene.
    void MakePools();

    AssetRef<Template> _sfxAudioSourceTemplate;
    AssetRef<Template> _2dsfxAudioSourceTemplate;
    std::vector<AssetRef<AudioClip>> _musicAudioClipLoops;
    AssetRef<AudioMixerGroup> _sfxMixer;
    AssetRef<AudioMixerGroup> _uiMixer;
    std::shared_ptr<ObjectPool<OneShotAudioSource>> _audioSourcePool;
    std::shared_ptr<ObjectPool<OneShotAudioSource>> _2dAudioSourcePool;
    bool _started = false;
    StructPlayerPrefField<float> _musicVolume;
    StructPlayerPrefField<float> _sfxVolume;
};

/// Volume fades for any audio source.
class AudioSourceExtensions {
public:
    /// Runs on the persistent host a linear fade of the volume over `time` seconds of game time; none, and
    /// nothing changed, when `time` is 0 or less or the source is missing.
    static std::optional<RoutineId> FadeVolume(AudioSource* audioSource, float from, float to, float time);
};

/// A short haptic pulse on phones; nothing elsewhere.
class DeviceVibration {
public:
    enum class Device { Other, IPhone, Android };
    enum class Impact { None, Light, Medium, Heavy };
    struct Pulse {
        Impact impact = Impact::None;
        int milliseconds = 0;
        int amplitude = 0;  ///< 0..255
    };

    /// What a force of 0..1 asks of that kind of device.
    static Pulse PulseFor(float force, Device device);
    /// The game runs on no device with a vibrator yet, so this asks nothing of the platform.
    static void Vibrate(float force);
};

}  // namespace rotfang
