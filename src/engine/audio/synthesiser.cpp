/*
 * Renders sound parts and note patterns into a buffer of float samples. AddPart runs one
 * oscillator or noise source through a filter, gain and envelope and adds the result to what the
 * buffer already holds, so layers mix by repeated calls and the sum isn't limited here. AddMusic
 * turns each track's steps into start times and held lengths and calls AddPart for every part of
 * the voice, wrapping tails round to the start. Phase, noise and filter state live within one
 * AddPart call, so parts don't disturb one another and the same input gives the same samples.
 */
#include "engine/audio/synthesiser.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rotfang {

namespace {

/// The shortest fades, so that no part starts or stops with a click.
constexpr float MinimumAttack = 0.0005f;
constexpr float MinimumRelease = 0.002f;
/// A note is held for this share of its steps, so that repeated notes are heard apart.
constexpr float NoteHeldShare = 0.9f;
constexpr float TwoPi = 2 * std::numbers::pi_v<float>;

/// A tiny deterministic noise source.
class NoiseSource {
public:
    // The shifts and exclusive ors below would keep a state of 0 at 0 for good, so a seed of 0 is
    // replaced.
    explicit NoiseSource(std::uint32_t seed) : _state(seed == 0 ? 0x9E3779B9u : seed) {}
    float Next() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        // Dividing the 32-bit state by 2^31 gives 0 to 2, and taking 1 away centres it on -1 to 1.
        return static_cast<float>(_state) / 2147483648.0f - 1.0f;
    }

private:
    std::uint32_t _state;
};

/// Smooths the step of a saw or square at its jumps, which would otherwise alias into a hiss.
float PolyBlep(float phase, float increment) {
    // Just after the jump the correction climbs from -1 to 0 over one sample's increment; just
    // before it, it climbs from 0 to 1. Added to a rising step or taken from a falling one, it
    // brings both sides to meet in the middle.
    if (phase < increment) {
        const float t = phase / increment;
        return t + t - t * t - 1;
    }
    if (phase > 1 - increment) {
        const float t = (phase - 1) / increment;
        return t * t + t + t + 1;
    }
    return 0;
}

/// A two-pole filter in direct form I.
class Biquad {
public:
    Biquad(const SoundFilter& filter, float sampleRate) {
        if (filter.kind == FilterKind::None) {
            return;
        }
        // Keeps the cutoff above 0 and just under half the sample rate, the highest frequency
        // samples can carry; the floor on the resonance below avoids a division by 0.
        const float cutoff = std::clamp(filter.cutoff, 10.0f, sampleRate * 0.49f);
        const float omega = TwoPi * cutoff / sampleRate;
        const float alpha = std::sin(omega) / (2 * std::max(filter.resonance, 0.05f));
        const float cosine = std::cos(omega);
        float b0 = 0;
        float b1 = 0;
        float b2 = 0;
        switch (filter.kind) {
            case FilterKind::LowPass:
                b0 = (1 - cosine) / 2;
                b1 = 1 - cosine;
                b2 = b0;
                break;
            case FilterKind::HighPass:
                b0 = (1 + cosine) / 2;
                b1 = -(1 + cosine);
                b2 = b0;
                break;
            case FilterKind::BandPass:
                b0 = alpha;
                b1 = 0;
                b2 = -alpha;
                break;
            case FilterKind::None:
                break;
        }
        const float a0 = 1 + alpha;
        // Everything is divided by a0 here, so Process needs no division for each sample.
        _b0 = b0 / a0;
        _b1 = b1 / a0;
        _b2 = b2 / a0;
        _a1 = -2 * cosine / a0;
        _a2 = (1 - alpha) / a0;
        _active = true;
    }

    float Process(float in) {
        if (!_active) {
            return in;
        }
        const float out = _b0 * in + _b1 * _x1 + _b2 * _x2 - _a1 * _y1 - _a2 * _y2;
        _x2 = _x1;
        _x1 = in;
        _y2 = _y1;
        _y1 = out;
        return out;
    }

private:
    bool _active = false;
    float _b0 = 1, _b1 = 0, _b2 = 0, _a1 = 0, _a2 = 0;
    float _x1 = 0, _x2 = 0, _y1 = 0, _y2 = 0;
};

