#pragma once

#include "engine/core/math.hpp"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>

namespace rotfang {

class AudioClip;

/// The sound hardware behind the `Audio` system, on OpenAL: a real output device, or a loopback device
/// that renders into memory when asked. Voices are OpenAL sources, named by number; 0 is no voice.
/// Positions are in the game's left-handed space and turned into OpenAL's right-handed one here.
class AudioDevice {
public:
    /// The named output device, or the system's default for an empty name; null with the reason when none
    /// opens.
    static std::unique_ptr<AudioDevice> OpenOutput(const std::string& name, std::string& failure);
    /// A device that plays into memory at this rate, one channel.
    static std::unique_ptr<AudioDevice> OpenLoopback(int sampleRate, std::string& failure);

    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    ~AudioDevice();

    bool IsLoopback() const;

    /// A new voice, or 0 when the device has no more.
    std::uint32_t CreateVoice();
    void DestroyVoice(std::uint32_t voice);

    /// Gives the voice a clip's samples, uploaded once per clip; stops the voice.
    void SetClip(std::uint32_t voice, AudioClip* clip);
    void SetGain(std::uint32_t voice, float gain);
    void SetPitch(std::uint32_t voice, float pitch);
    void SetLooping(std::uint32_t voice, bool loop);
    /// Flat voices sound the same wherever they are; positional ones fade from `minDistance` to `maxDistance`.
    void SetPositional(std::uint32_t voice, bool positional, float minDistance, float maxDistance);
    void SetPosition(std::uint32_t voice, Vec3 position);
    /// A low-pass at this cutoff; `AudioMixerGroup::OpenLowPass` or above removes it.
    void SetLowPass(std::uint32_t voice, float hertz);
    /// Seconds into the clip.
    void SetOffset(std::uint32_t voice, double seconds);
    void Play(std::uint32_t voice);
    void Pause(std::uint32_t voice);
    void Stop(std::uint32_t voice);

    void SetListener(Vec3 position, Vec3 forward, Vec3 up);

    /// Renders the next samples of a loopback device (nothing on an output device).
    void Render(std::span<float> samples);

private:
    struct Handles;
    explicit AudioDevice(std::unique_ptr<Handles> handles);

    std::unique_ptr<Handles> _al;
};

}  // namespace rotfang
