/*
 * Plays a real fight through an audio output that renders to memory and checks what is heard of
 * it. The fixture picks that output before the audio system is built, and the tests then look at
 * three things: the peak of the rendered samples, the clips on sources that are playing, and the
 * volume of the music group. Samples are taken in portions, so the point at which a test takes
 * them decides which moment its peak speaks for. The two tests that listen for an effect stop the
 * music source first.
 */
#include "tests/missions/mission/mission_scene_fixture.hpp"

#include "combat/health/damageable.hpp"
#include "combat/pickups/medkit_spawn_logic.hpp"
#include "combat/units/player_camera_controller.hpp"
#include "combat/weapons/base_weapon.hpp"
#include "enemies/units/enemy.hpp"
#include "engine/animation/animation_system.hpp"
#include "engine/audio/audio.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_mixer.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/label.hpp"
#include "mission_ui/cutscenes/boss_cutscene_controller.hpp"
#include "mission_ui/damage_numbers/damage_indicator.hpp"
#include "mission_ui/displays/gain_displays.hpp"
#include "mission_ui/interface/game_ui_controller.hpp"
#include "mission_ui/pickers/pickers.hpp"
#include "mission_ui/screens/pause_screen.hpp"
#include "missions/death/player_death_controller.hpp"
#include "missions/difficulty/game_difficulty_controller.hpp"
#include "missions/mission_controller.hpp"
#include "missions/mission_xp_controller.hpp"
#include "missions/rooms/door.hpp"
#include "services/platform_services.hpp"
#include "tests/support/engine_fixture.hpp"
#include "toolkit/sound/one_shot_audio_source.hpp"
#include "toolkit/sound/sound_manager.hpp"

#include <algorithm>

namespace rotfang {
namespace {

using test::MissionSceneTest;

/// The mission as heard, through a device that renders to memory.
class MissionSoundTest : public MissionSceneTest {
protected:
    // The base SetUp calls this while it adds the audio system, so the choice is in force before a
    // scene is loaded.
    AudioOutput Output() const override { return AudioOutput::Loopback; }

    // Takes the magnitude, because a waveform swings both ways: samples 0.2 and -0.6 give 0.6. An
    // empty buffer gives 0 and so counts as silence.
    static float Peak(const std::vector<float>& samples) {
        float peak = 0;
        for (const float sample : samples) {
            peak = std::max(peak, std::abs(sample));
        }
        return peak;
    }

