#include "engine/audio/audio.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "tests/support/content_fixture.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace rotfang {
namespace {

/// Long enough that its synthesis takes a while, short enough for a test.
constexpr const char* Chord =
    "type: AudioClip\nlength: 3\nparts: [{frequency: 440, duration: 2.9, volume: 0.4},"
    " {wave: Square, frequency: 660, duration: 2.9, volume: 0.2}, {wave: Noise, duration: 1, volume: 0.1}]\n";

class SynthesisAheadTest : public test::ContentTest {
protected:
    /// Frames until the sound has taken in every clip it synthesised ahead, at most about two seconds.
    void SettleAhead(const Audio& audio) {
        for (int frame = 0; frame < 200 && audio.ClipsSynthesisingAhead() > 0; ++frame) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
};

TEST_F(SynthesisAheadTest, ClipsTheContentHasReadAreMadeOnAWorkerBeforeTheirFirstPlay) {
    Write("Sounds/Chord", Chord);
    Audio& audio = App().AddSystem<Audio>(AudioOptions{.output = AudioOutput::Loopback});
    const AudioClip& clip = Content().Load<AudioClip>("Sounds/Chord");
    ASSERT_FALSE(clip.IsSynthesised());
    Frames(1);
    EXPECT_EQ(audio.ClipsSynthesisingAhead(), 1u);
    SettleAhead(audio);
    ASSERT_TRUE(clip.IsSynthesised()) << "no source has played it yet";
    const std::span<const float> ahead = clip.Samples();
    EXPECT_EQ(std::vector<float>(ahead.begin(), ahead.end()), clip.Synthesise()) << "the same as made on the spot";
}

TEST_F(SynthesisAheadTest, AClipPlayedBeforeItsTurnIsWaitedForAndPlaysWhole) {
    Write("Sounds/Chord", Chord);
    Write("Sounds/Second", Chord);
    Audio& audio = App().AddSystem<Audio>(AudioOptions{.output = AudioOutput::Loopback});
    AudioClip& first = Content().Load<AudioClip>("Sounds/Chord");
    AudioClip& second = Content().Load<AudioClip>("Sounds/Second");
    Frames(1);
    ASSERT_EQ(audio.ClipsSynthesisingAhead(), 2u);
    // The second waits in line behind the first; playing it takes it in as soon as it is made.
    AudioSource& source = TestScene().CreateObject("Speaker").AddComponent<AudioSource>();
    source.SetClip(&second);
    source.Play();
    ASSERT_TRUE(second.IsSynthesised());
    EXPECT_EQ(std::vector<float>(second.Samples().begin(), second.Samples().end()), second.Synthesise());
    SettleAhead(audio);
    EXPECT_TRUE(first.IsSynthesised());
    EXPECT_EQ(audio.ClipsSynthesisingAhead(), 0u);
}

TEST_F(SynthesisAheadTest, WithoutADeviceNothingIsSynthesised) {
    Write("Sounds/Chord", Chord);
    const Audio& audio = App().AddSystem<Audio>(AudioOptions{.output = AudioOutput::Silent});
    const AudioClip& clip = Content().Load<AudioClip>("Sounds/Chord");
    Frames(3);
    EXPECT_EQ(audio.ClipsSynthesisingAhead(), 0u);
    EXPECT_FALSE(clip.IsSynthesised());
}

}  // namespace
}  // namespace rotfang
