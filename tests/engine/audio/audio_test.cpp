/*
 * Plays a known tone through the audio system and measures what comes out. With the loopback
 * output the mixed samples can be fetched and passed to Measure; tests that look at source state
 * alone use the silent output. TakeRendered hands over what was rendered since it was last called,
 * so tests call it once to drop old sound and again after the stretch they want to judge. Time
 * moves only through Frames and Seconds, in steps of 1/60 s, which makes frame counts exact.
 */
#include "engine/audio/audio.hpp"

#include "engine/audio/audio_mixer.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/scene/lifecycle.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "tests/engine/audio/sound_measure.hpp"
#include "tests/support/engine_fixture.hpp"

#include <fmt/format.h>

#include <cmath>

namespace rotfang {
namespace {

using test::Measure;

constexpr float Frame = 1.0f / 60.0f;

/// A second of A at 440 Hz, at 0.8 of full scale.
constexpr const char* ConcertA =
    "length: 1\nparts: [{frequency: 440, duration: 0.995, attack: 0.002, release: 0.005, volume: 0.8}]";

class AudioTest : public test::EngineTest {
protected:
    Audio& StartAudio(AudioOutput output = AudioOutput::Loopback, std::string deviceName = {}) {
        return App().AddSystem<Audio>(AudioOptions{.output = output, .deviceName = std::move(deviceName)});
    }

    // Every call makes a new object, so several sources can share one clip and still be played,
    // moved and destroyed apart.
    AudioSource& Source(AudioClip& clip, Vec3 position = {}) {
        SceneObject& object = TestScene().CreateObject("Speaker");
        object.GetTransform().SetPosition(position);
        AudioSource& source = object.AddComponent<AudioSource>();
        source.SetClip(&clip);
        return source;
    }

    /// Frames until the source stops, at most `limit` seconds' worth.
    int FramesUntilStopped(AudioSource& source, float limit = 5) {
        int frames = 0;
        // The limit keeps a source that never stops from hanging the test; the default of 5
        // seconds is about 300 frames.
        while (source.IsPlaying() && static_cast<float>(frames) * Frame < limit) {
            Frames(1, Frame);
            ++frames;
        }
        return frames;
    }

