/*
 * Turns a recipe of parts and optional music into mono samples. The length is settled first, then
 * music and parts are mixed into one buffer, the offset is filtered out and the level is set last.
 * Direct calls and the copy made for a worker both go through SynthesiseFrom, which reads nothing
 * from the clip, so they follow the same steps. The first result stored on the clip is kept.
 */
#include "engine/audio/audio_clip.hpp"

#include "engine/audio/synthesiser.hpp"
#include "engine/core/frame_events.hpp"

#include <algorithm>
#include <cmath>

namespace rotfang {

namespace {

/// The pole of the filter that takes out a constant offset (a slow drift below about 7 Hz), which would
/// waste headroom and thump when a sound starts or stops.
constexpr float OffsetPole = 0.999f;

// A constant input of 0.5 comes out as 0.5, 0.4995, 0.4990 and so on towards zero, while quick
// changes pass nearly untouched.
void RemoveOffset(std::span<float> samples) {
    float previousIn = 0;
    float previousOut = 0;
    for (float& sample : samples) {
        const float out = sample - previousIn + OffsetPole * previousOut;
        previousIn = sample;
        previousOut = out;
        sample = out;
    }
}

}  // namespace

void AudioClip::Describe(Fields<AudioClip>& fields) {
    fields.Add("parts", &AudioClip::_parts);
    fields.Add("music", &AudioClip::_music);
    fields.Add("length", &AudioClip::_length);
    fields.Add("peak", &AudioClip::_peak);
}

AudioClip::AudioClip(std::vector<SoundPart> parts, std::optional<MusicPattern> music)
    : _parts(std::move(parts)), _music(std::move(music)) {}

// A positive authored length wins even over longer parts, which are then cut; otherwise the latest
// end among the music and parts counts. An empty recipe gives 0, and an authored 700 gives 600.
double AudioClip::LengthOf(const std::vector<SoundPart>& parts, const std::optional<MusicPattern>& music,
                           float length) {
    if (length > 0) {
        return std::min(static_cast<double>(length), MaximumLength);
    }
    double longest = music ? music->Length() : 0.0;
    for (const SoundPart& part : parts) {
        longest = std::max(longest, part.start + Synthesiser::PartLength(part));
    }
    return std::clamp(longest, 0.0, MaximumLength);
}

double AudioClip::Length() const {
    return LengthOf(_parts, _music, _length);
}

int AudioClip::SampleCount() const {
    return static_cast<int>(std::llround(Length() * SampleRate));
}

std::span<const float> AudioClip::Samples() const {
    if (!_samples) {
        FrameEvents::Note(FrameEvents::Kind::SoundSynthesised, Name());
        _samples = Synthesise();
    }
    return *_samples;
}

std::vector<float> AudioClip::Synthesise() const {
    return SynthesiseFrom(_parts, _music, _length, _peak);
}

std::function<std::vector<float>()> AudioClip::SynthesisOfCopy() const {
    // Captured by value, so the function never touches the clip and may outlive it.
    return [parts = _parts, music = _music, length = _length, peak = _peak] {
        return SynthesiseFrom(parts, music, length, peak);
    };
}

void AudioClip::KeepSamples(std::vector<float> samples) const {
    // Replacing existing samples would leave spans already handed out by Samples() dangling.
    if (!_samples) {
        _samples = std::move(samples);
    }
}

std::vector<float> AudioClip::SynthesiseFrom(const std::vector<SoundPart>& parts,
                                             const std::optional<MusicPattern>& music, float length, float peak) {
    // Rounded as in SampleCount(), so both agree: 0.18 s gives 7938 samples.
    const auto count = static_cast<std::size_t>(std::llround(LengthOf(parts, music, length) * SampleRate));
    std::vector<float> samples(count, 0.0f);
    const Synthesiser synthesiser(SampleRate);
    if (music) {
        synthesiser.AddMusic(*music, samples);
    }
    for (const SoundPart& part : parts) {
        synthesiser.AddPart(part, samples, 0, 0, 0, 1, music.has_value());
    }

    // Comes before the loudest sample is measured, since the filter changes the levels.
    RemoveOffset(samples);

    float loudest = 0;
    for (const float sample : samples) {
        loudest = std::max(loudest, std::abs(sample));
    }
    // With no peak set, a loudest sample of 1.5 is scaled by 0.6 to 0.9, and one of 0.5 stays.
    // Silence is skipped, which avoids dividing by zero.
    const float wanted = peak > 0 ? std::min(peak, MaxPeak) : std::min(loudest, MaxPeak);
    if (loudest > 0 && wanted != loudest) {
        const float scale = wanted / loudest;
        for (float& sample : samples) {
            sample *= scale;
        }
    }
    return samples;
}

}  // namespace rotfang
