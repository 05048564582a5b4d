#include "combat/health/damageable.hpp"
#include "data/record/player_state.hpp"
#include "data/record/player_state_controller.hpp"
#include "data/record/settings_state.hpp"
#include "engine/animation/animatable.hpp"
#include "engine/content/node.hpp"
#include "engine/content/yaml_reader.hpp"
#include "engine/platform/memory_settings_store.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "mission_ui/damage_numbers/damage_indicator_controller.hpp"
#include "mission_ui/model_fx/gun_muzzle_fx.hpp"
#include "mission_ui/model_fx/model_variants.hpp"
#include "mission_ui/model_fx/player_fx.hpp"
#include "mission_ui/model_fx/weapon_shell_fx.hpp"
#include "mission_ui/player_lookup.hpp"
#include "mission_ui/world/curved_world_object.hpp"
#include "mission_ui/world/shadow_camera.hpp"
#include "missions/rooms/room_instance.hpp"
#include "missions/rooms/room_provider.hpp"
#include "tests/data/record/record_fixture.hpp"
#include "tests/mission_ui/support/mission_ui_fixture.hpp"
#include "toolkit/settings/player_prefs.hpp"

#include <fmt/format.h>

#include <stdexcept>
#include <utility>
#include <vector>

namespace rotfang {
namespace {

/// A room provider of the test's own, which builds rooms when told.
class TestRooms final : public Component, public IRoomProvider {
public:
    RoomInstance* CurrentRoomInstance() const override { return current.Get(); }
    Event<RoomInstance&>& NewRoomGenerated() override { return generated; }
    Event<RoomInstance&>& NewRoomFullyGenerated() override { return built; }
    Event<>& RoomCleared() override { return cleared; }
    Event<>& PlayerEnteredDoor() override { return door; }
    Event<>& PlayerEnteredExitDoor() override { return exitDoor; }

    // A test sets this before raising an event, so a listener that asks the provider for the
    // current room gets the same one the event carries.
    Ref<RoomInstance> current;
    Event<RoomInstance&> generated;
    Event<RoomInstance&> built;
    Event<> cleared;
    Event<> door;
    Event<> exitDoor;
};

class ModelFxTest : public test::MissionUiTest {
protected:
    void SetUp() override {
        MissionUiTest::SetUp();
        // The store and the catalogue are members of the fixture, so each test starts with fresh
        // ones and no setting carries over from another test.
        PlayerPrefs::Use(store);
        RecordCatalogue::Use(catalogue);
    }

    void WriteAssets() override {
        // The flash neither starts by itself nor emits over time, so a playing system can only
        // come from the effect's Play. The light's own intensity of 1 differs from the 5 the
        // effect sets.
        WriteAsset("Effects/Muzzle", R"(
components:
  GunMuzzleFx: {muzzleParticleSystem: Flash, muzzleLight: Light}
children:
  Flash: {components: {ParticleSystem: {looping: false, playOnAwake: false, rateOverTime: 0, bursts: [{time: 0, count: 1}]}}}
  Light: {components: {Light: {kind: Point, intensity: 1}}}
)");
        WriteAsset("Effects/Flame", R"(
components:
  FlamethrowerFireFx: {muzzleParticleSystem: Core, scaledParticleSystems: [Core, Core/Tongue]}
children:
  Core:
    components: {ParticleSystem: {playOnAwake: false}}
    children:
      Tongue: {components: {ParticleSystem: {playOnAwake: false, shape: {kind: Cone, angle: 10}}}}
)");
        // Shells come only from the effect, since there is no rate and no burst. They live for 5
        // s, so a count of 0 shortly after a shot means they were cleared, not that they ran out.
        WriteAsset("Effects/Shells", R"(
components:
  ParticleSystem: {looping: false, playOnAwake: false, rateOverTime: 0, space: World, startLifetime: 5, startSpeed: 0}
  WeaponShellFx: {}
)");
        WriteAsset("Effects/Heal", R"(
components:
  ParticleSystem: {looping: false, playOnAwake: false, rateOverTime: 0, bursts: [{time: 0, count: 3}]}
  PlayerHealFx: {}
)");
        WriteAsset("Interface/DamageNumber", R"(
components:
  RectTransform: {}
  CanvasFollowWorldObject: {}
  DamageIndicator: {text: Text}
children:
  Text: {components: {RectTransform: {}, Label: {text: ""}}}
)");
        WriteAsset("Interface/Overlay", R"(
components:
  RectTransform: {}
  DamageIndicatorController: {damageIndicatorTemplate: Interface/DamageNumber, container: Numbers}
children:
  Numbers: {components: {RectTransform: {}}}
)");
        // Two groups, one with three members and one with a single member. All parts start
        // inactive, so a part found active was switched on by the component.
        WriteAsset("Models/Zombie", R"(
components:
  SkinVariation: {variants: [[Cap, Hood, Bare], [Vest]]}
children:
  Cap: {active: false}
  Hood: {active: false}
  Bare: {active: false}
  Vest: {active: false}
)");
    }

