#pragma once

#include "engine/audio/audio_clip.hpp"

#include <memory>
#include <span>
#include <string>

namespace rotfang::test {

/// What a stretch of rendered sound measures: where it is heard, how loud and at what pitch.
struct SoundMeasure {
    double start = 0;      ///< Seconds to the first sample above the threshold.
    double length = 0;     ///< Seconds from the first to the last sample above it.
    double frequency = 0;  ///< Hz, from rising zero crossings over the heard span.
    float peak = 0;
    float rms = 0;  ///< Over the heard span.
};

SoundMeasure Measure(std::span<const float> samples, int sampleRate = AudioClip::SampleRate);

/// A clip read from authored text, as an asset file would give it.
std::unique_ptr<AudioClip> ClipFrom(const std::string& yaml);

}  // namespace rotfang::test