    /// A pooled source of the scene that is sounding this clip now.
    bool IsSounding(const AudioClip& clip) {
        // Clips are compared by address, so the argument has to be the very object the source
        // plays. A source that holds the clip but has finished playing does not count.
        for (OneShotAudioSource* source : App().Scenes().ActiveScene()->FindAll<OneShotAudioSource>()) {
            const AudioSource* played = source->GetAudioSource();
            if (played != nullptr && played->IsPlaying() && played->Clip() == &clip) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(MissionSoundTest, AFightersPickerOrThePauseCalmsTheMixAndLeavingThemOpensItAgain) {
    constexpr float Fighting = 0.8f;  // the music's volume in the regular snapshot
    constexpr float Calm = 0.55f;     // and in the cleared-room one
    Start(1);
    TakeDoor();
    Seconds(0.5f);
    const AudioMixerGroup& music = content->Load<AudioMixerGroup>("Sounds/Mixer/Music");
    ASSERT_FLOAT_EQ(music.Volume(), Fighting) << "the fight plays open";

    PauseScreen& pause = *PauseScreen::Instance();
    // The calm level is checked one frame after opening, while the way back gets half a second, so
    // an abrupt start and a gradual return both pass.
    pause.Open();
    Frames(1);
    EXPECT_FLOAT_EQ(music.Volume(), Calm) << "the pause calms the mix at once";
    pause.Close();
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(music.Volume(), Fighting) << "and play opens it again";

    struct Case {
        PickerEvents& events;
        float shown;
    };
    // The visibility events are raised by hand, so no picker has to open and the result shows the
    // mix's reaction alone. The third case is the counterexample: the meta perk picker must leave
    // the music at 0.8.
    for (const Case& c : {Case{AbilityPickerScreen::Events(), Calm}, Case{WeaponPickerScreen::Events(), Calm},
                          Case{MetaPerkPickerScreen::Events(), Fighting}}) {
        c.events.MenuVisibilityChanged.Raise(true);
        Frames(1);
        EXPECT_FLOAT_EQ(music.Volume(), c.shown);
        c.events.MenuVisibilityChanged.Raise(false);
        Seconds(0.5f);
        EXPECT_FLOAT_EQ(music.Volume(), Fighting);
    }
}

TEST_F(MissionSoundTest, TheFirstShotOfTheFightIsHeard) {
    Start(1);
    // The music loop would drown what is listened for.
    SoundManager::Instance()->GetComponent<AudioSource>()->Stop();
    TakeDoor();
    // Throws away what was rendered on the way into the room, so that the door and the loading do
    // not count towards the quiet stretch.
    Audio::Find()->TakeRendered();
    BaseWeapon* weapon = ThePlayer().EquippedWeapon();
    ASSERT_NE(weapon, nullptr);
    int shots = 0;
    weapon->Fired.Add(mission, [&shots](BaseWeapon&) { ++shots; });
    float quiet = 0;
    for (int frame = 0; frame < 600 && shots == 0; ++frame) {
        Frames(1);
        // The buffer of the frame in which the shot falls is left untaken. It stays out of the
        // quiet peak and is there for the peak read three frames later.
        if (shots == 0) {
            quiet = std::max(quiet, Peak(Audio::Find()->TakeRendered()));
        }
    }
    ASSERT_GT(shots, 0) << "the player fired at the room's zombies";
    EXPECT_LT(quiet, 0.01f) << "before the shot the room is silent";
    EXPECT_TRUE(IsSounding(content->Load<AudioClip>("Sounds/Weapons/Gunshot")));
    Frames(3);
    EXPECT_GT(Peak(Audio::Find()->TakeRendered()), 0.05f) << "and the shot reached the device";
}

TEST_F(MissionSoundTest, AHitOnAZombieFlashesItShowsItsNumberPushesItBackAndIsHeard) {
    // The shot's push over the zombie's weight, well clear of what its own walk changes in one step.
    constexpr float MinimalShove = 0.03f;
    Start(1);
    SoundManager::Instance()->GetComponent<AudioSource>()->Stop();
    TakeDoor();
    ASSERT_FALSE(Live().empty());
    // The first zombie hit, and how it moved just before: the hit's shove lands in the same physics step.
    Enemy* struck = nullptr;
    Vec3 before{0};
    for (const Ref<Enemy>& enemy : Live()) {
        Enemy* zombie = enemy.Get();
        // Every living enemy gets the listener, since which one is hit first is not known. The
        // null check keeps the first hit; later ones must not replace the velocity noted before
        // the shove.
        zombie->GetDamageable()->Damaged.Add(mission, [&struck, &before, zombie](Damageable&, float) {
            if (struck == nullptr) {
                struck = zombie;
                before = zombie->GetRigidbody()->Velocity();
            }
        });
    }
    for (int frame = 0; frame < 900 && struck == nullptr; ++frame) {
        Frames(1);
    }
    ASSERT_NE(struck, nullptr) << "the player's shots reached a zombie";
    // The height is dropped, so only the push along the floor counts. A change in velocity of (0,
    // 0, 0.05) with the zombie straight up the room from the player projects to 0.05 and passes
    // the 0.03 limit.
    const Vec3 away = Normalized(Flat(struck->GetTransform().Position() - ThePlayer().GetTransform().Position()));
    EXPECT_GT(glm::dot(struck->GetRigidbody()->Velocity() - before, away), MinimalShove)
        << "it is shoved back, away from the gun";
    EXPECT_TRUE(IsSounding(content->Load<AudioClip>("Sounds/Hits/HitTick"))) << "the hit is confirmed";
    // Clears the buffer, so the peak at the end covers just the frames played after this point.
    Audio::Find()->TakeRendered();
    const Ref<SceneObject> shirt = struck->GetSceneObject().Find("Model/Model/Body/Shirt");
    ASSERT_TRUE(shirt);
    // The reference colour comes from the template and not from the struck zombie, whose shirt may
    // already be flashing by now.
    const Color own = content->Load<rotfang::Template>("Enemies/Walker")
                          .Prototype(content->Assets())
                          .Find("Model/Model/Body/Shirt")
                          ->GetComponent<MeshRenderer>()
                          ->MainColor();
    Frames(3);

    EXPECT_NE(shirt->GetComponent<MeshRenderer>()->MainColor().ToHex(), own.ToHex()) << "the body flashes";
    bool numbered = false;
    for (const DamageIndicator* number : App().Scenes().ActiveScene()->FindAll<DamageIndicator>()) {
        const Label* text = number->GetSceneObject().Find("Text")->GetComponent<Label>();
        // An indicator counts when it is active in the scene and has text, so an idle one does not
        // pass as a number on show.
        numbered = numbered || (number->GetSceneObject().ActiveInHierarchy() && !text->Text().empty());
    }
    EXPECT_TRUE(numbered) << "a number pops over it";
    EXPECT_GT(Peak(Audio::Find()->TakeRendered()), 0.05f) << "and heard";
}

}  // namespace
}  // namespace rotfang
