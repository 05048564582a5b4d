#include "engine/audio/audio.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/jobs.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "tests/support/content_fixture.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace rotfang {
namespace {

/// Long enough that its synthesis takes a while, short enough for a test.
constexpr const char* Chord =
    "type: AudioClip\nlength: 3\nparts: [{frequency: 440, duration: 2.9, volume: 0.4},"
    " {wave: Square, frequency: 660, duration: 2.9, volume: 0.2}, {wave: Noise, duration: 1, volume: 0.1}]\n";

/// Keeps the only worker busy until released, so that a synthesis queued meanwhile cannot finish before
/// the test has looked at the queue, however the machine schedules its threads.
class HeldWorker {
public:
    HeldWorker() {
        Jobs::SetWorkerCount(1);
        _job = Jobs::Run([this] { _released.wait(false); });
    }
    HeldWorker(const HeldWorker&) = delete;
    HeldWorker& operator=(const HeldWorker&) = delete;

    ~HeldWorker() {
        Release();
        _job.Complete();
        Jobs::SetWorkerCount(0);
    }

    void Release() {
        _released.store(true);
        _released.notify_all();
    }

private:
    std::atomic<bool> _released{false};
    JobHandle _job;
};

class SynthesisAheadTest : public test::ContentTest {
protected:
    /// Frames until the sound has taken in every clip it synthesised ahead. The bound is only reached when
    /// that never happens.
    void SettleAhead(const Audio& audio) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (audio.ClipsSynthesisingAhead() > 0 && std::chrono::steady_clock::now() < giveUp) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
};

TEST_F(SynthesisAheadTest, ClipsTheContentHasReadAreMadeOnAWorkerBeforeTheirFirstPlay) {
    Write("Sounds/Chord", Chord);
    HeldWorker worker;
    Audio& audio = App().AddSystem<Audio>(AudioOptions{.output = AudioOutput::Loopback});
    const AudioClip& clip = Content().Load<AudioClip>("Sounds/Chord");
    ASSERT_FALSE(clip.IsSynthesised());
    Frames(1);
    EXPECT_EQ(audio.ClipsSynthesisingAhead(), 1u);
    EXPECT_FALSE(clip.IsSynthesised());

    worker.Release();
    SettleAhead(audio);
    ASSERT_TRUE(clip.IsSynthesised()) << "no source has played it yet";
    const std::span<const float> ahead = clip.Samples();
    EXPECT_EQ(std::vector<float>(ahead.begin(), ahead.end()), clip.Synthesise()) << "the same as made on the spot";
}

TEST_F(SynthesisAheadTest, AClipPlayedBeforeItsTurnIsWaitedForAndPlaysWhole) {
    Write("Sounds/Chord", Chord);
    Write("Sounds/Second", Chord);
    HeldWorker worker;
    Audio& audio = App().AddSystem<Audio>(AudioOptions{.output = AudioOutput::Loopback});
    AudioClip& first = Content().Load<AudioClip>("Sounds/Chord");
    AudioClip& second = Content().Load<AudioClip>("Sounds/Second");
    Frames(1);
    ASSERT_EQ(audio.ClipsSynthesisingAhead(), 2u);
    ASSERT_FALSE(second.IsSynthesised());

    // The second waits in line behind the first; playing it takes it in as soon as it is made. The worker
    // is let go a moment after the play has begun to wait (should the play come later, it finds it made).
    std::jthread releaser([&worker] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        worker.Release();
    });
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