/// The level of an attack, decay, sustain and release envelope `t` seconds in.
float EnvelopeLevel(const SoundPart& part, float held, float t) {
    // The floor also keeps the division by the attack below from meeting 0. A decay of 0 needs
    // none, as its branch is then never entered.
    const float attack = std::max(part.attack, MinimumAttack);
    const float sustain = std::clamp(part.sustain, 0.0f, 1.0f);
    const auto heldLevel = [&](float at) {
        if (at < attack) {
            return at / attack;
        }
        at -= attack;
        if (at < part.decay) {
            // The square makes the fall quick at first and gentle at the end: with a sustain of
            // 0.5, halfway through the decay the level is 0.5 + 0.5 * 0.25 = 0.625.
            const float left = 1 - at / part.decay;
            return sustain + (1 - sustain) * left * left;
        }
        return sustain;
    };
    if (t < held) {
        return heldLevel(t);
    }
    const float release = std::max(part.release, MinimumRelease);
    const float left = 1 - (t - held) / release;
    // The release starts from the level reached when the hold ended, so a note let go during its
    // attack fades from there without a jump. Halfway through, a quarter of that level is left.
    return left <= 0 ? 0 : heldLevel(held) * left * left;
}

}  // namespace

double Synthesiser::PartLength(const SoundPart& part) {
    // The part's start offset isn't included; a caller sizing a buffer has to add it.
    return std::max(part.duration, 0.0f) + std::max(part.release, MinimumRelease);
}

void Synthesiser::AddPart(const SoundPart& part, std::span<float> samples, double startSeconds, float noteFrequency,
                          float heldSeconds, float velocity, bool wrap) const {
    // The wrapping below takes a remainder by the buffer's size, which must not be 0.
    if (samples.empty()) {
        return;
    }
    const float rate = static_cast<float>(_sampleRate);
    // A held time or note frequency of 0 or less means the part's own duration or frequency. The
    // ratio applies only when a note is given.
    const float held = heldSeconds > 0 ? heldSeconds : std::max(part.duration, 0.0f);
    const float release = std::max(part.release, MinimumRelease);
    const float baseFrequency = noteFrequency > 0 ? noteFrequency * part.ratio : part.frequency;
    const float sweepTime = part.sweepTime > 0 ? part.sweepTime : held + release;
    // The sweep is a constant factor for each sample: a sweep of 0.5 over one second multiplies by
    // exp(ln 0.5 / rate), which reaches half the frequency after rate samples. The floor keeps the
    // logarithm finite.
    const float sweepPerSecond = std::log(std::max(part.sweep, 1e-4f)) / sweepTime;
    const float gain = part.volume * velocity;
    const float duty = std::clamp(part.duty, 0.01f, 0.99f);

    const auto first = static_cast<std::int64_t>(std::llround((startSeconds + part.start) * rate));
    const auto total = static_cast<std::int64_t>(samples.size());
    // Wrapped, a part longer than the piece would only play over itself.
    const auto count =
        std::min(static_cast<std::int64_t>(std::ceil(static_cast<double>(held + release) * rate)), total);

    NoiseSource noise(part.seed);
    Biquad filter(part.filter, rate);
    const float sweepStep = std::exp(sweepPerSecond / rate);
    const auto sweepSamples = static_cast<std::int64_t>(sweepTime * rate);
    float frequency = baseFrequency;
    float phase = 0;
    float heldNoise = noise.Next();
    for (std::int64_t i = 0; i < count; ++i) {
        std::int64_t index = first + i;
        if (wrap) {
            // The remainder of a negative index is negative in C++, so the total is added and the
            // remainder taken again: in 100 samples, -3 becomes 97.
            index = ((index % total) + total) % total;
        } else if (index >= total) {
            break;
        }
        const float t = static_cast<float>(i) / rate;
        // At most half a cycle a sample, so the phase stays below 1.5 and the single subtraction
        // further down brings it back under 1.
        const float increment = std::min(frequency / rate, 0.5f);
        if (i < sweepSamples) {
            frequency *= sweepStep;
        }

        float value = 0;
        switch (part.wave) {
            case Waveform::Sine:
                value = std::sin(TwoPi * phase);
                break;
            case Waveform::Square: {
                value = phase < duty ? 1.0f : -1.0f;
                value += PolyBlep(phase, increment);
                // Shifts the phase so that the drop at the duty point sits at 0, where PolyBlep
                // expects a jump: with a duty of 0.5, phase 0.2 becomes 0.7.
                float falling = phase - duty;
                if (falling < 0) {
                    falling += 1;
                }
                value -= PolyBlep(falling, increment);
                break;
            }
            case Waveform::Saw:
                value = 2 * phase - 1 - PolyBlep(phase, increment);
                break;
            case Waveform::Triangle:
                // Runs from -1 at phase 0 to 1 at phase 0.5 and back. It has no jumps, so it needs
                // no smoothing.
                value = 1 - 4 * std::abs(phase - 0.5f);
                break;
            case Waveform::Noise:
                value = part.frequency > 0 ? heldNoise : noise.Next();
                break;
        }
        phase += increment;
        if (phase >= 1) {
            phase -= 1;
            heldNoise = noise.Next();
        }
        // A part that starts before an unwrapped buffer is skipped up to sample 0, but its phase
        // and noise have moved on, so it enters partway through.
        if (index < 0) {
            continue;
        }
        // The filter comes before the envelope, so its ringing fades out with the part.
        samples[static_cast<size_t>(index)] += filter.Process(value) * gain * EnvelopeLevel(part, held, t);
    }
}

