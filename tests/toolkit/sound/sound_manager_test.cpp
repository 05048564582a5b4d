/*
 * Runs the sound service against real content files in a temporary folder, a loopback audio output
 * and an in-memory settings store. Each test starts the service from a template, steps frames by
 * hand, and then inspects the pooled sources, the music source and the stored volumes. Requests
 * pass through the manager, which scales and routes them before a one-shot source leaves its pool;
 * that source goes back once its clip or fade has ended. A separate test at the end covers the
 * mapping from a force to a vibration pulse and needs no engine.
 */
#include "toolkit/sound/sound_manager.hpp"

#include "engine/audio/audio.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/platform/memory_settings_store.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/template.hpp"
#include "engine/scene/transform.hpp"
#include "tests/engine/audio/sound_measure.hpp"
#include "tests/support/engine_fixture.hpp"
#include "tests/support/temp_folder.hpp"
#include "toolkit/pools/pool_types.hpp"
#include "toolkit/settings/player_prefs.hpp"
#include "toolkit/toolkit_more_types.hpp"

#include <fmt/format.h>

#include <fstream>

namespace rotfang {
namespace {

constexpr float Frame = 1.0f / 60.0f;

/// Clips are recipes: a tone of that many seconds.
std::unique_ptr<AudioClip> Tone(float seconds) {
    // Doubled braces are fmt's escape for literal ones, and {0} is used twice so that the tone
    // fills the whole clip: 2 seconds gives length 2 and duration 2.
    return test::ClipFrom(fmt::format("length: {0}\nparts: [{{frequency: 440, duration: {0}, volume: 0.5}}]", seconds));
}

class SoundManagerTest : public test::EngineTest {
protected:
    // The files are written before the content system is created over the folder, and the pool and
    // toolkit types are registered before a test loads a template that names their components.
    void SetUp() override {
        EngineTest::SetUp();
        PlayerPrefs::Use(store);
        Write("Sounds/OneShot3D.yaml", "components:\n  AudioSource: {spatial: Positional}\n  OneShotAudioSource: {}\n");
        Write("Sounds/OneShot2D.yaml", "components:\n  AudioSource: {spatial: Flat}\n  OneShotAudioSource: {}\n");
        Write("Sounds/Effects.yaml", "type: AudioMixerGroup\nvolume: 1\n");
        Write("Sounds/Loop.yaml", "type: AudioClip\nlength: 4\nparts: [{frequency: 220, duration: 4, volume: 0.3}]\n");
        Write("Sounds/Other.yaml", "type: AudioClip\nlength: 4\nparts: [{frequency: 330, duration: 4, volume: 0.3}]\n");
        // The service template refers to the other files by path without the extension, so these
        // names have to match the ones written above.
        Write("Sounds/Service.yaml",
              "components:\n  AudioSource: {}\n  SoundManager:\n    sfxAudioSourceTemplate: Sounds/OneShot3D\n"
              "    2dsfxAudioSourceTemplate: Sounds/OneShot2D\n    musicAudioClipLoops: [Sounds/Loop]\n"
              "    sfxMixer: Sounds/Effects\n");
        content = &App().AddSystem<ContentSystem>(folder.Path());
        RegisterPoolTypes(content->Types());
        RegisterToolkitMoreTypes(content->Types());
        App().AddSystem<Audio>(AudioOptions{.output = AudioOutput::Loopback});
    }

