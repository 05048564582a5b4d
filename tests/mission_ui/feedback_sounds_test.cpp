/*
 * Runs the sound controllers against an Audio system on loopback output and checks which clips are
 * heard, where and when. Assets are written as text with clips of known length, instantiated into
 * the test scene, and driven by gameplay calls such as Damage and Reload or by raising the events
 * the controllers listen to. Sounding then reads the OneShotAudioSource objects in the scene and
 * turns their clips back into names. Timing carries the tests: a sound gets a frame to start, and
 * a clip has to run out before a later check can expect silence.
 */
#include "mission_ui/sound/feedback_sounds.hpp"
#include "combat/bullets/simulated_physics_projectile.hpp"
#include "combat/damage/hittable.hpp"
#include "combat/damage/hittable_controller.hpp"
#include "combat/health/damageable.hpp"
#include "combat/weapons/flame_thrower.hpp"
#include "combat/weapons/minigun.hpp"
#include "combat/weapons/projectile_weapon.hpp"
#include "data/catalogues/catalogue_types.hpp"
#include "data/record/player_state.hpp"
#include "data/record/player_state_controller.hpp"
#include "data/record/settings_state.hpp"
#include "enemies/enemy_types.hpp"
#include "engine/audio/audio.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/platform/memory_settings_store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/toggle.hpp"
#include "mission_ui/model_fx/model_variants.hpp"
#include "mission_ui/sound/special_weapon_sounds.hpp"
#include "mission_ui/sound/weapon_sound_controllers.hpp"
#include "missions/mission_controller.hpp"
#include "tests/combat/support/combat_fixture.hpp"
#include "tests/data/record/record_fixture.hpp"
#include "tests/mission_ui/support/mission_ui_fixture.hpp"
#include "toolkit/settings/player_prefs.hpp"
#include "toolkit/sound/one_shot_audio_source.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

namespace rotfang {
namespace {

/// Something bullets can hurt, found by its capsule.
class TestTarget final : public Component, public IHittable {
public:
    // With no life, body or unit to offer, this target shows that registration as a hittable is
    // enough to keep a bullet's wall sound quiet.
    Damageable* GetDamageable() override { return nullptr; }
    Transform& CenterOfMass() override { return GetTransform(); }
    Rigidbody* GetRigidbody() override { return nullptr; }
    void GotHitBy(const ProjectileHit&) override {}
    BaseUnit* HitUnit() override { return nullptr; }
    bool BulletBlocker() const override { return false; }
    Transform& HitTransform() override { return GetTransform(); }
    // Looked up at each call and null when the object has none, so the capsule is added before the
    // target is registered.
    CapsuleCollider* GetCollider() override { return GetComponent<CapsuleCollider>(); }
    void Created() override {}
    void Destroyed() override {}
};

// Many of the packs written here set minFramesBetweenPlaybacks to 0, so a sound that is missing
// was not asked for, rather than held back by the pack's own limit.
class FeedbackSoundsTest : public test::MissionUiTest {
protected:
    void SetUp() override {
        MissionUiTest::SetUp();
        // Both registrations come before any asset that names these types, such as Units/Bloater
        // or Worlds, is loaded.
        RegisterEnemyTypes(content->Types());
        RegisterCatalogueTypes(content->Types());
        PlayerPrefs::Use(store);
        RecordCatalogue::Use(catalogue);
        // The Audio system goes in before the sound service, whose template carries an
        // AudioSource. The frame after that lets the service start before a test asks it for a
        // sound.
        App().AddSystem<Audio>(AudioOptions{.output = AudioOutput::Loopback});
        LoadTemplate("Sounds/Service").Instantiate(content->Assets(), {.scene = &TestScene()});
        Frames(1);
    }