    SceneObject& Make(const std::string& path) {
        return LoadTemplate(path).Instantiate(content->Assets(), {.scene = &TestScene()});
    }

    SceneObject& Player(float life = 10) {
        SceneObject& player = TestScene().CreateObject("Player");
        player.SetTag(PlayerTag);
        // Doubled braces print as single ones, so the life value lands inside a YAML map with the
        // key startingLife.
        AddAuthored<Damageable>(player, fmt::format("{{startingLife: {}}}", life));
        return player;
    }

    SettingsState& Settings() { return PlayerStateController::GetState().Settings(); }

    MemorySettingsStore store;
    test::TestCatalogue catalogue;
};

TEST_F(ModelFxTest, TheMuzzleLightFallsFromFullOverATenthAndRestartsAtEachShot) {
    GunMuzzleFx& muzzle = *Make("Effects/Muzzle").GetComponent<GunMuzzleFx>();
    Light& light = *muzzle.MuzzleLight();
    ASSERT_TRUE(muzzle.LightEnabled());
    EXPECT_FALSE(light.Enabled());
    EXPECT_FALSE(muzzle.Enabled()) << "no per-frame work before a shot";

    muzzle.Play();
    EXPECT_TRUE(light.Enabled());
    EXPECT_TRUE(muzzle.MuzzleParticleSystem()->IsPlaying());
    // The first frame after a shot shows the full 5, and the fall is counted from there. This is
    // why the frame counts below are one more than the fall itself needs.
    Frames(1, 0.01f);
    EXPECT_FLOAT_EQ(light.Intensity(), 5);
    // Four more frames make 0.04 s of the 0.1 s fall: 5 * (1 - 0.04 / 0.1) = 3.
    Frames(4, 0.01f);
    EXPECT_NEAR(light.Intensity(), 3, 1e-3f);
    muzzle.Play();
    Frames(1, 0.01f);
    EXPECT_FLOAT_EQ(light.Intensity(), 5) << "a second shot 0.05 s later lights it fully again";
    // Eleven frames add 0.11 s after the full one, just past the tenth of a second. The light goes
    // out and the component disables itself, back to the idle state it had before the first shot.
    Frames(11, 0.01f);
    EXPECT_FALSE(light.Enabled());
    EXPECT_FALSE(muzzle.Enabled());

    muzzle.Play();
    // Stop right after Play puts the light out at once, without waiting for the fall, and ends the
    // emission.
    muzzle.Stop();
    EXPECT_FALSE(light.Enabled());
    EXPECT_FALSE(muzzle.MuzzleParticleSystem()->IsEmitting());
}

TEST_F(ModelFxTest, AGunMadeInLowQualityNeverLightsItsMuzzle) {
    Settings().IsHighQuality = false;
    GunMuzzleFx& muzzle = *Make("Effects/Muzzle").GetComponent<GunMuzzleFx>();
    // High quality is back on before the shot, so a dark muzzle shows that the choice was made
    // when the gun was created and is not read again in Play.
    Settings().IsHighQuality = true;
    muzzle.Play();
    Frames(2);
    EXPECT_FALSE(muzzle.LightEnabled());
    EXPECT_FALSE(muzzle.MuzzleLight()->Enabled());
    EXPECT_TRUE(muzzle.MuzzleParticleSystem()->IsPlaying()) << "the flash itself still shows";
}

TEST_F(ModelFxTest, AFlameConeTakesTheWeaponsAngleAndRange) {
    SceneObject& flame = Make("Effects/Flame");
    // The angle is taken as it is and the range becomes a scale of a tenth: 6 gives 0.6. Both
    // listed systems get the same values on their own local scale, although Tongue is a child of
    // Core and was authored with an angle of 10.
    flame.GetComponent<FlamethrowerFireFx>()->Scale(30, 6);
    for (const char* path : {"Core", "Core/Tongue"}) {
        SCOPED_TRACE(path);
        ParticleSystem& particles = *flame.Find(path)->GetComponent<ParticleSystem>();
        EXPECT_FLOAT_EQ(particles.Shape().angle, 30);
        const Vec3 scale = particles.GetTransform().LocalScale();
        EXPECT_NEAR(scale.x, 0.6f, 1e-5f);
        EXPECT_NEAR(scale.z, 0.6f, 1e-5f);
    }
}

TEST_F(ModelFxTest, ANewRoomSweepsTheShellsAwayAndMovesTheWorldsCurveAndTheShadowCamera) {
    SceneObject& mission = TestScene().CreateObject("Mission");
    TestRooms& rooms = mission.AddComponent<TestRooms>();
    mission.AddComponent<RoomProvider>();
    WeaponShellFx& shells = *Make("Effects/Shells").GetComponent<WeaponShellFx>();
    CurvedWorldObject& curve = TestScene().CreateObject("Curve").AddComponent<CurvedWorldObject>();
    SceneObject& shadowObject = TestScene().CreateObject("Shadow camera");
    shadowObject.GetTransform().SetPosition({0, 20, 0});
    shadowObject.AddComponent<Camera>();
    ShadowCamera& shadows = shadowObject.AddComponent<ShadowCamera>();
    Frames(1);

    SceneObject& shellPoint = TestScene().CreateObject("ShellPoint");
    shellPoint.GetTransform().SetPosition({2, 1, 3});
    // Each call moves the shell system to the given point and emits one particle. The second call
    // leaves the first shell in place, hence the count of 2.
    shells.Play(shellPoint.GetTransform());
    shells.Play(shellPoint.GetTransform());
    EXPECT_EQ(shells.Particles()->ParticleCount(), 2) << "one shell per shot";
    EXPECT_EQ(shells.GetTransform().Position(), Vec3(2, 1, 3));

    SceneObject& room = TestScene().CreateObject("Room");
    room.GetTransform().SetPosition({0, 0, 40});
    RoomInstance& instance = room.AddComponent<RoomInstance>();
    instance.SetSize({2, 4});
    // The current room is set before the event is raised, so both ways of learning about the room
    // agree. The effects are checked straight after the event, without a frame in between.
    rooms.current = instance;
    rooms.generated.Raise(instance);
    EXPECT_EQ(shells.Particles()->ParticleCount(), 0);
    // The bounds are local to the room, which stands at z = 40, so their centre is taken through
    // the room's transform before it is compared with the two world positions.
    const Vec3 center = room.GetTransform().TransformPoint(instance.GetBounds().center);
    EXPECT_EQ(curve.RoomCenter(), center);
    EXPECT_TRUE(shadows.IsActiveAndEnabled());
    EXPECT_EQ(shadows.Target(), center) << "the shadow camera aims at the new room";
}

TEST_F(ModelFxTest, AHealShowsTenTimesItsAmountOverThePlayerWithItsParticles) {
    SceneObject& player = Player();
    player.GetTransform().SetPosition({3, 0, 1});
    Make("Interface/Overlay");
    SceneObject& effect = Make("Effects/Heal");
    Frames(1);
    Damageable& health = *player.GetComponent<Damageable>();
    // Lowering the health to 5 leaves room for the heal: 5 + 2.5 = 7.5 stays under the starting
    // life of 10. It also must not show a number of its own, since exactly one label is expected
    // below.
    health.SetHealth(5);
    health.Heal(2.5f);
    Frames(1);

    std::vector<std::string> shown;
    for (const Label* label : TestScene().FindAll<Label>()) {
        // The overlay's labels start with empty text, so only an indicator that is active and
        // filled in counts as shown.
        if (label->GetSceneObject().ActiveInHierarchy() && !label->Text().empty()) {
            shown.push_back(label->Text());
        }
    }
    // The heal of 2.5 is shown as 2.5 * 10 = 25, without a decimal part.
    EXPECT_EQ(shown, std::vector<std::string>{"25"});
    ParticleSystem& particles = *effect.GetComponent<ParticleSystem>();
    EXPECT_TRUE(particles.IsPlaying());
    EXPECT_EQ(particles.GetTransform().Position(), Vec3(3, 0, 1));
}

TEST_F(ModelFxTest, HurtsAndDeathVibrateOnlyWhileVibrationIsOn) {
    std::vector<std::pair<int, int>> pulses;
    // The motor is replaced by a recorder that holds a reference to the local list. It has to be
    // taken out again before the test ends, or a later pulse would write to a list that no longer
    // exists.
    DeviceHaptics::SetMotor([&](int milliseconds, int amplitude) { pulses.emplace_back(milliseconds, amplitude); });
    SceneObject& player = Player(10);
    AddAuthored<PlayerHitVibration>(player, "{diedVibrateDuration: 300, diedVibrateAmplitude: 1}");
    Damageable& health = *player.GetComponent<Damageable>();
    health.Damage(2);
    Settings().VibrationEnable = false;
    health.Damage(2);
    Settings().VibrationEnable = true;
    // Two hits of 2 have left 6 of the 10, so 20 kills. The killing hit gives the ordinary hurt
    // pulse first and the death pulse after it.
    health.Damage(20);
    DeviceHaptics::SetMotor({});
    // The hurt pulses use values the test did not author. The death pulse keeps the authored 300
    // ms, and its amplitude of 1 reaches the motor as 255. The hit taken with vibration off leaves
    // no entry, but its damage still counts.
    const std::vector<std::pair<int, int>> expected{{100, 64}, {100, 64}, {300, 255}};
    EXPECT_EQ(pulses, expected) << "hurt, (off), the killing hurt, then death";
}

TEST_F(ModelFxTest, EachGroupKeepsOneShownMemberAndLosesTheRest) {
    // Several zombies are made because the kept member may differ from one to the next, while the
    // rule of one per group has to hold for each.
    for (int round = 0; round < 8; ++round) {
        SceneObject& zombie = Make("Models/Zombie");
        Frames(1);
        int kept = 0;
        for (const char* part : {"Cap", "Hood", "Bare"}) {
            // Find also returns inactive children, so a null here means the part was removed from
            // the model and not merely hidden.
            if (SceneObject* found = zombie.Find(part)) {
                EXPECT_TRUE(found->ActiveSelf());
                kept++;
            }
        }
        EXPECT_EQ(kept, 1);
        ASSERT_NE(zombie.Find("Vest"), nullptr) << "a group of one keeps its member";
        EXPECT_TRUE(zombie.Find("Vest")->ActiveSelf());
    }
}

TEST_F(ModelFxTest, ClipEventsBecomeStepsAndTheMeleeHit) {
    SceneObject& model = TestScene().CreateObject("Model");
    HumanoidAnimationListener& listener = model.AddComponent<HumanoidAnimationListener>();
    std::vector<StepType> steps;
    int hits = 0;
    listener.Stepped.Add([&](StepType step) { steps.push_back(step); });
    // This listener throws on each step, to show that the error is logged and that neither the
    // recording listener nor the later events are lost.
    listener.Stepped.Add([](StepType) { throw std::runtime_error("a broken listener"); });
    listener.OnMeleeHit.Add([&] { hits++; });
    // The argument picks the foot: 1 is the right step and 0 the left. The call still returns 1
    // although a listener threw.
    EXPECT_EQ(ComponentFunctions::Call(model, "Step", ParseYaml("1", "event")), 1);
    EXPECT_EQ(ComponentFunctions::Call(model, "Step", ParseYaml("0", "event")), 1);
    // One expected error for each of the two steps, as the throwing listener stays attached after
    // its first failure.
    log.ExpectError("a broken listener");
    log.ExpectError("a broken listener");
    EXPECT_EQ(ComponentFunctions::Call(model, "MeleeHit"), 1);
    EXPECT_EQ(steps, (std::vector<StepType>{StepType::Right, StepType::Left}));
    EXPECT_EQ(hits, 1);
}

}  // namespace
}  // namespace rotfang
