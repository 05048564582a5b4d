/*
 * Turns samples into the figures the audio tests compare, and makes clips from text without the
 * content system. Measure goes over the samples twice: first for the peak and the heard span, then
 * inside that span for loudness and pitch.
 */
#include "tests/engine/audio/sound_measure.hpp"

#include "engine/content/contexts.hpp"
#include "engine/content/fields.hpp"
#include "engine/content/type_registry.hpp"
#include "engine/content/yaml_reader.hpp"

#include <cmath>
#include <memory>

namespace rotfang::test {

namespace {

/// Quieter than this is silence: about -66 dB.
constexpr float HeardThreshold = 5e-4f;

}  // namespace

SoundMeasure Measure(std::span<const float> samples, int sampleRate) {
    SoundMeasure measure;
    size_t first = samples.size();
    size_t last = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        const float level = std::abs(samples[i]);
        measure.peak = std::max(measure.peak, level);
        if (level > HeardThreshold) {
            first = std::min(first, i);
            last = i;
        }
    }
    // Still at its starting value when nothing was heard or the input is empty. The peak is
    // returned even so, which lets a test judge very faint sound.
    if (first >= samples.size()) {
        return measure;
    }
    const double rate = sampleRate;
    measure.start = static_cast<double>(first) / rate;
    // The last sample counts too, hence the + 1.
    measure.length = static_cast<double>(last + 1 - first) / rate;

    double squares = 0;
    int crossings = 0;
    size_t firstCrossing = 0;
    size_t lastCrossing = 0;
    for (size_t i = first; i <= last; ++i) {
        squares += static_cast<double>(samples[i]) * samples[i];
        if (i > first && samples[i - 1] < 0 && samples[i] >= 0) {
            if (crossings == 0) {
                firstCrossing = i;
            }
            lastCrossing = i;
            ++crossings;
        }
    }
    measure.rms = static_cast<float>(std::sqrt(squares / static_cast<double>(last + 1 - first)));
    // Crossings enclose one period fewer than their number: three of them 200 samples apart in
    // all, at 44100 Hz, give 2 * 44100 / 200 = 441 Hz.
    if (crossings > 1) {
        measure.frequency = (crossings - 1) * rate / static_cast<double>(lastCrossing - firstCrossing);
    }
    return measure;
}

std::unique_ptr<AudioClip> ClipFrom(const std::string& yaml) {
    const TypeRegistry types;
    auto clip = std::make_unique<AudioClip>();
    ReadContext context(types);
    DescriptionOf<AudioClip>().Read(clip.get(), ParseYaml(yaml, "clip.yaml"), context);
    context.ResolvePending();
    return clip;
}

}  // namespace rotfang::test
