/*
 * Keeps a playback clock of its own and mirrors it onto a device voice when one exists. Play,
 * Pause, UnPause and Stop move the state, while the setters store fields that Apply and
 * ApplyPlacement push to the voice. Calls to the device are made only when the audio system, its
 * device and a non-zero voice are all there, so a source can count as playing, and Advance can
 * time it, without being heard.
 */
#include "engine/audio/audio_source.hpp"

#include "engine/audio/audio.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/transform.hpp"

#include <algorithm>
#include <cmath>

namespace rotfang {

void AudioSource::Describe(Fields<AudioSource>& fields) {
    fields.Add("clip", &AudioSource::_clip);
    fields.Add("volume", &AudioSource::_volume);
    fields.Add("pitch", &AudioSource::_pitch);
    fields.Add("loop", &AudioSource::_loop);
    fields.Add("spatial", &AudioSource::_spatial);
    fields.Add("minDistance", &AudioSource::_minDistance);
    fields.Add("maxDistance", &AudioSource::_maxDistance);
    fields.Add("mixer", &AudioSource::_mixer);
}

AudioSource::~AudioSource() {
    if (Audio* audio = Audio::Find(); audio != nullptr && _registered) {
        audio->Remove(*this);
    }
}

void AudioSource::OnEnable() {
    if (Audio* audio = Audio::Find()) {
        audio->Add(*this);
    }
}

void AudioSource::OnDisable() {
    // Stop stands outside the check, so state and time return to the start even with no audio
    // system.
    Stop();
    if (Audio* audio = Audio::Find(); audio != nullptr && _registered) {
        audio->Remove(*this);
    }
}

void AudioSource::SetClip(AudioClip* clip) {
    // Setting the clip it already has is no change, so playback goes on undisturbed.
    if (clip == _clip.Get()) {
        return;
    }
    // The voice still holds the old clip after this; the next Play sees that _voiceClip differs
    // and hands over the new one.
    Stop();
    _clip = clip == nullptr ? AssetRef<AudioClip>() : AssetRef<AudioClip>(clip->Name(), clip);
}

void AudioSource::SetVolume(float volume) {
    _volume = std::max(volume, 0.0f);
}

void AudioSource::SetPitch(float pitch) {
    // Written as a negated test so that NaN is refused too; the old pitch stays in force.
    if (!(pitch > 0)) {
        Log::Error("{}: a pitch must be above 0, not {}", ToString(), pitch);
        return;
    }
    _pitch = pitch;
}

void AudioSource::SetLoop(bool loop) {
    _loop = loop;
    // Apply doesn't send the loop flag, so a voice that exists has to be told here.
    if (Audio* audio = Audio::Find(); audio != nullptr && audio->Device() != nullptr && _voice != 0) {
        audio->Device()->SetLooping(_voice, loop);
    }
}

void AudioSource::SetSpatial(SpatialMode spatial) {
    _spatial = spatial;
    ApplyPlacement();
}

void AudioSource::SetDistances(float min, float max) {
    _minDistance = std::max(min, 0.01f);
    // Compared with the stored minimum, so the range can't turn inside out: distances of 5 and 2
    // become 5 and 5.
    _maxDistance = std::max(max, _minDistance);
    ApplyPlacement();
}

void AudioSource::SetMixer(AudioMixerGroup* group) {
    _mixer = group == nullptr ? AssetRef<AudioMixerGroup>() : AssetRef<AudioMixerGroup>(group->Name(), group);
}

void AudioSource::Play() {
    AudioClip* clip = _clip.Get();
    if (clip == nullptr) {
        return;
    }
    Audio* audio = Audio::Find();
    if (audio == nullptr) {
        Log::Error("{}: no Audio system runs, so nothing can play", ToString());
        return;
    }
    if (!IsActiveAndEnabled()) {
        Log::Warning("{}: a disabled source can't play", ToString());
        return;
    }
    // OnEnable adds nothing when it finds no audio system, so Play adds the source as well, and
    // does so before the device is looked at.
    audio->Add(*this);
    // Only a source already playing rewinds. A paused one goes on from its held time, and a
    // stopped one starts where SetTime left it.
    if (_state == State::Playing) {
        _time = 0;
    }
    _state = State::Playing;
    // Makes the next Advance count no time, since its delta would cover time before this call.
    _startedThisFrame = true;

    AudioDevice* device = audio->Device();
    if (device == nullptr) {
        return;
    }
    if (_voice == 0) {
        _voice = device->CreateVoice();
        // A new voice holds no clip, so the comparison below must come out different and call
        // SetClip.
        _voiceClip = nullptr;
        // The state is already Playing, so the clock runs on unheard; another Play asks for a
        // voice again.
        if (_voice == 0) {
            Log::Warning("{}: the sound device has no voice left; it plays unheard", ToString());
            return;
        }
    }
    if (_voiceClip != clip) {
        audio->TakeAhead(clip);
        device->SetClip(_voice, clip);
        _voiceClip = clip;
    } else {
        device->Stop(_voice);
    }
    // Loop, placement, gain, pitch and offset all go to the voice before it starts, so its first
    // samples are already right.
    device->SetLooping(_voice, _loop);
    ApplyPlacement();
    Apply();
    device->SetOffset(_voice, _time);
    if (!audio->IsPaused()) {
        device->Play(_voice);
    }
}

void AudioSource::Stop() {
    _state = State::Stopped;
    _time = 0;
    Audio* audio = Audio::Find();
    if (audio != nullptr && audio->Device() != nullptr && _voice != 0) {
        audio->Device()->Stop(_voice);
    }
}

void AudioSource::Pause() {
    if (_state != State::Playing) {
        return;
    }
    _state = State::Paused;
    Audio* audio = Audio::Find();
    if (audio != nullptr && audio->Device() != nullptr && _voice != 0) {
        audio->Device()->Pause(_voice);
    }
}

void AudioSource::UnPause() {
    if (_state != State::Paused) {
        return;
    }
    _state = State::Playing;
    Audio* audio = Audio::Find();
    // Under a global pause only the state changes, and the voice stays silent.
    if (audio != nullptr && audio->Device() != nullptr && _voice != 0 && !audio->IsPaused()) {
        audio->Device()->Play(_voice);
    }
}

void AudioSource::SetTime(double seconds) {
    // With no clip the length is 0, so the time becomes 0. A stopped source only stores it, as
    // Play sends the offset.
    _time = std::clamp(seconds, 0.0, ClipLength());
    Audio* audio = Audio::Find();
    if (audio != nullptr && audio->Device() != nullptr && _voice != 0 && _state != State::Stopped) {
        audio->Device()->SetOffset(_voice, _time);
    }
}

void AudioSource::SetNormalizedTime(float fraction) {
    SetTime(ClipLength() * std::clamp(fraction, 0.0f, 1.0f));
}

double AudioSource::ClipLength() const {
    const AudioClip* clip = _clip.Get();
    return clip == nullptr ? 0.0 : clip->Length();
}

void AudioSource::Advance(float delta) {
    if (_state != State::Playing) {
        return;
    }
    if (_startedThisFrame) {
        _startedThisFrame = false;
        return;
    }
    const double length = ClipLength();
    if (length <= 0 || !_clip) {
        Stop();
        return;
    }
    _time += static_cast<double>(delta) * _pitch;
    if (_time >= length) {
        if (_loop) {
            // Keeps the overshoot so that the loop stays in time: 10.25 s into a 10 s clip becomes
            // 0.25 s.
            _time = std::fmod(_time, length);
        } else {
            Stop();
        }
    }
}

void AudioSource::Apply() {
    Audio* audio = Audio::Find();
    if (audio == nullptr || audio->Device() == nullptr || _voice == 0) {
        return;
    }
    AudioDevice& device = *audio->Device();
    const AudioMixerGroup* group = _mixer.Get();
    // Source and group volumes multiply: 0.5 in a group at 0.5 gives a gain of 0.25. Without a
    // group the source's own volume counts alone.
    device.SetGain(_voice, _volume * (group != nullptr ? group->EffectiveVolume() : 1.0f));
    device.SetLowPass(_voice, group != nullptr ? group->EffectiveLowPass() : AudioMixerGroup::OpenLowPass);
    device.SetPitch(_voice, _pitch);
    if (_spatial == SpatialMode::Positional) {
        device.SetPosition(_voice, GetTransform().Position());
    }
}

void AudioSource::ApplyPlacement() {
    Audio* audio = Audio::Find();
    if (audio == nullptr || audio->Device() == nullptr || _voice == 0) {
        return;
    }
    audio->Device()->SetPositional(_voice, _spatial == SpatialMode::Positional, _minDistance, _maxDistance);
}

void AudioSource::ReleaseVoice() {
    Audio* audio = Audio::Find();
    if (audio != nullptr && audio->Device() != nullptr && _voice != 0) {
        audio->Device()->DestroyVoice(_voice);
    }
    // Cleared even when the device is gone, so a stale voice number is never used and the next
    // Play creates a new one.
    _voice = 0;
    _voiceClip = nullptr;
}

void AudioListener::OnEnable() {
    if (Audio* audio = Audio::Find()) {
        audio->Add(*this);
    }
}

void AudioListener::OnDisable() {
    if (Audio* audio = Audio::Find()) {
        audio->Remove(*this);
    }
}

}  // namespace rotfang
