/*
 * Checks how often a sound pack may play, which clips and pitches it draws, and how the music mix
 * reacts to rooms, pickers and pauses. Pack builds the packs from short YAML texts. Tests that
 * expect a playing source call StartSounds first; the frame limits and pitch draws are checked
 * without it, and the mix test adds its own audio system. The mix is observed through MusicVolume,
 * which reads the one group that both snapshots set.
 */
#include "data/record/player_state.hpp"
#include "data/record/player_state_controller.hpp"
#include "data/record/settings_state.hpp"
#include "data/sound/audio_clip_fx_pack.hpp"
#include "engine/audio/audio.hpp"
#include "engine/audio/audio_mixer.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/platform/memory_settings_store.hpp"
#include "mission_ui/sound/game_sound_controller.hpp"
#include "tests/data/record/record_fixture.hpp"
#include "tests/mission_ui/support/mission_ui_fixture.hpp"
#include "toolkit/settings/player_prefs.hpp"
#include "toolkit/sound/one_shot_audio_source.hpp"
#include "toolkit/sound/sound_manager.hpp"

#include <fmt/format.h>

#include <set>

namespace rotfang {
namespace {

class SoundTest : public test::MissionUiTest {
protected:
    void WriteAssets() override {
        // Both snapshots drive this one group, to 1 and to 0.5, so its volume tells which of them
        // is in force.
        WriteAsset("Sounds/Music", "type: AudioMixerGroup\nvolume: 1\n");
        WriteAsset("Sounds/Regular", "type: AudioMixerSnapshot\ngroups: [{group: Sounds/Music, volume: 1}]\n");
        WriteAsset("Sounds/Cleared", "type: AudioMixerSnapshot\ngroups: [{group: Sounds/Music, volume: 0.5}]\n");
        WriteAsset("Sounds/OneShot3D", "components:\n  AudioSource: {spatial: Positional}\n  OneShotAudioSource: {}\n");
        WriteAsset("Sounds/OneShot2D", "components:\n  AudioSource: {spatial: Flat}\n  OneShotAudioSource: {}\n");
        WriteAsset("Sounds/Second",
                   "type: AudioClip\nlength: 1\nparts: [{frequency: 440, duration: 1, volume: 0.3}]\n");
        for (const char* tone : {"Low", "Mid", "High"}) {
            WriteAsset(fmt::format("Sounds/{}", tone),
                       "type: AudioClip\nlength: 0.1\nparts: [{frequency: 300, duration: 0.1, volume: 0.3}]\n");
        }
        WriteAsset("Sounds/Service",
                   "components:\n  AudioSource: {}\n  SoundManager:\n    sfxAudioSourceTemplate: Sounds/OneShot3D\n"
                   "    2dsfxAudioSourceTemplate: Sounds/OneShot2D\n");
        WriteAsset("Sounds/Mission", R"(
components:
  GameSoundController: {regularSnapshot: Sounds/Regular, clearRoomSnapshot: Sounds/Cleared}
)");
    }

    AudioClipFxPack Pack(const std::string& yaml) {
        AudioClipFxPack pack;
        // The context lives only as long as this call, so its pending references are resolved
        // before the pack is returned.
        ReadContext context(content->Types(), &content->Assets());
        DescriptionOf<AudioClipFxPack>().Read(&pack, ParseYaml(yaml, "pack.yaml"), context);
        context.ResolvePending();
        return pack;
    }

    /// A started sound service, playing silently.
    void StartSounds() {
        // The store and the record catalogue go in before a test asks for the player state, and
        // the audio system before the service that plays through it. The frame lets the new
        // service start.
        PlayerPrefs::Use(store);
        RecordCatalogue::Use(catalogue);
        App().AddSystem<Audio>(AudioOptions{.output = AudioOutput::Loopback});
        LoadTemplate("Sounds/Service").Instantiate(content->Assets(), {.scene = &TestScene()});
        Frames(1);
    }

    MemorySettingsStore store;
    test::TestCatalogue catalogue;

