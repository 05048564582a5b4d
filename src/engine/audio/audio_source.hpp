#pragma once

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_mixer.hpp"
#include "engine/content/asset_ref.hpp"
#include "engine/scene/component.hpp"

#include <cstdint>

namespace rotfang {

enum class SpatialMode {
    /// Heard the same wherever it is: music and the interface.
    Flat,
    /// Placed at its object and fading with distance from the listener; clips are mono, so all can be.
    Positional,
};

/// Plays a clip on its object: flat or at the object's place, at a volume and pitch, once or looping, into a
/// mixer group. It runs in real time, whatever the game's time scale; disabling it stops it.
///
///     AudioSource: {clip: Sounds/Music/Menu, loop: true, mixer: Sounds/Mixer/Music}
class AudioSource : public Component {
public:
    static void Describe(Fields<AudioSource>& fields);

    AudioSource() = default;
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;
    ~AudioSource() override;

    void OnEnable() override;
    void OnDisable() override;

    AudioClip* Clip() const { return _clip.Get(); }
    /// A new clip stops the source and goes back to its start.
    void SetClip(AudioClip* clip);
    float Volume() const { return _volume; }
    void SetVolume(float volume);
    float Pitch() const { return _pitch; }
    /// Above 0; 2 plays twice as fast, an octave up. A pitch of 0 or less is refused with an error.
    void SetPitch(float pitch);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop);
    SpatialMode Spatial() const { return _spatial; }
    void SetSpatial(SpatialMode spatial);
    float MaxDistance() const { return _maxDistance; }
    /// Full volume within `min`, falling off as min / distance out to `max`, and no further beyond.
    void SetDistances(float min, float max);
    AudioMixerGroup* Mixer() const { return _mixer.Get(); }
    void SetMixer(AudioMixerGroup* group);

    /// Plays from the time set, or from the start when it was playing already.
    void Play();
    /// Stops and goes back to the start.
    void Stop();
    /// Holds where it is; `UnPause` goes on from there.
    void Pause();
    void UnPause();
    /// Playing (a global pause of the sound does not change it; a pause of this source does).
    bool IsPlaying() const { return _state == State::Playing; }

    /// Seconds into the clip.
    double Time() const { return _time; }
    /// Clamped to the clip; while stopped, where the next `Play` starts.
    void SetTime(double seconds);
    /// The same as a share of the clip's length, clamped to 0..1.
    void SetNormalizedTime(float fraction);

private:
    friend class Audio;
    enum class State { Stopped, Playing, Paused };

    double ClipLength() const;
    void Advance(float delta);
    void Apply();
    void ApplyPlacement();
    void ReleaseVoice();

    AssetRef<AudioClip> _clip;
    float _volume = 1;
    float _pitch = 1;
    bool _loop = false;
    SpatialMode _spatial = SpatialMode::Flat;
    float _minDistance = 1;
    float _maxDistance = 500;
    AssetRef<AudioMixerGroup> _mixer;

    State _state = State::Stopped;
    double _time = 0;
    bool _startedThisFrame = false;
    bool _registered = false;
    std::uint32_t _voice = 0;
    AudioClip* _voiceClip = nullptr;  ///< The clip the voice was given.
};

/// Where the game is heard from: positional sources are placed around the last enabled listener.
class AudioListener : public Component {
public:
    static void Describe(Fields<AudioListener>&) {}

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace rotfang
