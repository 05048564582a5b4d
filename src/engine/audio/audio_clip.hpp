#pragma once

#include "engine/audio/sound_recipe.hpp"
#include "engine/core/ref.hpp"

#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace rotfang {

/// A sound, authored as a recipe of layered parts and, for music, note patterns; it is synthesised into
/// mono samples the first time it is needed and kept. The mix is held under full scale: a recipe louder
/// than `MaxPeak` is turned down to it, and `peak` sets the level outright.
///
///     # A coin: two quick square blips a fifth apart.
///     type: AudioClip
///     parts:
///       - {wave: Square, frequency: 988, duration: 0.05, volume: 0.3}
///       - {wave: Square, frequency: 1319, start: 0.06, duration: 0.12, release: 0.1, volume: 0.3}
class AudioClip : public Object {
public:
    static constexpr int SampleRate = 44100;
    static constexpr float MaxPeak = 0.9f;
    /// Seconds; a longer recipe is cut here.
    static constexpr double MaximumLength = 600;

    static void Describe(Fields<AudioClip>& fields);

    AudioClip() = default;
    AudioClip(std::vector<SoundPart> parts, std::optional<MusicPattern> music = {});

    /// Seconds; known without synthesising.
    double Length() const;
    int SampleCount() const;
    /// The samples, synthesised on the first call.
    std::span<const float> Samples() const;
    bool IsSynthesised() const { return _samples.has_value(); }
    /// Synthesises the recipe anew, leaving the kept samples alone.
    std::vector<float> Synthesise() const;
    /// The synthesis of a copy of the recipe, for another thread to run while the clip goes on being used.
    std::function<std::vector<float>()> SynthesisOfCopy() const;
    /// Keeps samples synthesised from this clip's recipe elsewhere, unless it has its own already.
    void KeepSamples(std::vector<float> samples) const;

private:
    static double LengthOf(const std::vector<SoundPart>& parts, const std::optional<MusicPattern>& music, float length);
    static std::vector<float> SynthesiseFrom(const std::vector<SoundPart>& parts,
                                             const std::optional<MusicPattern>& music, float length, float peak);

    std::vector<SoundPart> _parts;
    std::optional<MusicPattern> _music;
    float _length = 0;  ///< Seconds; 0 ends with the last part, or with the music's bars.
    float _peak = 0;    ///< The level of the loudest sample; 0 keeps the recipe's own (held under `MaxPeak`).
    mutable std::optional<std::vector<float>> _samples;
};

}  // namespace rotfang