    // These assets have to exist by the time SetUp loads Sounds/Service, so they are written in
    // this override and not in the test bodies.
    void WriteAssets() override {
        WriteAsset("Sounds/OneShot3D", "components:\n  AudioSource: {spatial: Positional}\n  OneShotAudioSource: {}\n");
        WriteAsset("Sounds/OneShot2D", "components:\n  AudioSource: {spatial: Flat}\n  OneShotAudioSource: {}\n");
        WriteAsset("Sounds/Service",
                   "components:\n  AudioSource: {}\n  SoundManager:\n    sfxAudioSourceTemplate: Sounds/OneShot3D\n"
                   "    2dsfxAudioSourceTemplate: Sounds/OneShot2D\n");
        // Spelling out the first std::pair fixes the element type of the list; the plain braces
        // after it convert to that type. The waits in the tests are worked out from these lengths,
        // so changing one means checking them again.
        for (const auto& [name, length] : {std::pair{"Half", 0.5f},
                                           {"Quarter", 0.25f},
                                           {"Shot", 0.2f},
                                           {"Cock", 0.3f},
                                           {"Hit", 0.1f},
                                           {"Death", 0.4f},
                                           {"Click", 0.05f}}) {
            // Doubled braces come out as single ones and {0} is used twice, so Half becomes
            // "length: 0.5" with one part of duration 0.5.
            WriteAsset(
                fmt::format("Sounds/{}", name),
                fmt::format("type: AudioClip\nlength: {0}\nparts: [{{frequency: 440, duration: {0}}}]\n", length));
        }
        WriteFeedbackAssets();
        // Each inner list of reloadSequence is one step, and a step counts the length of one clip
        // even when it lists two: 0.5 + 0.25 + 0.25 = 1 s, not 1.25 s. The muzzle lies off the
        // weapon's origin so that a shot's place can be told from the weapon's.
        WriteAsset("Weapons/Rifle", R"(
components:
  ProjectileWeapon: {projectileTemplate: Weapons/Slug, firePosition: Muzzle, ammo: 3, reloadTime: 2}
  WeaponSoundController:
    shotFxPack: {id: rifle, clips: [Sounds/Shot], minFramesBetweenPlaybacks: 0}
    reloadSequence: [[Sounds/Half], [Sounds/Quarter, Sounds/Quarter], [Sounds/Quarter]]
children:
  Muzzle: {position: [0, 1, 1]}
)");
        // Start, loop and stop use three different clips, Half, Death and Hit, so the name heard
        // tells which phase is playing.
        WriteAsset("Weapons/Minigun", R"(
components:
  Minigun: {projectileTemplate: Weapons/Slug, firePosition: Muzzle, warmUpTime: 0.5}
  MinigunSoundController:
    spinStart: {id: spin-up, clips: [Sounds/Half], minFramesBetweenPlaybacks: 0}
    spinLoop: {id: spin, clips: [Sounds/Death], minFramesBetweenPlaybacks: 0}
    spinStop: {id: spin-down, clips: [Sounds/Hit], minFramesBetweenPlaybacks: 0}
children:
  Muzzle: {}
)");
        WriteAsset("Weapons/Flamer", R"(
components:
  FlameThrower: {firePosition: Muzzle}
  FlamethrowerSoundController: {shotFxPack: {id: roar, clips: [Sounds/Half], minFramesBetweenPlaybacks: 0}}
children:
  Muzzle: {}
)");
        // Two rounds are the fewest that give both an ordinary shot and one that empties the
        // weapon.
        WriteAsset("Weapons/Garand", R"(
components:
  ProjectileWeapon: {projectileTemplate: Weapons/Slug, firePosition: Muzzle, ammo: 2}
  M1GarandSoundController:
    shotFxPack: {id: garand, clips: [Sounds/Shot], minFramesBetweenPlaybacks: 0}
    lastShotPack: {id: ping, clips: [Sounds/Cock], minFramesBetweenPlaybacks: 0}
children:
  Muzzle: {}
)");
        // Three loads of 0.25 s and a cock of 0.5 s make 1.25 s of clips for a 2 s reload, so the
        // pitch has to be worked out and cannot stay at 1.
        WriteAsset("Weapons/Pump", R"(
components:
  ProjectileWeapon: {projectileTemplate: Weapons/Slug, firePosition: Muzzle, ammo: 3, reloadTime: 2}
  PerBulletLoadSoundController:
    shotFxPack: {id: pump, clips: [Sounds/Shot], minFramesBetweenPlaybacks: 0}
    bulletLoadClips: [Sounds/Quarter]
    cockClips: [Sounds/Half]
children:
  Muzzle: {}
)");
    }

