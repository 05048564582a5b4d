#pragma once

#include "engine/content/fields.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rotfang {

enum class Waveform { Sine, Square, Saw, Triangle, Noise };
enum class FilterKind { None, LowPass, HighPass, BandPass };

/// A two-pole filter on one part of a sound.
struct SoundFilter {
    static void Describe(Fields<SoundFilter>& fields);

    FilterKind kind = FilterKind::None;
    float cutoff = 1000;       ///< Hz; the centre of a band pass.
    float resonance = 0.707f;  ///< Q: higher rings more at the cutoff.
};

/// One layer of a sound: an oscillator or noise, shaped by an envelope, swept in pitch and filtered.
struct SoundPart {
    static void Describe(Fields<SoundPart>& fields);

    Waveform wave = Waveform::Sine;
    float frequency = 440;  ///< Hz. Noise holds each value for 1 / frequency s when above 0, for a pitched crunch.
    float ratio = 1;        ///< In a music track, the part sounds at this multiple of the note's frequency.
    float sweep = 1;        ///< The frequency at the end of the sweep, as a multiple of the starting one.
    float sweepTime = 0;    ///< Seconds the sweep takes (exponential); 0 sweeps over the whole part.
    float duty = 0.5f;      ///< The high share of a square wave's cycle.
    float start = 0;        ///< Seconds from the start of the sound (or of the note).
    float duration = 0.2f;  ///< Seconds the part is held before it is released; a note sets it in a track.
    float attack = 0.005f;
    float decay = 0;
    float sustain = 1;  ///< Level held after the decay, 0 to 1.
    float release = 0.05f;
    float volume = 0.5f;
    SoundFilter filter;
    std::uint32_t seed = 1;  ///< Of the noise, so that a sound is the same every time.
};

/// One step of a note pattern.
struct NoteStep {
    enum class Kind { Rest, Hold, Note, Hit };
    Kind kind = Kind::Rest;
    float frequency = 0;  ///< Of a note.
    float velocity = 1;
};

/// A line of music, one token a step: a note such as `C4`, `F#3` or `Bb2`; `x` (a hit at the voice's own
/// pitch) or `X` (an accented hit); `.` a rest; `-` holds the note before. `|` may mark bars, and is skipped.
struct NotePattern {
    std::string text;
    std::vector<NoteStep> steps;
};

/// One instrument of a piece: its voice (layered parts) plays the pattern, which repeats to fill its bars.
struct MusicTrack {
    static void Describe(Fields<MusicTrack>& fields);

    std::vector<SoundPart> voice;
    NotePattern notes;
    float volume = 1;
    int stepsPerBeat = 0;  ///< 0 takes the piece's.
    int fromBar = 0;
    int toBar = 0;  ///< The bar it stops before; 0 plays to the end.
};

/// Music as note patterns over a fixed number of bars; the piece loops seamlessly (tails wrap to the start).
struct MusicPattern {
    /// A piece is at most this long, a loop of minutes.
    static constexpr int MaximumBars = 512;

    static void Describe(Fields<MusicPattern>& fields);

    /// Seconds the whole piece lasts.
    double Length() const;

    float tempo = 120;  ///< Beats a minute.
    int beatsPerBar = 4;
    int stepsPerBeat = 4;
    int bars = 16;
    std::vector<MusicTrack> tracks;
};

/// The frequency of a note name such as `A4` (440 Hz), `C#5` or `Eb2`, or nothing when it is not one.
std::optional<float> NoteFrequency(std::string_view name);

/// Reads a pattern's text into steps; a token that is none of the above is an error that names it.
NotePattern ParseNotePattern(std::string text, std::string& error);

/// A piece is read as its fields, then checked: a tempo, bars, beats and steps that can be played.
template <>
struct ValueKind<MusicPattern> {
    static void Read(const Node& node, MusicPattern& value, ReadContext& context);
    static Node Write(const MusicPattern& value, WriteContext& context);
    static void Copy(const MusicPattern& from, MusicPattern& to, CopyContext& context);
};

template <>
struct ValueKind<NotePattern> : AssignedValue<NotePattern> {
    static void Read(const Node& node, NotePattern& value, ReadContext& context);
    static Node Write(const NotePattern& value, WriteContext& context);
};

}  // namespace rotfang