    void Write(const std::string& name, const std::string& text) {
        const auto file = folder.Path() / name;
        // Names such as "Sounds/Loop.yaml" contain a folder, and opening an ofstream does not
        // create missing directories.
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    /// A started service: its pools exist and its music has begun.
    SoundManager& StartService() {
        const SceneObject& prototype = content->Load<rotfang::Template>("Sounds/Service").Prototype(content->Assets());
        SceneObject& made = Instantiate(prototype, {}, content->Types());
        // One frame lets the new object start. Before it, the object exists but its music has not
        // begun, a state the loop replacement test uses on purpose.
        Frames(1, Frame);
        return *made.GetComponent<SoundManager>();
    }

    AudioMixerGroup& Effects() { return content->Load<AudioMixerGroup>("Sounds/Effects"); }

    /// Frames until the source is back in its pool, in seconds; at most `limit`.
    float SecondsUntilReturned(OneShotAudioSource& source, float limit) {
        // Counts simulated time by adding one frame length per step, and takes an inactive object
        // as the sign that the source is back in its pool. A source that is not returned ends the
        // loop at about the limit, so callers pass a limit beyond the time they expect.
        float seconds = 0;
        while (source.GetSceneObject().ActiveSelf() && seconds < limit) {
            Frames(1, Frame);
            seconds += Frame;
        }
        return seconds;
    }

    TempFolder folder;
    MemorySettingsStore store;
    // Borrowed from the application that owns the system; null until SetUp has added it.
    ContentSystem* content = nullptr;
    std::unique_ptr<AudioClip> twoSeconds = Tone(2);
};

TEST_F(SoundManagerTest, AFirstStartReadsTheDefaultVolumesAndMakesBothPoolsAndTheMusic) {
    SoundManager& manager = StartService();

    EXPECT_FLOAT_EQ(manager.MusicVolume(), 0.75f);
    EXPECT_FLOAT_EQ(manager.SoundFxVolume(), 0.6f);
    EXPECT_EQ(store.GetString("MusicVolume2"), "0.75");
    EXPECT_EQ(store.GetString("SfxVolume"), "0.6");
    // The pools are counted after twenty more frames, by which time 15 positional and 10 flat
    // instances are expected to be idle.
    Frames(20, Frame);
    EXPECT_EQ(manager.PositionalPool()->IdleCount(), 15);
    EXPECT_EQ(manager.FlatPool()->IdleCount(), 10);

    AudioSource& music = *manager.GetComponent<AudioSource>();
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_TRUE(music.Loop());
    // The template leaves the spatial mode of this source unset, yet the music is expected to be
    // flat, at the stored music volume.
    EXPECT_EQ(music.Spatial(), SpatialMode::Flat);
    EXPECT_FLOAT_EQ(music.Volume(), 0.75f);
    EXPECT_EQ(music.Clip(), &content->Load<AudioClip>("Sounds/Loop"));
}

TEST_F(SoundManagerTest, VolumesAreClampedAndStoredAndAZeroMusicVolumeKeepsTheMusicOff) {
    // Must be stored before the service starts, because the volume is read during the start and
    // decides whether the music plays.
    store.SetString("MusicVolume2", "0.0");
    SoundManager& manager = StartService();
    EXPECT_FALSE(manager.GetComponent<AudioSource>()->IsPlaying());

    // Covers a value above the range, one below it and one inside: 1.7 is held to 1, -0.2 to 0,
    // and 0.4 passes unchanged. The stored text is parsed back instead of compared, so its exact
    // number format does not matter here.
    for (const auto& [set, stored] : {std::pair{1.7f, 1.0f}, std::pair{-0.2f, 0.0f}, std::pair{0.4f, 0.4f}}) {
        manager.SetMusicVolume(set);
        manager.SetSoundFxVolume(set);
        EXPECT_FLOAT_EQ(manager.MusicVolume(), stored);
        EXPECT_FLOAT_EQ(*JsonUtil::Deserialize<float>(store.GetString("MusicVolume2")), stored);
        EXPECT_FLOAT_EQ(*JsonUtil::Deserialize<float>(store.GetString("SfxVolume")), stored);
    }
}

TEST_F(SoundManagerTest, AnEffectIsScaledByTheEffectsVolumeAndRoutedToTheEffectsMixer) {
    SoundManager& manager = StartService();
    PlayAudioRequest request(twoSeconds.get(), 0.5f);
    request.Position = {3, 0, 4};

    OneShotAudioSource* source = manager.PlayClipAtPoint(request);

    ASSERT_NE(source, nullptr);
    // The request's own volume 0.5 is multiplied by the default effects volume 0.6, giving 0.3.
    // The result and the mixer are written back into the caller's request, so playing the same
    // request object again would start from the scaled volume.
    EXPECT_FLOAT_EQ(request.Volume, 0.3f);
    EXPECT_EQ(request.Mixer, &Effects());
    AudioSource& played = *source->GetAudioSource();
    EXPECT_TRUE(played.IsPlaying());
    EXPECT_FLOAT_EQ(played.Volume(), 0.3f);
    EXPECT_EQ(played.Mixer(), &Effects());
    EXPECT_EQ(played.Spatial(), SpatialMode::Positional);
    EXPECT_EQ(source->GetSceneObject().GetTransform().Position(), Vec3(3, 0, 4));
    EXPECT_EQ(request.ToString(), fmt::format("Clip: {}, Volume: 0.3, Pitch: 1, Mixer: {}, Loop: false, FadeInTime: 0, "
                                              "NormalizedStartTime: 0",
                                              twoSeconds->Name(), Effects().Name()));

    // The flat variant draws on the other pool, hence one used instance there and a source in flat
    // mode.
    PlayAudioRequest interfaceSound(twoSeconds.get());
    OneShotAudioSource* flat = manager.Play2DClip(interfaceSound);
    ASSERT_NE(flat, nullptr);
    EXPECT_EQ(flat->GetAudioSource()->Spatial(), SpatialMode::Flat);
    EXPECT_EQ(manager.FlatPool()->UsedInstanceCount(), 1);
}

TEST_F(SoundManagerTest, RefusedRequestsPlayNothingAndLeaveNoSourceOutOfItsPool) {
    SoundManager& manager = StartService();
    // Lets the pool reach its full 15 idle sources first, so the count after the refusals can show
    // that none was lost.
    Frames(20, Frame);

    PlayAudioRequest noClip(nullptr, 0.5f);
    EXPECT_EQ(manager.PlayClipAtPoint(noClip), nullptr);
    // A request without a clip is refused before scaling: the volume is still 0.5 and not 0.3.
    EXPECT_FLOAT_EQ(noClip.Volume, 0.5f);

    // A pitch of 0 would never reach the clip's end. The refusal is logged, and the used and idle
    // counts must both be as they were before.
    PlayAudioRequest badPitch(twoSeconds.get(), 1.0f, 0.0f);
    EXPECT_EQ(manager.PlayClipAtPoint(badPitch), nullptr);
    log.ExpectError("pitch 0");
    EXPECT_EQ(manager.PositionalPool()->UsedInstanceCount(), 0);
    EXPECT_EQ(manager.PositionalPool()->IdleCount(), 15);

    // With effects muted the call returns null early, leaving the request's volume and mixer
    // untouched.
    manager.SetSoundFxVolume(0);
    PlayAudioRequest muted(twoSeconds.get(), 0.5f);
    EXPECT_EQ(manager.PlayClipAtPoint(muted), nullptr);
    EXPECT_FLOAT_EQ(muted.Volume, 0.5f);
    EXPECT_EQ(muted.Mixer, nullptr);
}

TEST_F(SoundManagerTest, AFinishedClipReturnsItsSourceWithinAReCheckOfItsEndInRealTime) {
    SoundManager& manager = StartService();
    // One playback setup, with the window in seconds in which the source must be back in its pool.
    struct Case {
        float pitch, timeScale, earliest, latest;
    };
    // The 2 second clip lasts 2 / 1 = 2 seconds at normal pitch and 2 / 0.5 = 4 seconds at half
    // pitch. The windows allow 0.05 seconds early and 0.12 late, since the end is noticed by a
    // periodic check. Time scale 0 keeps the same window as 1, which shows that the return follows
    // real time.
    for (const Case& c : {Case{1, 1, 1.95f, 2.12f}, Case{1, 0, 1.95f, 2.12f}, Case{0.5f, 1, 3.95f, 4.12f}}) {
        SCOPED_TRACE(fmt::format("pitch {}, time scale {}", c.pitch, c.timeScale));
        GameTime().SetTimeScale(c.timeScale);
        PlayAudioRequest request(twoSeconds.get(), 1.0f, c.pitch);
        OneShotAudioSource* source = manager.PlayClipAtPoint(request);
        ASSERT_NE(source, nullptr);
        // The limit of 6 seconds lies beyond the longest window, so a source that gets stuck fails
        // the upper bound instead of looping forever.
        const float seconds = SecondsUntilReturned(*source, 6);
        EXPECT_GE(seconds, c.earliest);
        EXPECT_LE(seconds, c.latest);
        EXPECT_FALSE(source->GetAudioSource()->IsPlaying());
        EXPECT_EQ(manager.PositionalPool()->UsedInstanceCount(), 0);
    }
}

TEST_F(SoundManagerTest, ALoopStaysOutUntilFadedOutAndThenReturns) {
    SoundManager& manager = StartService();
    PlayAudioRequest request(twoSeconds.get(), 1.0f);
    request.Loop = true;
    OneShotAudioSource* source = manager.PlayClipAtPoint(request);
    ASSERT_NE(source, nullptr);
    // 360 frames are 6 seconds, three lengths of the clip, so a source that ignored the loop flag
    // would have been returned by now.
    Frames(360, Frame);
    ASSERT_TRUE(source->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(source->GetAudioSource()->IsPlaying());

    source->FadeOut(0.5f);
    // 15 frames are 0.25 seconds, half of the 0.5 second fade, so the starting volume of 1.0 x 0.6
    // has dropped to about 0.3 and another 0.25 seconds remain until the return.
    Frames(15, Frame);
    EXPECT_NEAR(source->GetAudioSource()->Volume(), 0.3f, 0.03f);
    const float rest = SecondsUntilReturned(*source, 2);
    EXPECT_NEAR(rest, 0.25f, 0.05f);
    EXPECT_FALSE(source->GetAudioSource()->IsPlaying());
    EXPECT_EQ(manager.PositionalPool()->UsedInstanceCount(), 0);
}

TEST_F(SoundManagerTest, AFadeInIsCutToTheClipAndTheStartPointIsClamped) {
    SoundManager& manager = StartService();
    // Full effects volume takes the scaling out of the numbers below, so 0.8 stays 0.8.
    manager.SetSoundFxVolume(1);
    std::unique_ptr<AudioClip> oneSecond = Tone(1);
    PlayAudioRequest request(oneSecond.get(), 0.8f);
    // Three seconds is longer than the 1 second clip, so the fade is shortened to 1 second. After
    // 30 frames the volume is half of 0.8; uncut it would be only about 0.13. Two frames past the
    // second it has reached 0.8.
    request.FadeInTime = 3;
    OneShotAudioSource* source = manager.PlayClipAtPoint(request);
    ASSERT_NE(source, nullptr);
    Frames(30, Frame);
    EXPECT_NEAR(source->GetAudioSource()->Volume(), 0.4f, 0.03f);
    Frames(32, Frame);
    EXPECT_FLOAT_EQ(source->GetAudioSource()->Volume(), 0.8f);

    // The start point is a fraction of the clip: 1.5 is held to 1, which is 2.0 seconds into a 2
    // second clip, and -1 is held to 0.
    for (const auto& [start, time] : {std::pair{1.5f, 2.0}, std::pair{-1.0f, 0.0}}) {
        PlayAudioRequest late(twoSeconds.get());
        late.NormalizedStartTime = start;
        OneShotAudioSource* played = manager.Play2DClip(late);
        ASSERT_NE(played, nullptr);
        EXPECT_NEAR(played->GetAudioSource()->Time(), time, 1e-6);
    }
}

TEST_F(SoundManagerTest, AnotherListOfLoopsReplacesTheScenesBeforeOrAfterTheMusicBegan) {
    AudioClip& scenes = content->Load<AudioClip>("Sounds/Loop");
    AudioClip& other = content->Load<AudioClip>("Sounds/Other");
    const std::vector<AssetRef<AudioClip>> others{AssetRef<AudioClip>("Sounds/Other", &other)};

    SoundManager& started = StartService();
    AudioSource& music = *started.GetComponent<AudioSource>();
    // An empty list changes nothing, so the scene's own loop keeps playing.
    started.UseMusicLoops({});
    EXPECT_EQ(music.Clip(), &scenes);
    started.UseMusicLoops(others);
    EXPECT_EQ(music.Clip(), &other);
    EXPECT_TRUE(music.IsPlaying());
    // The first service is destroyed and a frame is run before the second one is made, so the
    // second case starts without it.
    Destroy(started.GetSceneObject());
    Frames(1, Frame);

    const SceneObject& prototype = content->Load<rotfang::Template>("Sounds/Service").Prototype(content->Assets());
    SoundManager& early = *Instantiate(prototype, {}, content->Types()).GetComponent<SoundManager>();
    // Called before the new object has had a frame, so the replacement has to be remembered until
    // the music starts.
    early.UseMusicLoops(others);
    Frames(1, Frame);
    EXPECT_EQ(early.GetComponent<AudioSource>()->Clip(), &other);
    EXPECT_TRUE(early.GetComponent<AudioSource>()->IsPlaying());
}

TEST_F(SoundManagerTest, TearingDownCleansBothPools) {
    SoundManager& manager = StartService();
    Frames(20, Frame);
    // The pool handles are fetched before the manager is destroyed, because they are queried after
    // it is gone.
    auto positional = manager.PositionalPool();
    auto flat = manager.FlatPool();
    Destroy(manager.GetSceneObject());
    Frames(1, Frame);
    EXPECT_TRUE(positional->IsCleaned());
    EXPECT_TRUE(flat->IsCleaned());
}

TEST(DeviceVibrationTest, AForceMapsToTheDevicesPulse) {
    using V = DeviceVibration;
    EXPECT_EQ(V::PulseFor(0.2f, V::Device::IPhone).impact, V::Impact::Light);
    // 0.33 and 0.66 are tested as the lowest forces of the medium and heavy steps, so both bounds
    // belong to the stronger pulse.
    EXPECT_EQ(V::PulseFor(0.33f, V::Device::IPhone).impact, V::Impact::Medium);
    EXPECT_EQ(V::PulseFor(0.66f, V::Device::IPhone).impact, V::Impact::Heavy);
    // On Android the force scales the amplitude, not the length: 0.5 gives 128 with a pulse of 1
    // millisecond. Other devices get a length of 0 even at full force.
    const V::Pulse android = V::PulseFor(0.5f, V::Device::Android);
    EXPECT_EQ(android.milliseconds, 1);
    EXPECT_EQ(android.amplitude, 128);
    EXPECT_EQ(V::PulseFor(1, V::Device::Other).milliseconds, 0);
}

}  // namespace
}  // namespace rotfang
