/*
 * Describes sound recipes to the content system and turns note text into steps with frequencies
 * and velocities. A piece is read through its field description and then checked as a whole. Its
 * note patterns go through ParseNotePattern, which asks NoteFrequency about each token that isn't
 * a rest, hold, hit or bar mark. Parsing reports trouble through an error string, which the
 * pattern's Read turns into a ContentError at the node's place in the content.
 */
#include "engine/audio/sound_recipe.hpp"

#include "engine/content/content_error.hpp"

#include <cmath>
#include <sstream>

namespace rotfang {

namespace {

constexpr float ConcertA = 440;
constexpr int ConcertAMidi = 69;
constexpr float SemitonesAnOctave = 12;
// Only x is softened to this; a named note keeps the step's default velocity of 1, as loud as an
// accented hit.
constexpr float HitVelocity = 0.7f;
constexpr float AccentVelocity = 1;

}  // namespace

void SoundFilter::Describe(Fields<SoundFilter>& fields) {
    fields.Add("kind", &SoundFilter::kind);
    fields.Add("cutoff", &SoundFilter::cutoff);
    fields.Add("resonance", &SoundFilter::resonance);
}

void SoundPart::Describe(Fields<SoundPart>& fields) {
    fields.Add("wave", &SoundPart::wave);
    fields.Add("frequency", &SoundPart::frequency);
    fields.Add("ratio", &SoundPart::ratio);
    fields.Add("sweep", &SoundPart::sweep);
    fields.Add("sweepTime", &SoundPart::sweepTime);
    fields.Add("duty", &SoundPart::duty);
    fields.Add("start", &SoundPart::start);
    fields.Add("duration", &SoundPart::duration);
    fields.Add("attack", &SoundPart::attack);
    fields.Add("decay", &SoundPart::decay);
    fields.Add("sustain", &SoundPart::sustain);
    fields.Add("release", &SoundPart::release);
    fields.Add("volume", &SoundPart::volume);
    fields.Add("filter", &SoundPart::filter);
    fields.Add("seed", &SoundPart::seed);
}

void MusicTrack::Describe(Fields<MusicTrack>& fields) {
    fields.Required("voice", &MusicTrack::voice);
    fields.Required("notes", &MusicTrack::notes);
    fields.Add("volume", &MusicTrack::volume);
    fields.Add("stepsPerBeat", &MusicTrack::stepsPerBeat);
    fields.Add("fromBar", &MusicTrack::fromBar);
    fields.Add("toBar", &MusicTrack::toBar);
}

void MusicPattern::Describe(Fields<MusicPattern>& fields) {
    fields.Add("tempo", &MusicPattern::tempo);
    fields.Add("beatsPerBar", &MusicPattern::beatsPerBar);
    fields.Add("stepsPerBeat", &MusicPattern::stepsPerBeat);
    fields.Add("bars", &MusicPattern::bars);
    fields.Required("tracks", &MusicPattern::tracks);
}

double MusicPattern::Length() const {
    // Needs a tempo above 0, which Read enforces. 16 bars of 4 beats at 120 beats a minute last 16
    // * 4 * 60 / 120 = 32 seconds.
    return static_cast<double>(bars) * beatsPerBar * 60.0 / tempo;
}

std::optional<float> NoteFrequency(std::string_view name) {
    static constexpr int LetterSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') {
        return std::nullopt;
    }
    int semitone = LetterSemitones[name[0] - 'A'];
    size_t next = 1;
    // The size check above guarantees this second character. An accidental may carry the semitone
    // outside 0 to 11, which the sum below absorbs: Cb4 comes out as B3.
    if (name[next] == '#') {
        ++semitone;
        ++next;
    } else if (name[next] == 'b') {
        --semitone;
        ++next;
    }
    const std::string_view octaveText = name.substr(next);
    // An accidental with no octave, such as C#, ends here; two characters leave room for octaves
    // such as 10 or -1.
    if (octaveText.empty() || octaveText.size() > 2) {
        return std::nullopt;
    }
    int octave = 0;
    bool negative = false;
    for (size_t i = 0; i < octaveText.size(); ++i) {
        if (i == 0 && octaveText[i] == '-') {
            negative = true;
        } else if (octaveText[i] >= '0' && octaveText[i] <= '9') {
            octave = octave * 10 + (octaveText[i] - '0');
        } else {
            return std::nullopt;
        }
    }
    if (negative) {
        octave = -octave;
    }
    // Octave -1 starts at 0, hence the + 1. A4 gives 5 * 12 + 9 = 69, and Bb2 gives 3 * 12 + 10 =
    // 46, which is 23 semitones below A4, about 116.5 Hz.
    const int midi = (octave + 1) * 12 + semitone;
    return ConcertA * std::pow(2.0f, static_cast<float>(midi - ConcertAMidi) / SemitonesAnOctave);
}

