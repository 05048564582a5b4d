#pragma once

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_mixer.hpp"
#include "engine/content/asset_ref.hpp"
#include "engine/content/fields.hpp"
#include "engine/core/math.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace rotfang {

class OneShotAudioSource;
class PlayAudioRequest;

/// Which side of 1 a random pitch may fall on.
enum class PitchDirectionType : std::int32_t { Both, Up, Down };

/// A sound effect as authored: alternative clips with a volume, a pitch rule, an output group and a
/// throttle. Every copy of one authored pack shares its id, and so its throttle: ten zombies hit in one
/// frame make one hit sound, not ten.
///
///     hitSound: {id: 5c3e..., clips: [Sounds/Hits/Hit, Sounds/Hits/Squelch], volume: 0.8,
///                pitchRandomnessFactor: 0.15, minFramesBetweenPlaybacks: 5}
class AudioClipFxPack {
public:
    static void Describe(Fields<AudioClipFxPack>& fields);

    /// A pack made in code gets an id of its own.
    AudioClipFxPack();

    /// Plays one clip at a world point. A `targetTime` above 0 stretches the clip to last exactly that
    /// long; `startTime` is a share of the clip's length. Null when nothing plays.
    OneShotAudioSource* Play(Vec3 position, float targetTime = 0, bool loop = false, float fadeInTime = 0,
                             float startTime = 0) const;
    /// The same as a flat sound.
    OneShotAudioSource* Play2D(float targetTime = 0, bool loop = false, float fadeInTime = 0,
                               float normalizedStartTime = 0) const;

    /// True when the pack must stay silent in this frame; otherwise books this frame's play.
    bool TryEnforceTimeBuffer() const;
    /// A pitch within the pack's band on its side of 1.
    float GetRandomPitch() const;

    bool HasClips() const { return !_clips.empty(); }
    const std::vector<AssetRef<AudioClip>>& Clips() const { return _clips; }
    float Volume() const { return _volume; }
    AudioMixerGroup* Mixer() const { return _mixer.Get(); }
    const std::string& Id() const { return _id; }

    /// The first frame in which this pack may play again; 0 for one that never played.
    std::int64_t MinTimeForNextPlayback() const;

private:
    using Playback = std::function<OneShotAudioSource*(PlayAudioRequest&)>;

    OneShotAudioSource* PlayWith(Vec3 position, float targetTime, bool loop, float fadeInTime,
                                 float normalizedStartTime, const Playback& playback) const;
    void SetMinTimeForNextPlayback(std::int64_t frame) const;

    std::string _id;
    std::vector<AssetRef<AudioClip>> _clips;
    float _volume = 1;
    PitchDirectionType _pitchDirectionType = PitchDirectionType::Both;
    float _pitchRandomnessFactor = 0;
    int _priority = 128;
    AssetRef<AudioMixerGroup> _mixer;
    int _minFramesBetweenPlaybacks = 5;
};

}  // namespace rotfang
