#pragma once

#include "engine/audio/audio_source.hpp"
#include "engine/core/routine.hpp"
#include "toolkit/pools/object_pool.hpp"
#include "toolkit/sound/play_audio_request.hpp"

namespace rotfang {

/// A pooled source for one effect: it plays a request and goes back to its pool by itself when a
/// non-looping clip has finished. A looping one stays out until `FadeOut` or its owner returns it.
class OneShotAudioSource : public PoolableBehaviour<OneShotAudioSource> {
public:
    /// The re-check pause while a finished clip may still be sounding, shared by every source.
    static constexpr RealSeconds ClipYielder{0.1f};

    static void Describe(Fields<OneShotAudioSource>&) {}

    void Awake() override;

    AudioSource* GetAudioSource() const { return _audioSource.Get(); }

    /// Configures the source from the request and starts it. A request without a clip, or with a pitch of 0
    /// or less, is refused: nothing plays, the source goes back to its pool, and the answer is false.
    bool PlayOneShot(const PlayAudioRequest& request);
    /// Fades the volume to 0 over that many seconds and then returns the source.
    void FadeOut(float fadeOutTime);
    /// Stops playback, the fades and the routines.
    void ResetObject() override;

private:
    Routine Play(AudioClip* clip, float fadeInTime, bool loop);

    Ref<AudioSource> _audioSource;
};

}  // namespace rotfang
