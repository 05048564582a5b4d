#pragma once

#include "engine/core/jobs.hpp"
#include "engine/core/ref.hpp"
#include "engine/scene/application.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rotfang {

class AudioClip;
class AudioDevice;
class AudioListener;
class AudioMixerGroup;
class AudioMixerSnapshot;
class AudioSource;

enum class AudioOutput {
    /// The system's sound device (or the one named in the options); with none, silence.
    Device,
    /// A device that renders into memory each frame, for tests.
    Loopback,
    /// No device at all.
    Silent,
};

struct AudioOptions {
    AudioOutput output = AudioOutput::Device;
    /// A device to open by name; empty for the default one.
    std::string deviceName;
    /// Of the loopback device.
    int sampleRate = 44100;
};

/// The sound of the running game: it plays `AudioSource`s through OpenAL as heard by the `AudioListener`,
/// applies mixer groups and blends snapshots. Sources keep their own clock of real time, advanced at the end
/// of each frame, so that they start, loop and stop on the same frames with a device, with the loopback
/// device and in silence. Without a device it says so in one line and plays on in silence.
///
/// Sounds run in real time: the game's time scale changes neither them nor snapshot blends. A global pause
/// holds every source where it is.
///
/// With a device, every clip the content has read (most of them while a loading cover is up) is
/// synthesised ahead on a worker thread, one clip at a time, so that no sound's first play holds a frame
/// up; a clip played before its turn is waited for, or synthesised at once.
class Audio : public EngineSystem {
public:
    explicit Audio(AudioOptions options = {});
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;
    ~Audio() override;

    /// The running sound; throws when none was added.
    static Audio& Instance();
    /// The running sound, or null.
    static Audio* Find();

    void BeginFrame() override;
    void EndFrame() override;

    /// No device plays: sources keep their timing and nothing is heard.
    bool IsSilent() const { return _device == nullptr; }
    bool IsLoopback() const;

    /// Holds every source, playing or started later, until released; they report playing meanwhile.
    void SetPaused(bool paused);
    bool IsPaused() const { return _paused; }

    /// Blends every group the snapshot names to its settings over `seconds` of real time.
    void TransitionToSnapshot(const AudioMixerSnapshot& snapshot, float seconds);
    bool IsBlending() const { return !_blend.empty(); }

    /// The samples a loopback device rendered since the last call, one channel at the options' rate.
    std::vector<float> TakeRendered();
    /// Clips whose synthesis ahead has not been taken in yet.
    std::size_t ClipsSynthesisingAhead() const { return _ahead.size(); }
    int SampleRate() const { return _options.sampleRate; }

private:
    friend class AudioSource;
    friend class AudioListener;

    struct GroupBlend {
        Ref<AudioMixerGroup> group;
        float fromVolume = 0;
        float toVolume = 0;
        float fromLowPass = 0;
        float toLowPass = 0;
    };

    AudioDevice* Device() const { return _device.get(); }
    void Add(AudioSource& source);
    void Remove(AudioSource& source);
    void Add(AudioListener& listener);
    void Remove(AudioListener& listener);
    void StepBlend(float delta);
    void ApplyBlend(float progress);
    void RenderLoopback(float delta);
    void SynthesiseAhead();
    /// Takes in the clips synthesised ahead that are done, or, when `clip` is given, that one, waiting.
    void TakeAhead(const AudioClip* clip = nullptr);

    /// A clip being synthesised on a worker, from a copy of its recipe.
    struct Ahead {
        Ref<AudioClip> clip;
        JobHandle job;
        std::shared_ptr<std::vector<float>> samples;
    };

    AudioOptions _options;
    std::unique_ptr<AudioDevice> _device;
    std::vector<AudioSource*> _sources;
    std::vector<AudioListener*> _listeners;
    std::vector<GroupBlend> _blend;
    float _blendTime = 0;
    float _blendElapsed = 0;
    bool _paused = false;
    double _renderCarry = 0;
    std::vector<float> _rendered;
    std::vector<Ahead> _ahead;
    /// The content's count of built assets when its clips were last looked through.
    std::size_t _assetsSeen = 0;
};

}  // namespace rotfang