    float MusicVolume() { return content->Load<AudioMixerGroup>("Sounds/Music").Volume(); }
};

TEST_F(SoundTest, OnePackPlaysOnceInFiveFramesAndItsCopiesShareThatLimit) {
    const AudioClipFxPack hit = Pack("{id: hit, minFramesBetweenPlaybacks: 5}");
    const AudioClipFxPack copy = hit;  // NOLINT(performance-unnecessary-copy-initialization): the copy is tested
    const AudioClipFxPack other = Pack("{id: step}");
    // True means blocked; false means that the call may play and has booked the pack. If this is
    // frame n, the pack is free again at n + 5: still blocked four frames on, allowed after the
    // fifth.
    EXPECT_FALSE(hit.TryEnforceTimeBuffer());
    EXPECT_TRUE(copy.TryEnforceTimeBuffer());
    EXPECT_FALSE(other.TryEnforceTimeBuffer());
    Frames(4);
    EXPECT_TRUE(hit.TryEnforceTimeBuffer());
    Frames(1);
    EXPECT_FALSE(copy.TryEnforceTimeBuffer());

    const AudioClipFxPack unlimited = Pack("{id: tap, minFramesBetweenPlaybacks: 0}");
    EXPECT_FALSE(unlimited.TryEnforceTimeBuffer());
    EXPECT_FALSE(unlimited.TryEnforceTimeBuffer());
    // Packs without an authored id each get a different one, so two of them do not share a limit.
    EXPECT_NE(AudioClipFxPack().Id(), AudioClipFxPack().Id());
}

TEST_F(SoundTest, AnEmptyPackBooksTheFrameOnlyWhenPlayedFlat) {
    const AudioClipFxPack empty = Pack("{id: empty}");
    Frames(3);
    EXPECT_EQ(empty.Play(Vec3{0}), nullptr);
    EXPECT_EQ(empty.MinTimeForNextPlayback(), 0);
    EXPECT_EQ(empty.Play2D(), nullptr);
    EXPECT_GT(empty.MinTimeForNextPlayback(), 0);
}

TEST_F(SoundTest, ATargetTimeStretchesTheClipAndTheSoundSettingSilencesEveryPack) {
    StartSounds();
    const AudioClipFxPack fuse = Pack("{id: fuse, clips: [Sounds/Second], minFramesBetweenPlaybacks: 0}");
    // The clip lasts 1 s and has to fill 2 s, so it plays at pitch 1 / 2 = 0.5.
    OneShotAudioSource* stretched = fuse.Play({1, 0, 2}, 2);
    ASSERT_NE(stretched, nullptr);
    EXPECT_FLOAT_EQ(stretched->GetAudioSource()->Pitch(), 0.5f);
    ASSERT_NE(fuse.Play2D(), nullptr);
    EXPECT_FLOAT_EQ(fuse.Play2D()->GetAudioSource()->Pitch(), 1) << "no randomness, no target: pitch 1";

    PlayerStateController::GetState().Settings().SoundEnable = false;
    EXPECT_EQ(fuse.Play({0, 0, 0}), nullptr);
    EXPECT_EQ(fuse.Play2D(), nullptr);
}

TEST_F(SoundTest, ClipsAndPitchesAreDrawnWithoutMovingTheGamesGenerator) {
    StartSounds();
    const AudioClipFxPack tap = Pack(
        "{id: tap, clips: [Sounds/Low, Sounds/Mid, Sounds/High], pitchRandomnessFactor: 0.2, "
        "minFramesBetweenPlaybacks: 0}");
    PlayerStateController::GetState();  // a new record draws its first quests from the game's generator
    // A copy of the whole generator. Had any sound drawn from the shared one, the next numbers of
    // the two would no longer agree.
    const Random before = SharedRandom();
    std::set<const AudioClip*> heard;
    // The plays alternate between the flat and the positional path. With even, independent draws,
    // the odds that 30 plays miss one of three clips are about 3 * (2/3)^30, or 1 in 64,000.
    for (int i = 0; i < 30; ++i) {
        OneShotAudioSource* played = i % 2 == 0 ? tap.Play2D() : tap.Play(Vec3{0});
        ASSERT_NE(played, nullptr);
        heard.insert(played->GetAudioSource()->Clip());
        Frames(1);
    }
    EXPECT_EQ(heard.size(), 3u) << "every clip of the pack has its turn";
    Random expected = before;
    EXPECT_EQ(SharedRandom().NextUInt(), expected.NextUInt()) << "a sound changed what the rules draw next";
}

TEST_F(SoundTest, RandomPitchesKeepToTheirSideOfOne) {
    struct Case {
        const char* direction;
        float factor, low, high;
    };
    for (const Case& c : {Case{"Down", 0.2f, 0.8f, 1}, Case{"Up", 0.2f, 1, 1.2f}, Case{"Both", 0.2f, 0.8f, 1.2f},
                          Case{"Both", 0, 1, 1}, Case{"Down", 0, 1, 1}}) {
        SCOPED_TRACE(fmt::format("{} {}", c.direction, c.factor));
        // Doubled braces are fmt's escape for the literal braces of the YAML map.
        const AudioClipFxPack pack =
            Pack(fmt::format("{{pitchDirectionType: {}, pitchRandomnessFactor: {}}}", c.direction, c.factor));
        // Both start outside every range in the table, so the first pitch replaces them.
        float low = 2;
        float high = 0;
        for (int i = 0; i < 200; ++i) {
            const float pitch = pack.GetRandomPitch();
            low = std::min(low, pitch);
            high = std::max(high, pitch);
        }
        EXPECT_GE(low, c.low);
        EXPECT_LE(high, c.high);
        // The bounds alone would pass for a constant pitch of 1, so the draws must also span
        // nearly the whole range: at least 0.35 of the 0.4 in the row of Both with 0.2.
        EXPECT_NEAR(high - low, c.high - c.low, 0.05f);
    }
}

TEST_F(SoundTest, AClearedRoomStaysCalmThroughAPickerAndAPauseUntilTheNextRoom) {
    App().AddSystem<Audio>(AudioOptions{.output = AudioOutput::Silent});
    GameSoundController& mix = *LoadTemplate("Sounds/Mission")
                                    .Instantiate(content->Assets(), {.scene = &TestScene()})
                                    .GetComponent<GameSoundController>();
    mix.OnPickerVisibilityChanged(true);
    EXPECT_FLOAT_EQ(MusicVolume(), 0.5f) << "a picker calms the mix at once";
    // The room is cleared while the picker is open. The new room reported next must not count,
    // because the picker still covers it; the later report, with the picker closed, is the one
    // that ends the calm.
    mix.OnRoomCleared();
    mix.OnNewRoomFullyGenerated();
    mix.OnPickerVisibilityChanged(false);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(MusicVolume(), 0.5f) << "a room built behind the picker does not end the calm";

    mix.OnPauseStateChanged(true);
    mix.OnPauseStateChanged(false);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(MusicVolume(), 0.5f);

    mix.OnNewRoomFullyGenerated();
    // Half a second is enough for the mix to climb from 0.5 back to 1, so the same waits above
    // would have revealed an early return.
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(MusicVolume(), 1);
}

}  // namespace
}  // namespace rotfang