    void WriteFeedbackAssets() {
        WriteAsset("Units/Zombie", R"(
components:
  Damageable: {startingLife: 10}
  UnitSoundController:
    hitFxPack: {id: grunt, clips: [Sounds/Hit], minFramesBetweenPlaybacks: 0}
    deathFxPack: {id: die, clips: [Sounds/Death], minFramesBetweenPlaybacks: 0}
)");
        // The swell clip is 0.25 s long and the fuse 1 s, so at its natural pitch the swell would
        // leave three quarters of the fuse silent.
        WriteAsset("Units/Bloater", R"(
components:
  Rigidbody: {useGravity: false}
  CapsuleCollider: {}
  Damageable: {startingLife: 10}
  ExplodingEnemy:
    explosionDelay: 1
    explosionIndicationAudioPack: {id: swell, clips: [Sounds/Quarter], minFramesBetweenPlaybacks: 0}
    explosionAudioPack: {id: boom, clips: [Sounds/Death], minFramesBetweenPlaybacks: 0}
)");
        WriteAsset("Weapons/Slug", R"(
components:
  SimulatedPhysicsProjectile: {}
  ProjectileSoundController:
    hitWallFxPack: {id: ricochet, clips: [Sounds/Quarter], minFramesBetweenPlaybacks: 0}
    criticalHitFxPack: {id: sting, clips: [Sounds/Hit], minFramesBetweenPlaybacks: 0}
)");
        // Unlike the weapon packs, these leave minFramesBetweenPlaybacks at its default, which the
        // crowd test relies on to merge many hits into one click.
        WriteAsset("Sounds/Confirmation", R"(
components:
  HitConfirmationSoundController:
    hit: {id: tick, clips: [Sounds/Click]}
    killConfirm: {id: kill, clips: [Sounds/Cock]}
    zombieDeathSound: {id: zombieDeath, clips: [Sounds/Death]}
)");
        const std::string click = "ClickSoundController: {}";
        // A world that walks on its own footsteps, and one whose single pack is not a pair.
        WriteAsset("Worlds", "type: GameWorldsMetadata\nlevels: [Worlds/Dock, Worlds/Field]\n");
        const std::string bosses = "bosses: [{name: A}, {name: B}, {name: C}]\n";
        WriteAsset("Worlds/Dock", "type: WorldMetadata\nname: Dock\n" + bosses +
                                      "overrideStepsPacks:\n"
                                      "  - {id: left, clips: [Sounds/Half], minFramesBetweenPlaybacks: 0}\n"
                                      "  - {id: right, clips: [Sounds/Quarter], minFramesBetweenPlaybacks: 0}\n");
        WriteAsset("Worlds/Field", "type: WorldMetadata\nname: Field\n" + bosses +
                                       "overrideStepsPacks: [{id: odd, clips: [Sounds/Half]}]\n");
        WriteAsset("Interface/Button", "components:\n  RectTransform: {}\n  Button: {}\n  " + click + "\n");
        WriteAsset("Interface/Toggle", "components:\n  RectTransform: {}\n  Toggle: {}\n  " + click + "\n");
        // With no Button or Toggle beside it, the click controller has to get its clicks from the
        // pointer.
        WriteAsset("Interface/Card", "components:\n  RectTransform: {}\n  " + click + "\n");
    }

    /// Where the sound of that clip plays.
    Vec3 PlaceOf(const std::string& name) {
        // The first active source holding the clip wins, so the answer is only clear while one
        // such sound is out.
        for (const OneShotAudioSource* source : TestScene().FindAll<OneShotAudioSource>()) {
            const AudioSource* audio = source->GetAudioSource();
            if (source->GetSceneObject().ActiveSelf() && audio->Clip() != nullptr && NameOf(audio->Clip()) == name) {
                return source->GetTransform().Position();
            }
        }
        // A miss marks the test as failed but still returns a position, so the caller runs on to
        // its remaining checks.
        ADD_FAILURE() << name << " does not sound";
        return Vec3{0};
    }

    /// The clips sounding now, by asset name, in alphabetical order.
    std::vector<std::string> Sounding() {
        std::vector<std::string> names;
        for (const OneShotAudioSource* source : TestScene().FindAll<OneShotAudioSource>()) {
            const AudioSource* audio = source->GetAudioSource();
            // An inactive object is a source at rest, which may still hold its last clip. Two
            // sources playing the same clip give the name twice, which lets a test count
            // overlapping clicks.
            if (source->GetSceneObject().ActiveSelf() && audio != nullptr && audio->IsPlaying() &&
                audio->Clip() != nullptr) {
                names.push_back(NameOf(audio->Clip()));
            }
        }
        // The order in which sources are found says nothing about which sound began first, so
        // expected lists have to be written alphabetically too.
        std::ranges::sort(names);
        return names;
    }

