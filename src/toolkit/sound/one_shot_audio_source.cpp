/*
 * Plays one request on the object's own audio source and returns the object to its pool when the
 * sound is over. `PlayOneShot` checks the request, configures the source and starts the `Play`
 * routine, which starts the clip, runs the fade-in and waits for the end. `FadeOut` replaces that
 * routine with a falling volume and recycles at the end of it. Every volume step looks the source
 * up again through the stored reference, so a source that has gone is skipped.
 */
#include "toolkit/sound/one_shot_audio_source.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "toolkit/tweens/fast_tween.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace rotfang {

std::string PlayAudioRequest::ToString() const {
    return fmt::format("{}: {}, {}: {}, {}: {}, {}: {}, {}: {}, {}: {}, {}: {}", "Clip",
                       Clip != nullptr ? Clip->Name() : "null", "Volume", Volume, "Pitch", Pitch, "Mixer",
                       Mixer != nullptr ? Mixer->Name() : "null", "Loop", Loop, "FadeInTime", FadeInTime,
                       "NormalizedStartTime", NormalizedStartTime);
}

void OneShotAudioSource::Awake() {
    // Without an audio source on the object the reference stays empty, and `PlayOneShot` then
    // refuses every request.
    if (AudioSource* source = GetComponent<AudioSource>()) {
        _audioSource = *source;
    }
}

bool OneShotAudioSource::PlayOneShot(const PlayAudioRequest& request) {
    AudioSource* source = _audioSource.Get();
    bool refused = request.Clip == nullptr || source == nullptr;
    if (!refused && request.Pitch <= 0) {
        Log::Error("pitch 0 ({})", GetSceneObject().Name());
        refused = true;
    }
    if (refused) {
        // A refused source would otherwise stay out of its pool for good.
        Recycle();
        return false;
    }
    GetSceneObject().GetTransform().SetPosition(request.Position);
    source->SetVolume(request.Volume);
    source->SetPitch(request.Pitch);
    source->SetMixer(request.Mixer);
    source->SetLoop(request.Loop);
    source->SetClip(request.Clip);
    source->SetNormalizedTime(std::clamp(request.NormalizedStartTime, 0.0f, 1.0f));
    StartRoutine(Play(request.Clip, request.FadeInTime, request.Loop));
    return true;
}

Routine OneShotAudioSource::Play(AudioClip* clip, float fadeInTime, bool loop) {
    AudioSource& source = *_audioSource;
    source.Play();
    const auto length = static_cast<float>(clip->Length());
    if (fadeInTime > 0) {
        // The target is read before the volume drops to 0, because `PlayOneShot` has just put the
        // requested volume on the source.
        const float target = source.Volume();
        // A fade never outlasts the clip: 5 seconds asked on a 2-second clip become 2.
        fadeInTime = std::min(fadeInTime, length);
        source.SetVolume(0);
        StartRoutine(FastTween::Tween(0.0f, target, fadeInTime, [this](float volume) {
            if (AudioSource* faded = _audioSource.Get()) {
                faded->SetVolume(volume);
            }
        }));
    }
    if (loop) {
        co_return;
    }
    // Waits the whole clip length in real seconds, whatever the pitch or start position. A source
    // still sounding after that is polled until it stops, so it is not recycled in the middle of
    // its sound.
    co_yield RealSeconds{length};
    while (source.IsPlaying()) {
        co_yield ClipYielder;
    }
    Recycle();
}

void OneShotAudioSource::FadeOut(float fadeOutTime) {
    // Ends `Play` and a running fade-in as well; otherwise `Play` could recycle the source during
    // the fade-out, and the two fades would both write the volume.
    StopAllRoutines();
    AudioSource* source = _audioSource.Get();
    if (source == nullptr) {
        Recycle();
        return;
    }
    if (fadeOutTime <= 0) {
        source->SetVolume(0);
        Recycle();
        return;
    }
    StartRoutine(FastTween::Tween(
        source->Volume(), 0.0f, fadeOutTime,
        [this](float volume) {
            if (AudioSource* faded = _audioSource.Get()) {
                faded->SetVolume(volume);
            }
        },
        EaseType::linear, [this] { Recycle(); }));
}

void OneShotAudioSource::ResetObject() {
    if (AudioSource* source = _audioSource.Get()) {
        source->Stop();
    }
    // The fades are routines of this component.
    StopAllRoutines();
}

}  // namespace rotfang