void Synthesiser::AddMusic(const MusicPattern& music, std::span<float> samples) const {
    const double beat = 60.0 / music.tempo;
    for (const MusicTrack& track : music.tracks) {
        const std::vector<NoteStep>& steps = track.notes.steps;
        if (steps.empty()) {
            continue;
        }
        const int stepsPerBeat = track.stepsPerBeat > 0 ? track.stepsPerBeat : music.stepsPerBeat;
        const double step = beat / stepsPerBeat;
        const int fromBar = std::clamp(track.fromBar, 0, music.bars);
        // Never below fromBar, so the count can't be negative; an empty range plays nothing.
        const int toBar = track.toBar > 0 ? std::clamp(track.toBar, fromBar, music.bars) : music.bars;
        const int count = (toBar - fromBar) * music.beatsPerBar * stepsPerBeat;
        const double trackStart = fromBar * music.beatsPerBar * beat;

        for (int i = 0; i < count; ++i) {
            // The pattern repeats until the track's bars are full: 16 steps over 4 bars of 16
            // steps play four times.
            const NoteStep& current = steps[static_cast<size_t>(i) % steps.size()];
            // Worked out from the step number each time, so rounding errors don't pile up over a
            // long piece.
            const double start = trackStart + i * step;
            if (current.kind == NoteStep::Kind::Note) {
                // Holds are counted round the pattern's end, so one that opens with holds
                // lengthens the last note of the pass before, though never past the track's last
                // step.
                int length = 1;
                while (i + length < count &&
                       steps[static_cast<size_t>(i + length) % steps.size()].kind == NoteStep::Kind::Hold) {
                    ++length;
                }
                // The gap is a tenth of one step however long the note is: two steps of 0.125 s
                // are held for 1.9 * 0.125 = 0.2375 s.
                const auto held = static_cast<float>((static_cast<float>(length) - (1 - NoteHeldShare)) * step);
                for (const SoundPart& part : track.voice) {
                    AddPart(part, samples, start, current.frequency, held, track.volume * current.velocity, true);
                }
            } else if (current.kind == NoteStep::Kind::Hit) {
                // The zeros leave each part its own frequency and duration, so holds after a hit
                // don't lengthen it.
                for (const SoundPart& part : track.voice) {
                    AddPart(part, samples, start, 0, 0, track.volume * current.velocity, true);
                }
            }
        }
    }
}

}  // namespace rotfang
