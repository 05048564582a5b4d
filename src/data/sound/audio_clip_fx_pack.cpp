/*
 * Plays sound packs: a call passes the pack's frame throttle, draws a random clip, settles its
 * pitch and hands a request to the sound manager. Play and Play2D share PlayWith and differ in the
 * manager call they pass to it as a callback. The throttle frames sit in a run-long table keyed by
 * pack id, outside the pack itself, so const methods can book a play. A slot is booked before
 * PlayWith looks at the sound setting or the drawn clip, so a call that ends in silence can still
 * use it up.
 */
#include "data/sound/audio_clip_fx_pack.hpp"

#include "data/record/player_state_controller.hpp"
#include "data/record/settings_state.hpp"
#include "engine/audio/sound_random.hpp"
#include "engine/core/guid.hpp"
#include "engine/core/random.hpp"
#include "engine/core/run_long.hpp"
#include "engine/core/time.hpp"
#include "engine/scene/application.hpp"
#include "toolkit/sound/one_shot_audio_source.hpp"
#include "toolkit/sound/play_audio_request.hpp"
#include "toolkit/sound/sound_manager.hpp"

#include <stdexcept>
#include <unordered_map>

namespace rotfang {
namespace {

/// The first frame at which each pack may play again, by pack id, for the whole run.
struct Playbacks {
    std::unordered_map<std::string, std::int64_t> frames;
};

/// Ids for packs made in code, drawn apart from the game's own random sequence.
struct PackIds {
    Random random{0x50ac1d5};
};

}  // namespace

void AudioClipFxPack::Describe(Fields<AudioClipFxPack>& fields) {
    fields.Add("id", &AudioClipFxPack::_id);
    fields.Add("clips", &AudioClipFxPack::_clips);
    fields.Bounded("volume", &AudioClipFxPack::_volume, 0.0f, 1.0f);
    fields.Add("pitchDirectionType", &AudioClipFxPack::_pitchDirectionType);
    // A factor of 1 or more could draw a pitch of 0, which plays nothing.
    fields.Bounded("pitchRandomnessFactor", &AudioClipFxPack::_pitchRandomnessFactor, 0.0f, 0.95f);
    fields.Bounded("priority", &AudioClipFxPack::_priority, 0, 255);
    fields.Add("mixer", &AudioClipFxPack::_mixer);
    fields.Bounded("minFramesBetweenPlaybacks", &AudioClipFxPack::_minFramesBetweenPlaybacks, 0, 100);
}

// The id is a described field, so reading an authored pack writes its id over this one.
AudioClipFxPack::AudioClipFxPack() : _id(Guid::New(RunLong<PackIds>().random).ToString()) {}

std::int64_t AudioClipFxPack::MinTimeForNextPlayback() const {
    // An id seen for the first time is entered with 0, so even this read can add to the table.
    return RunLong<Playbacks>().frames.try_emplace(_id, 0).first->second;
}

void AudioClipFxPack::SetMinTimeForNextPlayback(std::int64_t frame) const {
    RunLong<Playbacks>().frames[_id] = frame;
}

bool AudioClipFxPack::TryEnforceTimeBuffer() const {
    const std::int64_t frame = GameTime().FrameCount();
    // With a gap of 5, a play on frame 100 books 105: further calls on frames 100 to 104 stay
    // silent and 105 may play. A gap of 0 skips the test, so several plays may share a frame.
    if (_minFramesBetweenPlaybacks > 0 && frame < MinTimeForNextPlayback()) {
        return true;
    }
    SetMinTimeForNextPlayback(frame + _minFramesBetweenPlaybacks);
    return false;
}

float AudioClipFxPack::GetRandomPitch() const {
    // For a factor of 0.15, Down draws from 0.85 to 1, Up from 1 to 1.15 and Both from 0.85 to
    // 1.15. A factor of 0 gives exactly 1 and draws nothing from the sound random sequence.
    const float f = _pitchRandomnessFactor;
    Random& random = SoundRandom();
    switch (_pitchDirectionType) {
        case PitchDirectionType::Down:
            return f == 0 ? 1 : random.Range(1 - f, 1.0f);
        case PitchDirectionType::Up:
            return f == 0 ? 1 : random.Range(1.0f, 1 + f);
        case PitchDirectionType::Both:
            return f == 0 ? 1 : random.Range(1 - f, 1 + f);
    }
    throw std::out_of_range("Unknown pitch direction");
}

OneShotAudioSource* AudioClipFxPack::Play(Vec3 position, float targetTime, bool loop, float fadeInTime,
                                          float startTime) const {
    if (!HasClips() || TryEnforceTimeBuffer()) {
        return nullptr;
    }
    return PlayWith(position, targetTime, loop, fadeInTime, startTime, [](PlayAudioRequest& request) {
        SoundManager* sounds = SoundManager::Instance();
        return sounds != nullptr ? sounds->PlayClipAtPoint(request) : nullptr;
    });
}

OneShotAudioSource* AudioClipFxPack::Play2D(float targetTime, bool loop, float fadeInTime,
                                            float normalizedStartTime) const {
    if (TryEnforceTimeBuffer()) {
        return nullptr;
    }
    return PlayWith(Vec3{0}, targetTime, loop, fadeInTime, normalizedStartTime, [](PlayAudioRequest& request) {
        SoundManager* sounds = SoundManager::Instance();
        return sounds != nullptr ? sounds->Play2DClip(request) : nullptr;
    });
}

OneShotAudioSource* AudioClipFxPack::PlayWith(Vec3 position, float targetTime, bool loop, float fadeInTime,
                                              float normalizedStartTime, const Playback& playback) const {
    if (!HasClips() || !PlayerStateController::GetState().Settings().SoundEnable) {
        return nullptr;
    }
    const int index = SoundRandom().Range(0, static_cast<int>(_clips.size()));
    AudioClip* clip = _clips[static_cast<size_t>(index)].Get();
    if (clip == nullptr) {
        return nullptr;
    }
    // A clip of 2 seconds with a target of 0.5 gets pitch 4. The random pitch is left out then,
    // because it would change the length again.
    const float pitch = targetTime > 0 ? static_cast<float>(clip->Length()) / targetTime : GetRandomPitch();
    PlayAudioRequest request(clip, position, _volume, pitch, _mixer.Get(), loop, fadeInTime,
                             static_cast<std::uint8_t>(_priority));
    request.NormalizedStartTime = normalizedStartTime;
    return playback(request);
}

}  // namespace rotfang
