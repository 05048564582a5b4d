/*
 * Routes effects to pooled one-shot sources and plays the music loop on the audio source of the
 * manager's own object. `Start` makes the pools and begins the music; from then on each effect
 * call first renews pools that were cleaned with their scene. Both effect calls end in `PlayFrom`,
 * which applies the stored effects volume and the default mixer before a pooled source takes the
 * request. The volume fades and the phone vibration at the end share no state with the manager.
 */
#include "toolkit/sound/sound_manager.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/audio/sound_random.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/instantiate.hpp"
#include "toolkit/collections/collection_extensions.hpp"
#include "toolkit/core/mono_helper.hpp"
#include "toolkit/tweens/fast_tween.hpp"

#include <algorithm>
#include <cmath>

namespace rotfang {

void SoundManager::Describe(Fields<SoundManager>& fields) {
    fields.Inherit<MonoSingleton<SoundManager>>();
    fields.Add("sfxAudioSourceTemplate", &SoundManager::_sfxAudioSourceTemplate);
    fields.Add("2dsfxAudioSourceTemplate", &SoundManager::_2dsfxAudioSourceTemplate);
    fields.Add("musicAudioClipLoops", &SoundManager::_musicAudioClipLoops);
    fields.Add("sfxMixer", &SoundManager::_sfxMixer);
    fields.Add("uiMixer", &SoundManager::_uiMixer);
}

// The strings are the keys the volumes are stored under, so renaming one leaves a player's earlier
// setting unread.
SoundManager::SoundManager()
    : _musicVolume("MusicVolume2", [] { return DefaultMusicVolume; }),
      _sfxVolume("SfxVolume", [] { return DefaultSfxVolume; }) {}

void SoundManager::Start() {
    // Opens the way for the effect calls to make pools. Before this they find none, and `PlayFrom`
    // warns and plays nothing.
    _started = true;
    MakePools();
    StartMusic();
}

void SoundManager::MakePools() {
    // A pool lives in the scene that was active when it was made: the menus' pools, made while the boot
    // scene was, go with it, and are made afresh on the next sound.
    if (!_audioSourcePool || _audioSourcePool->IsCleaned()) {
        if (Template* positional = _sfxAudioSourceTemplate.Get()) {
            _audioSourcePool = ObjectPool<OneShotAudioSource>::GetOrCreatePool(*positional, PositionalSources, 0);
        } else {
            Log::Error("SoundManager on {} has no positional source template", GetSceneObject().Name());
        }
    }
    if (!_2dAudioSourcePool || _2dAudioSourcePool->IsCleaned()) {
        if (Template* flat = _2dsfxAudioSourceTemplate.Get()) {
            _2dAudioSourcePool = ObjectPool<OneShotAudioSource>::GetOrCreatePool(*flat, FlatSources, 0);
        } else {
            Log::Error("SoundManager on {} has no flat source template", GetSceneObject().Name());
        }
    }
}

// Run again, it picks a new loop at random and puts it on the same source, so the new loop takes
// the place of the old one.
void SoundManager::StartMusic() {
    AudioSource* music = GetComponent<AudioSource>();
    if (music == nullptr || MusicVolume() <= 0) {
        return;
    }
    const AssetRef<AudioClip> picked = GetRandom(_musicAudioClipLoops, SoundRandom());
    music->SetClip(picked.Get());
    music->SetVolume(MusicVolume());
    music->SetLoop(true);
    music->SetSpatial(SpatialMode::Flat);
    music->Play();
}

void SoundManager::UseMusicLoops(const std::vector<AssetRef<AudioClip>>& loops) {
    if (loops.empty()) {
        return;
    }
    _musicAudioClipLoops = loops;
    // Before `Start` only the list changes, and `Start` then picks from it.
    if (_started) {
        StartMusic();
    }
}

void SoundManager::SetMusicVolume(float volume) {
    _musicVolume.SetValue(std::clamp(volume, 0.0f, 1.0f));
}

// Applies from the next effect on, since `PlayFrom` reads the volume for each request; effects
// already sounding keep theirs. A value of 1.4 is stored as 1.
void SoundManager::SetSoundFxVolume(float volume) {
    _sfxVolume.SetValue(std::clamp(volume, 0.0f, 1.0f));
}

OneShotAudioSource* SoundManager::PlayClipAtPoint(PlayAudioRequest& request) {
    if (_started) {
        MakePools();
    }
    return PlayFrom(_audioSourcePool.get(), request);
}

OneShotAudioSource* SoundManager::Play2DClip(PlayAudioRequest& request) {
    if (_started) {
        MakePools();
    }
    return PlayFrom(_2dAudioSourcePool.get(), request);
}

OneShotAudioSource* SoundManager::PlayFrom(ObjectPool<OneShotAudioSource>* pool, PlayAudioRequest& request) {
    const float sfxVolume = SoundFxVolume();
    // Comes before the pool check because the warning there reads the clip's name. Muted effects
    // are dropped here without a log line and without taking a source from the pool.
    if (request.Clip == nullptr || sfxVolume <= 0) {
        return nullptr;
    }
    if (pool == nullptr || pool->IsCleaned()) {
        Log::Warning("SoundManager has no source pool (not started yet, or torn down); {} is not played",
                     request.Clip->Name());
        return nullptr;
    }
    // A mixer chosen by the caller wins; the default is written into the caller's request and
    // stays there.
    if (request.Mixer == nullptr) {
        request.Mixer = _sfxMixer.Get();
    }
    // With the default effects volume, a request of 0.5 plays at 0.3. The change stays in the
    // request even when no source is had below, so passing the same object again would give 0.18.
    request.Volume *= sfxVolume;
    OneShotAudioSource* source = pool->Get();
    if (source == nullptr) {
        return nullptr;
    }
    // A source that refuses has already gone back to its pool, so the caller must not be handed
    // it.
    return source->PlayOneShot(request) ? source : nullptr;
}

// Null when no positional template is set or the copy has no `OneShotAudioSource`. The copy
// bypasses `PlayFrom`, so neither the effects volume nor the default mixer is applied to it.
OneShotAudioSource* SoundManager::InstantiateAudioSource() {
    Template* positional = _sfxAudioSourceTemplate.Get();
    if (positional == nullptr) {
        return nullptr;
    }
    ContentSystem& content = ContentSystem::Current();
    SceneObject& made = Instantiate(positional->Prototype(content.Assets()), {}, content.Types());
    return made.GetComponent<OneShotAudioSource>();
}

AudioSource* SoundManager::InstansiateSfxAudioSource() {
    OneShotAudioSource* made = InstantiateAudioSource();
    return made != nullptr ? made->GetAudioSource() : nullptr;
}

void SoundManager::InternalOnDestroy() {
    // Either pool can be missing, as when `Start` never ran or its template was not set.
    if (_2dAudioSourcePool) {
        _2dAudioSourcePool->Clean();
    }
    if (_audioSourcePool) {
        _audioSourcePool->Clean();
    }
}

std::optional<RoutineId> AudioSourceExtensions::FadeVolume(AudioSource* audioSource, float from, float to, float time) {
    if (time <= 0 || audioSource == nullptr) {
        return std::nullopt;
    }
    return QvMonoHelper::HelperObject().StartRoutine(
        FastTween::Tween(from, to, time, [source = Ref<AudioSource>(*audioSource)](float volume) {
            if (AudioSource* alive = source.Get()) {
                alive->SetVolume(volume);
            }
        }));
}

DeviceVibration::Pulse DeviceVibration::PulseFor(float force, Device device) {
    switch (device) {
        case Device::IPhone:
            // The bounds belong to the stronger step: 0.33 is already medium and 0.66 already
            // heavy.
            return {.impact = force < 0.33f ? Impact::Light : force < 0.66f ? Impact::Medium : Impact::Heavy};
        case Device::Android:
            // The force sets only the amplitude, and the pulse lasts 1 millisecond at any force. A
            // force of 0.2 gives 51; the amplitude keeps to 0..255 only for forces of 0..1, as
            // nothing is clamped here.
            return {.milliseconds = 1, .amplitude = static_cast<int>(std::nearbyint(force * 255.0f))};
        case Device::Other:
            break;
    }
    return {};
}

void DeviceVibration::Vibrate(float force) {
    // Desktop builds have no vibrator; a phone port gives its device here.
    [[maybe_unused]] const Pulse pulse = PulseFor(force, Device::Other);
}

}  // namespace rotfang
