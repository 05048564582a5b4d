#pragma once

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_mixer.hpp"
#include "engine/core/math.hpp"

#include <cstdint>
#include <string>

namespace rotfang {

/// One sound to play: a caller builds a fresh request for every sound, since playing it scales its volume
/// in place.
class PlayAudioRequest {
public:
    PlayAudioRequest() = default;
    explicit PlayAudioRequest(AudioClip* clip) : Clip(clip) {}
    PlayAudioRequest(AudioClip* clip, Vec3 position, float volume, float pitch, AudioMixerGroup* mixer, bool loop,
                     float fadeInTime, std::uint8_t priority)
        : Clip(clip),
          Position(position),
          Volume(volume),
          Pitch(pitch),
          Mixer(mixer),
          Loop(loop),
          FadeInTime(fadeInTime),
          Priority(priority) {}
    PlayAudioRequest(AudioClip* clip, float volume, float pitch) : Clip(clip), Volume(volume), Pitch(pitch) {}
    PlayAudioRequest(AudioClip* clip, float volume, float pitch, std::uint8_t priority)
        : Clip(clip), Volume(volume), Pitch(pitch), Priority(priority) {}
    PlayAudioRequest(AudioClip* clip, float volume, float pitch, AudioMixerGroup* mixer)
        : Clip(clip), Volume(volume), Pitch(pitch), Mixer(mixer) {}
    PlayAudioRequest(AudioClip* clip, float volume) : Clip(clip), Volume(volume) {}

    /// "Clip: ..., Volume: ..., Pitch: ..., Mixer: ..., Loop: ..., FadeInTime: ..., NormalizedStartTime: ...".
    std::string ToString() const;

    AudioClip* Clip = nullptr;
    Vec3 Position{0};
    float Volume = 1;
    /// Above 0.
    float Pitch = 1;
    AudioMixerGroup* Mixer = nullptr;
    bool Loop = false;
    float FadeInTime = 0;
    /// A share of the clip's length, clamped to 0..1 when used.
    float NormalizedStartTime = 0;
    /// Carried for the caller; playback does not use it.
    std::uint8_t Priority = 0;
};

}  // namespace rotfang