NotePattern ParseNotePattern(std::string text, std::string& error) {
    NotePattern pattern;
    std::istringstream tokens(text);
    std::string token;
    // Tokens are split at whitespace, so a bar mark is skipped only when it stands alone: "C4 - |
    // x ." makes four steps.
    while (tokens >> token) {
        NoteStep step;
        if (token == "|") {
            continue;
        }
        if (token == ".") {
            step.kind = NoteStep::Kind::Rest;
        } else if (token == "-") {
            step.kind = NoteStep::Kind::Hold;
        } else if (token == "x" || token == "X") {
            step.kind = NoteStep::Kind::Hit;
            step.velocity = token == "X" ? AccentVelocity : HitVelocity;
        } else if (const std::optional<float> frequency = NoteFrequency(token)) {
            step.kind = NoteStep::Kind::Note;
            step.frequency = *frequency;
        } else {
            error = fmt::format(
                "'{}' is not a step: write a note such as C4, F#3 or Bb2, x or X for a hit, "
                ". for a rest or - to hold",
                token);
            // One bad token discards the steps read so far, so the caller gets an empty pattern
            // along with the error.
            return {};
        }
        pattern.steps.push_back(step);
    }
    // Reached by blank text and by text that holds nothing but bar marks.
    if (pattern.steps.empty()) {
        error = "a pattern needs at least one step";
    }
    // The text is kept as written, bar marks included, because Write gives it back instead of
    // rebuilding it from the steps.
    pattern.text = std::move(text);
    return pattern;
}

void ValueKind<MusicPattern>::Read(const Node& node, MusicPattern& value, ReadContext& context) {
    // The fields must be filled in first, as the checks below look at the finished values,
    // defaults included.
    DescriptionOf<MusicPattern>().Read(&value, node, context);
    const auto refuse = [&](std::string_view message) { throw ContentError(node.GetMark(), std::string(message)); };
    // The negated test also refuses NaN. Length and the synthesiser both divide by the tempo.
    if (!(value.tempo > 0)) {
        refuse("a piece needs a tempo above 0 beats a minute");
    }
    if (value.bars < 1 || value.bars > MusicPattern::MaximumBars) {
        refuse(fmt::format("a piece has 1 to {} bars", MusicPattern::MaximumBars));
    }
    if (value.beatsPerBar < 1 || value.stepsPerBeat < 1) {
        refuse("a piece needs at least one beat a bar and one step a beat");
    }
    for (const MusicTrack& track : value.tracks) {
        // 0 is let through because it means the track takes the piece's own steps a beat.
        if (track.stepsPerBeat < 0) {
            refuse("a track's steps a beat can't be negative");
        }
    }
}

Node ValueKind<MusicPattern>::Write(const MusicPattern& value, WriteContext& context) {
    return DescriptionOf<MusicPattern>().Write(&value, context);
}

void ValueKind<MusicPattern>::Copy(const MusicPattern& from, MusicPattern& to, CopyContext& context) {
    DescriptionOf<MusicPattern>().Copy(&from, &to, context);
}

void ValueKind<NotePattern>::Read(const Node& node, NotePattern& value, ReadContext&) {
    std::string error;
    // The value is overwritten before the error is looked at, so it doesn't keep its old pattern
    // when this throws.
    value = ParseNotePattern(content_detail::ReadText(node), error);
    if (!error.empty()) {
        throw ContentError(node.GetMark(), error);
    }
}

Node ValueKind<NotePattern>::Write(const NotePattern& value, WriteContext&) {
    return Node::String(value.text);
}

}  // namespace rotfang
