#pragma once

#include "engine/audio/sound_recipe.hpp"

#include <optional>
#include <span>
#include <vector>

namespace rotfang {

/// Renders sound recipes into mono samples.
class Synthesiser {
public:
    explicit Synthesiser(int sampleRate) : _sampleRate(sampleRate) {}

    /// Seconds a part sounds, its release included.
    static double PartLength(const SoundPart& part);

    /// Adds a part into the samples from `startSeconds` on. In a track a note gives the frequency and the
    /// held seconds (0 keeps the part's own). With `wrap`, what runs past the end comes in at the start.
    void AddPart(const SoundPart& part, std::span<float> samples, double startSeconds, float noteFrequency = 0,
                 float heldSeconds = 0, float velocity = 1, bool wrap = false) const;

    /// Adds every track of a piece, wrapping its tails so that it loops.
    void AddMusic(const MusicPattern& music, std::span<float> samples) const;

private:
    int _sampleRate;
};

}  // namespace rotfang