    std::unique_ptr<AudioClip> tone = test::ClipFrom(ConcertA);
};

TEST_F(AudioTest, ALoopbackRenderHasThePitchVolumeAndLengthAskedFor) {
    struct Case {
        float pitch, volume, startAt;
        double hertz;
        float peak;
        double seconds;
    };
    Audio& audio = StartAudio();
    // The expected numbers follow from the tone: 440 * pitch in Hz, 0.8 * volume as peak and (1 -
    // startAt) / pitch in seconds. Pitch 0.5 at volume 0.25 thus gives 220 Hz, a peak of 0.2 and 2
    // seconds.
    for (const Case& c : {Case{1, 0.5f, 0, 440, 0.4f, 1.0}, Case{2, 0.5f, 0, 880, 0.4f, 0.5},
                          Case{0.5f, 0.25f, 0, 220, 0.2f, 2.0}, Case{1, 1, 0.5f, 440, 0.8f, 0.5}}) {
        SCOPED_TRACE(fmt::format("pitch {}, volume {}, from {}", c.pitch, c.volume, c.startAt));
        AudioSource& source = Source(*tone);
        source.SetPitch(c.pitch);
        source.SetVolume(c.volume);
        source.SetNormalizedTime(c.startAt);
        // Drops the sound of the cases before, which would otherwise count towards this one's
        // length and peak.
        audio.TakeRendered();

        source.Play();
        // The extra 0.3 s lets the source run out inside the measured stretch.
        Seconds(static_cast<float>(c.seconds) + 0.3f, Frame);

        const std::vector<float> rendered = audio.TakeRendered();
        const test::SoundMeasure heard = Measure(rendered, audio.SampleRate());
        EXPECT_NEAR(heard.frequency, c.hertz, c.hertz * 0.002);
        EXPECT_NEAR(heard.peak, c.peak, 0.003);
        // The root mean square of a sine is its peak divided by the square root of 2, so a peak of
        // 0.4 gives about 0.283.
        EXPECT_NEAR(heard.rms, c.peak / std::sqrt(2.0f), 0.01);
        EXPECT_NEAR(heard.length, c.seconds, 0.01);
        EXPECT_LE(heard.peak, 1.0f);
        EXPECT_FALSE(source.IsPlaying());
    }
}

TEST_F(AudioTest, WithoutASoundDeviceTheGamePlaysOnInSilenceOnTheSameFrames) {
    struct Case {
        AudioOutput output;
        std::string deviceName;
    };
    std::vector<int> framesPlayed;
    for (const Case& c : {Case{AudioOutput::Loopback, ""}, Case{AudioOutput::Silent, ""},
                          Case{AudioOutput::Device, "Rotfang test: a device that is not there"}}) {
        SCOPED_TRACE(static_cast<int>(c.output));
        // Each output needs a newly built engine. The tone is a member of this fixture, so it
        // lives through the restart.
        TearDown();
        SetUp();
        Audio& audio = StartAudio(c.output, c.deviceName);
        // A named device that cannot be found counts as silent too, just like the output that was
        // asked to be so.
        EXPECT_EQ(audio.IsSilent(), c.output != AudioOutput::Loopback);

        AudioSource& once = Source(*tone);
        once.SetPitch(2);
        AudioSource& looping = Source(*tone);
        looping.SetLoop(true);
        once.Play();
        looping.Play();
        Frames(1, Frame);
        EXPECT_TRUE(once.IsPlaying());
        EXPECT_NEAR(once.Time(), 0, 1e-9) << "the frame it was started in does not count";
        Frames(6, Frame);
        // Six counted frames at pitch 2 advance the clip by twelve frames' worth, 0.2 s.
        EXPECT_NEAR(once.Time(), 12 * Frame, 1e-4);

        // Seven frames have been run already. One second at pitch 2 takes 30 frames, and the
        // starting frame, which does not count, makes it 31.
        framesPlayed.push_back(7 + FramesUntilStopped(once));
        Seconds(2, Frame);
        EXPECT_TRUE(looping.IsPlaying());
        // More than two seconds have gone by on a clip of one second, so a time below 1 shows that
        // it wrapped.
        EXPECT_LT(looping.Time(), 1.0);
    }
    EXPECT_EQ(framesPlayed, (std::vector<int>{31, 31, 31}));
    int notices = 0;
    for (const LogEntry& entry : log.Entries()) {
        notices += entry.text.find("in silence") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(notices, 1);
}

TEST_F(AudioTest, AGlobalPauseHoldsEverySourceAndSilencesTheOutput) {
    Audio& audio = StartAudio();
    AudioSource& source = Source(*tone);
    source.Play();
    Seconds(0.25f, Frame);
    const double heldAt = source.Time();

    audio.SetPaused(true);
    // A source started during the pause counts as playing but has to wait like the others, at the
    // 0.5 it was set to.
    AudioSource& startedDuringPause = Source(*tone);
    startedDuringPause.SetNormalizedTime(0.5f);
    startedDuringPause.Play();
    audio.TakeRendered();
    Seconds(1, Frame);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_DOUBLE_EQ(source.Time(), heldAt);
    // The device's limiter looks a few milliseconds ahead, so the last of them still comes out; then at
    // most the dither of the last bit.
    const std::vector<float> duringPause = audio.TakeRendered();
    // Skips the first fiftieth of a second, 20 ms, to get past the limiter's tail.
    EXPECT_LT(Measure(std::span(duringPause).subspan(audio.SampleRate() / 50)).peak, 1e-4f);

    audio.SetPaused(false);
    Seconds(1, Frame);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FALSE(startedDuringPause.IsPlaying());
    const test::SoundMeasure rest = Measure(audio.TakeRendered());
    // The first source has about 0.75 s left and the second 0.5 s, so the longer one sets the
    // length.
    EXPECT_NEAR(rest.length, 0.75, 0.02) << "both go on from where they were held";
    EXPECT_GT(rest.peak, 0.8f) << "both are heard";
    EXPECT_LE(rest.peak, 1.0f) << "and their sum is held under full scale";
}

TEST_F(AudioTest, APausedSourceGoesOnFromWhereItWasAndStopGoesBackToTheStart) {
    StartAudio(AudioOutput::Silent);
    AudioSource& source = Source(*tone);
    source.Play();
    Seconds(0.5f, Frame);
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    const double heldAt = source.Time();
    Seconds(1, Frame);
    EXPECT_DOUBLE_EQ(source.Time(), heldAt);
    source.UnPause();
    // The half second was 30 frames, the first of which did not count. Of the clip's 60 frames 29
    // are played, and 31 remain.
    EXPECT_EQ(FramesUntilStopped(source), 31);
    // Running out by itself rewinds the source, as Stop does below.
    EXPECT_EQ(source.Time(), 0);

    source.SetTime(5);
    EXPECT_DOUBLE_EQ(source.Time(), 1.0) << "clamped to the clip";
    source.Play();
    source.Stop();
    EXPECT_EQ(source.Time(), 0);
    // A pitch of 0 is refused with an error and the former pitch of 1 stays.
    source.SetPitch(0);
    log.ExpectError("a pitch must be above 0");
    EXPECT_EQ(source.Pitch(), 1);
}

TEST_F(AudioTest, ASourceDestroyedWhilePlayingLeavesTheRestPlaying) {
    Audio& audio = StartAudio();
    AudioSource& doomed = Source(*tone);
    AudioSource& survivor = Source(*tone);
    doomed.SetVolume(0.5f);
    survivor.SetVolume(0.5f);
    doomed.Play();
    survivor.Play();
    Frames(3, Frame);
    Destroy(doomed.GetSceneObject());
    // Lets the destroyed source's last sound come out, so that the next TakeRendered drops it.
    Frames(3, Frame);
    audio.TakeRendered();
    Seconds(0.2f, Frame);
    EXPECT_TRUE(survivor.IsPlaying());
    // Each tone peaks at 0.8 * 0.5 = 0.4. The two began in the same frame, so together they would
    // reach about 0.8.
    EXPECT_NEAR(Measure(audio.TakeRendered()).peak, 0.4f, 0.003) << "one tone, not two";
}

TEST_F(AudioTest, MixerGroupsScaleTheirSourcesAndTheirLowPassMuffles) {
    Audio& audio = StartAudio();
    AudioMixerGroup master(0.5f);
    AudioMixerGroup effects(0.5f, &master);
    AudioSource& source = Source(*tone);
    source.SetMixer(&effects);
    source.Play();
    Seconds(0.5f, Frame);
    // The group's volume is multiplied by its parent's: 0.5 * 0.5 = 0.25.
    EXPECT_NEAR(Measure(audio.TakeRendered()).peak, 0.8f * 0.25f, 0.003);

    const auto high = test::ClipFrom("parts: [{frequency: 8000, duration: 1, volume: 0.8}]");
    AudioSource& bright = Source(*high);
    bright.Play();
    Seconds(0.3f, Frame);
    // The 440 Hz tone lies below the 500 Hz cut-off set later and would hide how much the filter
    // takes away.
    source.Stop();
    audio.TakeRendered();
    Seconds(0.3f, Frame);
    const float open = Measure(audio.TakeRendered()).rms;
    bright.SetMixer(&effects);
    // Both groups go to full volume so that the drop in level can come only from the low-pass.
    master.SetVolume(1);
    effects.SetVolume(1);
    master.SetLowPass(500);
    Seconds(0.3f, Frame);
    EXPECT_LT(Measure(audio.TakeRendered()).rms, open * 0.3f);
    // The filter was set on the parent alone; the child reports it as its own effective limit.
    EXPECT_EQ(effects.EffectiveLowPass(), 500);
}

TEST_F(AudioTest, ASnapshotBlendRunsInRealTimeWhileTheGameStandsStill) {
    StartAudio(AudioOutput::Silent);
    App().GetTime().SetTimeScale(0);
    AudioMixerGroup music(1);
    AudioMixerGroup untouched(0.7f);
    const AudioMixerSnapshot calm({{.group = {"Music", &music}, .volume = 0.2f, .lowPass = 1000}});

    calm.TransitionTo(0.5f);
    Seconds(0.25f, Frame);
    // Halfway from 1 to 0.2 in a straight line is 0.6.
    EXPECT_NEAR(music.Volume(), 0.6f, 0.03f);
    // The cut-off is blended by ratio, so its midpoint is the geometric mean of the two ends and
    // not their average.
    EXPECT_NEAR(music.LowPass(), std::sqrt(1000.0f * AudioMixerGroup::OpenLowPass), 400);
    EXPECT_TRUE(Audio::Instance().IsBlending());
    Seconds(0.3f, Frame);
    EXPECT_FLOAT_EQ(music.Volume(), 0.2f);
    EXPECT_FLOAT_EQ(music.LowPass(), 1000);
    EXPECT_FALSE(Audio::Instance().IsBlending());
    EXPECT_EQ(untouched.Volume(), 0.7f);
    EXPECT_EQ(GameTime().GameTime(), 0);

    const AudioMixerSnapshot fight({{.group = {"Music", &music}, .volume = 1}});
    fight.TransitionTo(0);
    EXPECT_EQ(music.Volume(), 1);
    // The snapshot names no low-pass, which opens the filter and does not keep the 1000 set
    // before. With a duration of 0 this holds at once, without a frame.
    EXPECT_EQ(music.LowPass(), AudioMixerGroup::OpenLowPass);
}

TEST_F(AudioTest, PositionalSourcesFadeWithDistanceFromTheListenerAndFlatOnesDoNot) {
    struct Case {
        SpatialMode spatial;
        Vec3 position;
        float peak;
    };
    Audio& audio = StartAudio();
    SceneObject& ears = TestScene().CreateObject("Ears");
    ears.AddComponent<AudioListener>();
    // Away from the origin, so that distances measured from anywhere but the listener would give
    // other levels.
    ears.GetTransform().SetPosition({10, 0, 0});
    // Inside the near distance of 1 the tone is at full level, and beyond it the level falls as 1
    // / distance: 0.8 / 4 = 0.2. Past 50 it falls no further, so 400 away still gives 0.8 / 50.
    for (const Case& c :
         {Case{SpatialMode::Positional, {10, 0, 4}, 0.2f}, Case{SpatialMode::Positional, {10.5f, 0, 0}, 0.8f},
          Case{SpatialMode::Positional, {10, 0, -400}, 0.8f / 50}, Case{SpatialMode::Flat, {10, 0, 4}, 0.8f}}) {
        SCOPED_TRACE(fmt::format("{} at {}", static_cast<int>(c.spatial), c.position.z));
        AudioSource& source = Source(*tone, c.position);
        source.SetSpatial(c.spatial);
        source.SetDistances(1, 50);
        source.Play();
        Frames(1, Frame);
        audio.TakeRendered();
        Seconds(0.3f, Frame);
        EXPECT_NEAR(Measure(audio.TakeRendered()).peak, c.peak, 0.005);
        // Stops the tone before its second is over, or it would sound into the next case.
        source.Stop();
    }
}

}  // namespace
}  // namespace rotfang
