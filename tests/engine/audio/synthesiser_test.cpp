/*
 * Builds clips from short YAML recipes and judges the sound by measuring its samples. The tests
 * pass text to ClipFrom, cut a stretch of time out of the result with Window where only a part
 * matters, and ask Measure for a frequency, peak or RMS. Single sounds come first, then note
 * names, then music in bars and tracks, and last the errors for music that can't be played. The
 * time windows follow from the numbers in the recipes, so the two have to change together.
 */
#include "engine/audio/audio_clip.hpp"
#include "engine/content/content_error.hpp"
#include "tests/engine/audio/sound_measure.hpp"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

namespace rotfang {
namespace {

using test::ClipFrom;
using test::Measure;
using ::testing::HasSubstr;

// The samples between two times in seconds, as a view into the clip's own buffer, so the clip must
// outlive it. The start must not lie after the end: the difference is unsigned and would wrap.
std::span<const float> Window(const AudioClip& clip, double from, double to) {
    const auto first = static_cast<size_t>(from * AudioClip::SampleRate);
    const auto last = static_cast<size_t>(to * AudioClip::SampleRate);
    return clip.Samples().subspan(first, last - first);
}

TEST(SynthesiserTest, EachWaveSoundsAtItsFrequency) {
    for (const char* wave : {"Sine", "Square", "Saw", "Triangle"}) {
        SCOPED_TRACE(wave);
        const auto clip = ClipFrom(fmt::format("parts: [{{wave: {}, frequency: 220, duration: 0.5}}]", wave));
        EXPECT_NEAR(Measure(clip->Samples()).frequency, 220, 1);
        // The recipe sets no release, so the 0.05 s beyond the duration is the default one. The
        // envelope test adds up the same way: 0.3 + 0.1 = 0.4.
        EXPECT_NEAR(clip->Length(), 0.55, 1e-6);
        EXPECT_EQ(clip->SampleCount(), static_cast<int>(clip->Samples().size()));
    }
}

TEST(SynthesiserTest, ASweepEndsAtItsMultipleOfTheStartingPitch) {
    const auto clip = ClipFrom("parts: [{frequency: 800, sweep: 0.25, sweepTime: 0.2, duration: 0.4}]");
    // The pitch glides by ratio, not by hertz. The window's middle is 0.01 s, a twentieth of the
    // sweep, so it measures about 800 * 0.25^0.05 = 746 Hz. From 0.2 s on the pitch stays at 800 *
    // 0.25 = 200.
    EXPECT_NEAR(Measure(Window(*clip, 0.0, 0.02)).frequency, 800 * std::pow(0.25, 0.01 / 0.2), 10);
    EXPECT_NEAR(Measure(Window(*clip, 0.25, 0.4)).frequency, 200, 2);
}

TEST(SynthesiserTest, TheEnvelopeRisesDecaysHoldsAndReleases) {
    const auto clip = ClipFrom(
        "parts: [{frequency: 200, attack: 0.02, decay: 0.05, sustain: 0.5, duration: 0.3, release: 0.1, "
        "volume: 0.8}]");
    EXPECT_NEAR(Measure(Window(*clip, 0.0, 0.05)).peak, 0.8, 0.02);
    // The decay is over at 0.07 s, so this window holds the sustain alone: 0.5 of the volume 0.8
    // is 0.4.
    EXPECT_NEAR(Measure(Window(*clip, 0.15, 0.28)).peak, 0.4, 0.01);
    // A straight-line release would still stand at 0.08 here, a fifth of 0.4, so the bound also
    // asks for a curve that falls faster than that.
    EXPECT_LT(Measure(Window(*clip, 0.38, 0.4)).peak, 0.02);
    EXPECT_NEAR(clip->Length(), 0.4, 1e-6);
}

TEST(SynthesiserTest, FiltersKeepTheirBandAndCutTheRest) {
    struct Case {
        const char* filter;
        float frequency;
        float keptAtLeast, keptAtMost;
    };
    for (const Case& c :
         {Case{"{kind: LowPass, cutoff: 300}", 3000, 0, 0.05f}, Case{"{kind: LowPass, cutoff: 3000}", 300, 0.9f, 1.1f},
          Case{"{kind: HighPass, cutoff: 3000}", 150, 0, 0.05f},
          Case{"{kind: BandPass, cutoff: 1000, resonance: 2}", 1000, 0.9f, 1.1f},
          Case{"{kind: BandPass, cutoff: 1000, resonance: 2}", 8000, 0, 0.1f}}) {
        SCOPED_TRACE(fmt::format("{} at {} Hz", c.filter, c.frequency));
        const auto plain = ClipFrom(fmt::format("parts: [{{frequency: {}, duration: 0.3}}]", c.frequency));
        const auto filtered =
            ClipFrom(fmt::format("parts: [{{frequency: {}, duration: 0.3, filter: {}}}]", c.frequency, c.filter));
        // Dividing by the unfiltered tone cancels the tone's own level. Both windows skip the
        // first 0.1 s, so the filter's settling doesn't count.
        const float kept = Measure(Window(*filtered, 0.1, 0.3)).rms / Measure(Window(*plain, 0.1, 0.3)).rms;
        EXPECT_GE(kept, c.keptAtLeast);
        EXPECT_LE(kept, c.keptAtMost);
    }
}

TEST(SynthesiserTest, LayersAddUpAndTheMixStaysUnderFullScale) {
    const auto quiet = ClipFrom("parts: [{frequency: 100, volume: 0.2}, {wave: Noise, volume: 0.1}]");
    EXPECT_GT(Measure(quiet->Samples()).peak, 0.2);
    // The layers can reach 0.2 + 0.1 = 0.3 together, so this also shows that a quiet mix isn't
    // scaled up.
    EXPECT_LT(Measure(quiet->Samples()).peak, 0.31);

    const auto loud = ClipFrom(
        "parts: [{frequency: 100, volume: 0.9}, {wave: Square, frequency: 150, volume: 0.9}, "
        "{wave: Noise, volume: 0.9}]");
    EXPECT_FLOAT_EQ(Measure(loud->Samples()).peak, AudioClip::MaxPeak);

    // A peak given in the recipe works upwards too: a layer of 0.2 comes out at 0.5.
    const auto set = ClipFrom("peak: 0.5\nparts: [{frequency: 100, volume: 0.2}]");
    EXPECT_FLOAT_EQ(Measure(set->Samples()).peak, 0.5f);
}

TEST(SynthesiserTest, ARecipeIsSynthesisedOnceOnFirstUseAndTheSameEachTime) {
    const auto clip = ClipFrom("parts: [{wave: Noise, duration: 0.1, seed: 7}]");
    EXPECT_FALSE(clip->IsSynthesised());
    // The first call to Samples builds the buffer and later calls return the same one, hence the
    // pointer comparison. Synthesise below makes a new buffer, which must match it even for noise.
    const float* first = clip->Samples().data();
    EXPECT_TRUE(clip->IsSynthesised());
    EXPECT_EQ(clip->Samples().data(), first);
    const std::vector<float> again = clip->Synthesise();
    EXPECT_TRUE(std::ranges::equal(again, clip->Samples()));
}

TEST(SynthesiserTest, NoteNamesGiveEqualTemperedPitches) {
    struct Case {
        const char* name;
        float hertz;
    };
    // Each semitone is a factor of 2^(1/12) from A4: C4 lies nine below, so 440 * 2^(-9/12) =
    // 261.626. In C-1 the minus belongs to the octave.
    for (const Case& c : {Case{"A4", 440}, Case{"A3", 220}, Case{"C4", 261.626f}, Case{"F#3", 184.997f},
                          Case{"Bb2", 116.541f}, Case{"C-1", 8.176f}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(NoteFrequency(c.name).has_value());
        EXPECT_NEAR(*NoteFrequency(c.name), c.hertz, 0.01);
    }
    for (const char* bad : {"H4", "A", "a4", "A#x", "A444"}) {
        EXPECT_FALSE(NoteFrequency(bad).has_value()) << bad;
    }
}

TEST(SynthesiserTest, MusicFillsItsBarsPlaysItsNotesAndLoopsSeamlessly) {
    // Two bars at 120 beats a minute: four seconds. The tune holds A4 for two beats, then E5 for two, each
    // released over 0.4 s; the drum hits on every beat of the second bar only.
    const auto clip = ClipFrom(R"(
music:
  tempo: 120
  bars: 2
  stepsPerBeat: 1
  tracks:
    - voice: [{wave: Triangle, release: 0.4, volume: 0.5}]
      notes: "A4 - E5 - | . . . A3"
    - voice: [{wave: Noise, duration: 0.02, release: 0.02, volume: 0.3}]
      notes: "X x x x"
      fromBar: 1
)");
    // A step lasts 0.5 s, so E5 starts at 1.0 s and the drum, whose fromBar counts from 0, at 2.0
    // s. The bars alone set the length; a release doesn't extend it.
    EXPECT_DOUBLE_EQ(clip->Length(), 4.0);
    EXPECT_EQ(clip->Samples().size(), 4u * AudioClip::SampleRate);
    EXPECT_NEAR(Measure(Window(*clip, 0.1, 0.8)).frequency, 440, 1);
    EXPECT_NEAR(Measure(Window(*clip, 1.4, 1.9)).frequency, 659.26, 2) << "once the A's release is over";
    EXPECT_GT(Measure(Window(*clip, 2.0, 2.03)).peak, 0.1) << "the drum's first hit";
    // The E stops at 2.0 s and fades until 2.4, the drum's first hit is over by 2.04 and its
    // second comes at 2.5, which leaves this gap near silence.
    EXPECT_LT(Measure(Window(*clip, 2.36, 2.49)).peak, 1e-3) << "the E released, and a rest";
    EXPECT_GT(Measure(Window(*clip, 2.5, 2.53)).peak, 0.1) << "the drum's second hit";

    // A4 is on the last step, so its 0.5 s release falls past the end of the bar. It has to sound
    // from 0 s instead and be gone before the second window opens at 0.6.
    const auto tail = ClipFrom(R"(
music:
  bars: 1
  stepsPerBeat: 1
  tracks: [{voice: [{release: 0.5}], notes: ". . . A4"}]
)");
    EXPECT_GT(Measure(Window(*tail, 0.0, 0.3)).peak, 0.05) << "the last note's release wraps to the start";
    EXPECT_LT(Measure(Window(*tail, 0.6, 1.4)).peak, 1e-3);
}

TEST(SynthesiserTest, MusicThatCantBePlayedIsRefusedWithItsPlace) {
    struct Case {
        const char* music;
        int line;
        const char* message;
    };
    // Lines count from 1 within the text given: the bad note is in the fourth line of the first
    // case, while the last case is a single line.
    for (const Case& c :
         {Case{"music:\n  tracks:\n    - voice: [{}]\n      notes: \"C4 . H9\"\n", 4, "'H9' is not a step"},
          Case{"music:\n  tempo: 0\n  tracks: []\n", 2, "a tempo above 0"},
          Case{"music:\n  bars: 0\n  tracks: []\n", 2, "1 to 512 bars"},
          Case{"music: {stepsPerBeat: 0, tracks: []}\n", 1, "one step a beat"}}) {
        SCOPED_TRACE(c.music);
        try {
            ClipFrom(c.music);
            ADD_FAILURE() << "no error";
        } catch (const ContentError& error) {
            EXPECT_EQ(error.Line(), c.line);
            EXPECT_THAT(error.what(), HasSubstr(c.message));
        }
    }
}

}  // namespace
}  // namespace rotfang
