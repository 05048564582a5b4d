#include "engine/audio/audio_clip.hpp"

#include "engine/audio/synthesiser.hpp"

#include <algorithm>
#include <cmath>

namespace rotfang {

namespace {

/// The pole of the filter that takes out a constant offset (a slow drift below about 7 Hz), which would
/// waste headroom and thump when a sound starts or stops.
constexpr float OffsetPole = 0.999f;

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

double AudioClip::Length() const {
    if (_length > 0) {
        return std::min(static_cast<double>(_length), MaximumLength);
    }
    double length = _music ? _music->Length() : 0.0;
    for (const SoundPart& part : _parts) {
        length = std::max(length, part.start + Synthesiser::PartLength(part));
    }
    return std::clamp(length, 0.0, MaximumLength);
}

int AudioClip::SampleCount() const {
    return static_cast<int>(std::llround(Length() * SampleRate));
}

std::span<const float> AudioClip::Samples() const {
    if (!_samples) {
        _samples = Synthesise();
    }
    return *_samples;
}

std::vector<float> AudioClip::Synthesise() const {
    std::vector<float> samples(static_cast<size_t>(SampleCount()), 0.0f);
    const Synthesiser synthesiser(SampleRate);
    if (_music) {
        synthesiser.AddMusic(*_music, samples);
    }
    for (const SoundPart& part : _parts) {
        synthesiser.AddPart(part, samples, 0, 0, 0, 1, _music.has_value());
    }

    RemoveOffset(samples);

    float loudest = 0;
    for (const float sample : samples) {
        loudest = std::max(loudest, std::abs(sample));
    }
    const float wanted = _peak > 0 ? std::min(_peak, MaxPeak) : std::min(loudest, MaxPeak);
    if (loudest > 0 && wanted != loudest) {
        const float scale = wanted / loudest;
        for (float& sample : samples) {
            sample *= scale;
        }
    }
    return samples;
}

}  // namespace rotfang