    // Compares addresses, which works because loading the same path again gives the same clip. A
    // clip added to WriteAssets must be added to this list as well, or it is reported as "?".
    std::string NameOf(const AudioClip* clip) {
        for (const char* name : {"Half", "Quarter", "Shot", "Cock", "Hit", "Death", "Click"}) {
            if (&content->Load<AudioClip>(fmt::format("Sounds/{}", name)) == clip) {
                return name;
            }
        }
        return "?";
    }

    // The new object belongs to the test scene, and a test that needs it gone sooner destroys it
    // itself.
    SceneObject& Make(const std::string& path) {
        return LoadTemplate(path).Instantiate(content->Assets(), {.scene = &TestScene()});
    }
    // The component is dereferenced unchecked, so the template at this path must carry an
    // AmmoBasedWeapon.
    AmmoBasedWeapon& Gun(const std::string& path) { return *Make(path).GetComponent<AmmoBasedWeapon>(); }

    SettingsState& Settings() { return PlayerStateController::GetState().Settings(); }

    // SetUp hands the store and the catalogue out for shared use, so they are members and last as
    // long as the test body does.
    MemorySettingsStore store;
    test::TestCatalogue catalogue;
};

using Names = std::vector<std::string>;

TEST_F(FeedbackSoundsTest, AReloadSequenceIsPitchedToEndWithTheReload) {
    AmmoBasedWeapon& rifle = Gun("Weapons/Rifle");
    const auto& sounds = *rifle.GetComponent<WeaponSoundController>();
    rifle.StartRoutine(rifle.Reload());
    EXPECT_FLOAT_EQ(sounds.ReloadPitch(), 0.5f) << "1 s of clips over a 2 s reload";
    // At pitch 0.5 the clips take twice their length: Half fills the first second, and the two
    // Quarter steps end at 1.5 s and 2 s. The checks after about 1.05, 1.55 and 2.15 s therefore
    // fall in the second step, in the third step and past the end.
    Frames(1);
    EXPECT_EQ(Sounding(), Names{"Half"});
    Seconds(1.05f);
    EXPECT_EQ(Sounding(), Names{"Quarter"}) << "the second step waits for the first at its pitch";
    Seconds(0.5f);
    EXPECT_EQ(Sounding(), Names{"Quarter"});
    Seconds(0.6f);
    EXPECT_EQ(Sounding(), Names{});
    EXPECT_EQ(rifle.RemainingAmmo, 3);

    Settings().SoundEnable = false;
    rifle.StartRoutine(rifle.Reload());
    // The wait covers the whole 2 s reload with sound off, so every step has had its turn before
    // the setting is put back.
    Seconds(2.2f);
    Settings().SoundEnable = true;
    EXPECT_EQ(Sounding(), Names{}) << "switched off at its start, a sequence plays nothing";
}

TEST_F(FeedbackSoundsTest, ShotsPlayAtTheMuzzleAndAnEmptyingShotRingsOut) {
    AmmoBasedWeapon& rifle = Gun("Weapons/Rifle");
    rifle.GetTransform().SetPosition({4, 0, 0});
    ASSERT_TRUE(rifle.PressTrigger());
    Frames(1);
    EXPECT_EQ(Sounding(), Names{"Shot"});
    // The weapon at (4, 0, 0) plus the muzzle's offset (0, 1, 1) gives (4, 1, 1).
    EXPECT_EQ(PlaceOf("Shot"), Vec3(4, 1, 1));

    AmmoBasedWeapon& garand = Gun("Weapons/Garand");
    Seconds(1);
    garand.RemainingAmmo = 2;
    // The count goes down before the event is raised, because what is left decides the sound: with
    // 1 round left the ordinary shot plays, and with 0 left the last-shot pack plays in its place.
    garand.RemainingAmmo--;
    garand.CallFiredEvent();
    Frames(1);
    EXPECT_EQ(Sounding(), Names{"Shot"});
    Seconds(1);
    garand.RemainingAmmo--;
    garand.CallFiredEvent();
    Frames(1);
    EXPECT_EQ(Sounding(), Names{"Cock"}) << "the last shot of the clip";
}

TEST_F(FeedbackSoundsTest, AShellByShellReloadLoadsAWholeClipAndCocksAfterEachShot) {
    AmmoBasedWeapon& pump = Gun("Weapons/Pump");
    const auto& sounds = *pump.GetComponent<PerBulletLoadSoundController>();
    // Starting with 2 of 3 rounds tells a full load from a top-up, which would need one load clip
    // instead of three.
    pump.RemainingAmmo = 2;
    pump.StartRoutine(pump.Reload());
    ASSERT_EQ(sounds.ReloadClips().size(), 4u) << "three loads, however many were left, and the cock";
    EXPECT_FLOAT_EQ(sounds.ReloadPitch(), (3 * 0.25f + 0.5f) / 2);
    // At pitch 1.25 / 2 = 0.625 each load lasts 0.4 s and the cock 0.8 s, 2 s together, so all is
    // quiet by 2.1 s.
    Seconds(2.1f);
    EXPECT_EQ(Sounding(), Names{});

    pump.CallFiredEvent();
    Frames(1);
    EXPECT_EQ(Sounding(), Names{"Shot"});
    // The cock waits for the shot's 0.2 s times the multiplier. Both names are expected because
    // the cock starts while the shot can still be heard.
    Seconds(0.2f * PerBulletLoadSoundController::CockSoundWaitMultiplier + 0.02f);
    EXPECT_EQ(Sounding(), (Names{"Half", "Shot"}));
}

TEST_F(FeedbackSoundsTest, TheSpinFollowsTheWarmUpAndNeverCutsASoundItNoLongerHolds) {
    Minigun& minigun = *Make("Weapons/Minigun").GetComponent<Minigun>();
    const auto& spin = *minigun.GetComponent<MinigunSoundController>();
    // The event carries the old and the new value. Raising it by hand lets the test choose each
    // step of the spin without firing the weapon.
    minigun.SpinSpeedRatioModified.Raise(0, 0.1f);
    Frames(1);
    EXPECT_EQ(Sounding(), Names{"Half"});
    EXPECT_EQ(spin.CurrentSoundType(), MinigunSoundType::Warmup);
    minigun.SpinSpeedRatioModified.Raise(0.1f, 0.2f);
    // A value of 0.5, the same as the asset's warmUpTime, counts as full speed and moves the sound
    // from start to loop; the rise to 0.2 before it leaves the start sound alone.
    minigun.SpinSpeedRatioModified.Raise(0.45f, 0.5f);
    Frames(1);
    EXPECT_EQ(Sounding(), Names{"Death"}) << "full speed cuts the start and plays the loop once";
    minigun.SpinSpeedRatioModified.Raise(0.5f, 0.4f);
    // A second fall in a row must not start the spin-down sound again, so Hit is expected once.
    minigun.SpinSpeedRatioModified.Raise(0.4f, 0.3f);
    Frames(1);
    EXPECT_EQ(Sounding(), Names{"Hit"});
    minigun.SpinSpeedRatioModified.Raise(0.3f, 0.32f);
    Frames(1);
    EXPECT_EQ(Sounding(), Names{"Half"}) << "a spin-up cuts the spin-down and starts again";

    minigun.SpinSpeedRatioModified.Raise(0.32f, 0.2f);
    // Hit lasts 0.1 s, so by now the spin-down has ended by itself and its source is free for
    // other sounds.
    Seconds(0.5f);
    ASSERT_EQ(Sounding(), Names{}) << "the spin-down ran out and its source went back";
    AmmoBasedWeapon& rifle = Gun("Weapons/Rifle");
    // The shot may be given the very source the spin-down used. The spin-up that follows would
    // normally cut the spin-down, and must not cut the shot through a source it remembers.
    rifle.CallFiredEvent();
    minigun.SpinSpeedRatioModified.Raise(0.2f, 0.25f);
    Frames(1);
    EXPECT_EQ(Sounding(), (Names{"Half", "Shot"})) << "the source now playing the shot is left alone";
}

TEST_F(FeedbackSoundsTest, OneRoarLastsWhileTheFlameFiresAndFadesWhenItStops) {
    FlameThrower& flame = *Make("Weapons/Flamer").GetComponent<FlameThrower>();
    const auto& roar = *flame.GetComponent<FlamethrowerSoundController>();
    flame.StopFiring();  // a roar that never started: nothing to fade
    Frames(1);
    EXPECT_EQ(Sounding(), Names{});
    // A new roar for each fired event would put Half in the list five times; one roar carried
    // across the events puts it there once.
    for (int i = 0; i < 5; ++i) {
        flame.CallFiredEvent();
        Frames(1);
    }
    EXPECT_EQ(Sounding(), Names{"Half"});
    flame.StopFiring();
    EXPECT_FALSE(roar.IsLooping());
    // A looping roar does not run out, so silence after 0.3 s comes from the fade.
    Seconds(0.3f);
    EXPECT_EQ(Sounding(), Names{});
    flame.CallFiredEvent();
    Frames(1);
    EXPECT_TRUE(roar.IsLooping());
}

TEST_F(FeedbackSoundsTest, AKillingBlowSoundsAsDeathNotAsAHit) {
    SceneObject& zombie = Make("Units/Zombie");
    Damageable& health = *zombie.GetComponent<Damageable>();
    health.Damage(4);
    Frames(1);
    EXPECT_EQ(Sounding(), Names{"Hit"});
    Seconds(0.5f);
    // The first blow left 6 of 10 life, so 10 more kills. Hit is over after the 0.5 s wait, and
    // hearing it here would mean that the killing blow played it again.
    health.Damage(10);
    Frames(1);
    EXPECT_EQ(Sounding(), Names{"Death"});
}

TEST_F(FeedbackSoundsTest, AUnitWalksOnItsWorldsLeftAndRightStepsAndOnNoOthers) {
    struct Case {
        int world;
        Names left, right;
    };
    for (const Case& each : {Case{1, {"Half"}, {"Quarter"}}, Case{2, {}, {}}}) {
        SCOPED_TRACE(each.world);
        // CurrentWorld counts from 1: world 1 is Dock with its left and right packs, and world 2
        // is Field, whose single pack yields no steps.
        PlayerStateController::GetState().CurrentWorld = each.world;
        SceneObject& mission = TestScene().CreateObject("Mission");
        mission.AddComponent<MissionController>();
        SceneObject& walker = TestScene().CreateObject("Walker");
        walker.GetTransform().SetPosition({3, 0, 4});
        AddAuthored<Damageable>(walker, "{startingLife: 10}");
        walker.AddComponent<test::TestUnit>();
        auto& feet = walker.AddComponent<HumanoidAnimationListener>();
        AddAuthored<UnitSoundController>(walker, "{}");
        ASSERT_NE(MissionController::Instance(), nullptr);
        // Raised once the walker is complete, so that its sound controller is there to hear the
        // mission start and take up the world's steps.
        MissionController::Instance()->MissionStarted.Raise();
        DestroyImmediate(mission);  // before it plays a mission of its own

        feet.Step(StepType::Left);
        Frames(1);
        EXPECT_EQ(Sounding(), each.left);
        if (!each.left.empty()) {
            EXPECT_EQ(PlaceOf("Half"), (Vec3{3, 0, 4}));
        }
        // Half lasts 0.5 s, so the left step is gone before the right one is checked.
        Seconds(0.6f);
        feet.Step(StepType::Right);
        Frames(1);
        EXPECT_EQ(Sounding(), each.right);
        Seconds(0.6f);
        DestroyImmediate(walker);
        Frames(1);
    }
}

TEST_F(FeedbackSoundsTest, ABloaterSwellsForItsWholeFuseAndThenBursts) {
    Damageable& health = *Make("Units/Bloater").GetComponent<Damageable>();
    Frames(1);
    // This takes all 10 life and lights the 1 s fuse. The swell plays at a quarter of its speed,
    // 0.25 s over 1 s, so it still sounds at 0.9 s, and by 1.1 s the burst has replaced it.
    health.Damage(10);
    Frames(1);
    EXPECT_EQ(Sounding(), Names{"Quarter"});
    Seconds(0.9f);
    EXPECT_EQ(Sounding(), Names{"Quarter"}) << "the quarter-second swell is stretched over the one-second fuse";
    Seconds(0.2f);
    EXPECT_EQ(Sounding(), Names{"Death"});
}

TEST_F(FeedbackSoundsTest, BulletsRingOnWallsButNotOnWhatTheyHurtAndStingOnACritical) {
    // The controller has to be in the scene before Instance() is used to register the barrel.
    TestScene().CreateObject("Hittables").AddComponent<HittableController>();
    SceneObject& wall = TestScene().CreateObject("Wall");
    BoxCollider& box = wall.AddComponent<BoxCollider>();
    SceneObject& barrel = TestScene().CreateObject("Barrel");
    CapsuleCollider& capsule = barrel.AddComponent<CapsuleCollider>();
    HittableController::Instance()->RegisterHittable(barrel.AddComponent<TestTarget>());

    SimulatedPhysicsProjectile& bullet = *Make("Weapons/Slug").GetComponent<SimulatedPhysicsProjectile>();
    // The first hit names the registered barrel's capsule and the second names no collider at all.
    // Neither counts as a wall; the box further down, which is not registered, does.
    bullet.InvokeCollidedWith({.point = {1, 0, 0}, .distance = 1, .collider = &capsule});
    bullet.InvokeCollidedWith({.point = {1, 0, 0}});
    Frames(1);
    EXPECT_EQ(Sounding(), Names{}) << "a barrel or a unit, and a burst in the air, make no wall sound";
    bullet.InvokeCollidedWith({.point = {1, 0, 0}, .distance = 1, .collider = &box});
    Frames(1);
    EXPECT_EQ(Sounding(), Names{"Quarter"});

    FireProjectileData shot;
    shot.Velocity = {1, 0, 0};
    shot.Speed = 10;
    shot.IgnoreCollisions = true;
    shot.IsCritical = true;
    // Firing stores the shot's data on the bullet, and the critical flag has to be there before
    // the unit hit is raised.
    bullet.Fire(shot);
    ASSERT_TRUE(bullet.Data().IsCritical);
    SceneObject& zombie = TestScene().CreateObject("Zombie");
    zombie.AddComponent<CapsuleCollider>();
    AddAuthored<Damageable>(zombie, "{startingLife: 10}");
    bullet.InvokeHitUnit(&zombie.AddComponent<test::TestUnit>());
    Frames(1);
    // Quarter is still ringing from the wall hit a moment ago; only Hit is new.
    EXPECT_EQ(Sounding(), (Names{"Hit", "Quarter"}));
}

TEST_F(FeedbackSoundsTest, EveryRegisteredEnemyConfirmsHitsAtMostOnceInFiveFramesAndItsKill) {
    HitConfirmationSoundController& confirm =
        *Make("Sounds/Confirmation").GetComponent<HitConfirmationSoundController>();
    std::vector<Damageable*> crowd;
    for (int i = 0; i < 10; ++i) {
        SceneObject& zombie = TestScene().CreateObject("Zombie");
        crowd.push_back(&AddAuthored<Damageable>(zombie, "{startingLife: 10}"));
        confirm.Watch(*crowd.back());
    }
    // Ten hits land within a single frame, and the pack's limit lets one click through.
    for (Damageable* zombie : crowd) {
        zombie->Damage(1);
    }
    Frames(1);
    EXPECT_EQ(Sounding(), Names{"Click"});
    Seconds(0.5f);
    // The victim has 9 life left after the first round. One blow sets off three packs at once, and
    // since their ids differ none holds another back.
    crowd[0]->Damage(20);
    Frames(1);
    Names heard = Sounding();
    std::ranges::sort(heard);
    EXPECT_EQ(heard, (Names{"Click", "Cock", "Death"})) << "the killing blow's hit, the kill and the death";
}

TEST_F(FeedbackSoundsTest, ControlsClickByTheirOwnEventAndPlainObjectsByATap) {
    SceneObject& button = Make("Interface/Button");
    button.GetComponent<Button>()->Click();
    Frames(1);
    EXPECT_EQ(Sounding(), Names{"Click"});
    EXPECT_EQ(button.GetComponent<ClickSoundTap>(), nullptr) << "nothing stands in front of the button";
    Seconds(0.2f);

    SceneObject& toggle = Make("Interface/Toggle");
    toggle.GetComponent<Toggle>()->SetIsOn(true);
    Frames(1);
    // Click lasts 0.05 s, so the first click is still sounding a frame later and the two are
    // counted together.
    toggle.GetComponent<Toggle>()->SetIsOn(false);
    Frames(1);
    EXPECT_EQ(Sounding().size(), 2u) << "a switch clicks both ways";
    Seconds(0.2f);

    SceneObject& card = Make("Interface/Card");
    ASSERT_TRUE(card.GetComponent<ClickSoundController>()->UsesPointerClickEvent());
    // The template names no ClickSoundTap, so this one was added by the click controller.
    card.GetComponent<ClickSoundTap>()->OnPointerClick({});
    Frames(1);
    EXPECT_EQ(Sounding(), Names{"Click"});
}

}  // namespace
}  // namespace rotfang
