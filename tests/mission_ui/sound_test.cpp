#include "engine/audio/audio.hpp"
#include "engine/audio/audio_mixer.hpp"
#include "mission_ui/sound/audio_clip_fx_pack.hpp"
#include "mission_ui/sound/game_sound_controller.hpp"
#include "tests/mission_ui/support/mission_ui_fixture.hpp"

#include <fmt/format.h>

namespace rotfang {
namespace {

class SoundTest : public test::MissionUiTest {
protected:
    void WriteAssets() override {
        WriteAsset("Sounds/Music", "type: AudioMixerGroup\nvolume: 1\n");
        WriteAsset("Sounds/Regular", "type: AudioMixerSnapshot\ngroups: [{group: Sounds/Music, volume: 1}]\n");
        WriteAsset("Sounds/Cleared", "type: AudioMixerSnapshot\ngroups: [{group: Sounds/Music, volume: 0.5}]\n");
        WriteAsset("Sounds/Mission", R"(
components:
  GameSoundController: {regularSnapshot: Sounds/Regular, clearRoomSnapshot: Sounds/Cleared}
)");
    }

    AudioClipFxPack Pack(const std::string& yaml) {
        AudioClipFxPack pack;
        ReadContext context(types);
        DescriptionOf<AudioClipFxPack>().Read(&pack, ParseYaml(yaml, "pack.yaml"), context);
        return pack;
    }

    float MusicVolume() { return content->Load<AudioMixerGroup>("Sounds/Music").Volume(); }
};

TEST_F(SoundTest, OnePackPlaysOnceInFiveFramesAndItsCopiesShareThatLimit) {
    const AudioClipFxPack hit = Pack("{id: hit, minFramesBetweenPlaybacks: 5}");
    const AudioClipFxPack copy = hit;
    const AudioClipFxPack other = Pack("{id: step}");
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

TEST_F(SoundTest, RandomPitchesKeepToTheirSideOfOne) {
    struct Case {
        const char* direction;
        float factor, low, high;
    };
    for (const Case& c : {Case{"Down", 0.2f, 0.8f, 1}, Case{"Up", 0.2f, 1, 1.2f}, Case{"Both", 0.2f, 0.8f, 1.2f},
                          Case{"Both", 0, 1, 1}, Case{"Down", 0, 1, 1}}) {
        SCOPED_TRACE(fmt::format("{} {}", c.direction, c.factor));
        const AudioClipFxPack pack =
            Pack(fmt::format("{{pitchDirectionType: {}, pitchRandomnessFactor: {}}}", c.direction, c.factor));
        float low = 2;
        float high = 0;
        for (int i = 0; i < 200; ++i) {
            const float pitch = pack.GetRandomPitch();
            low = std::min(low, pitch);
            high = std::max(high, pitch);
        }
        EXPECT_GE(low, c.low);
        EXPECT_LE(high, c.high);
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
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(MusicVolume(), 1);
}

}  // namespace
}  // namespace rotfang
