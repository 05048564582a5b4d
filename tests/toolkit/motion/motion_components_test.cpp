/*
 * Runs the motion components frame by frame and compares the transforms they write with values
 * worked out by hand. Most tests build an object in code, set the component's fields from a short
 * text, advance the clock by frames of known length and read position, rotation or scale. A second
 * fixture loads templates through the content system, for components whose fields refer to other
 * objects. Where a component warns, removes itself or switches itself off, the test checks that
 * through the log, a fresh lookup or the enabled flag.
 */
#include "toolkit/motion/motion_components.hpp"

#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/render_types.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/scene.hpp"
#include "tests/support/content_fixture.hpp"
#include "tests/support/engine_fixture.hpp"
#include "toolkit/toolkit_more_types.hpp"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <cmath>

namespace rotfang {
namespace {

/// A straight line from (0, 0) to (1, 1).
constexpr const char* Rising = "[[0, 0, 1, 1], [1, 1, 1, 1]]";

class MotionComponentsTest : public test::EngineTest {
protected:
    SceneObject& Object(const std::string& name = "Prop") { return TestScene().CreateObject(name); }
};

TEST_F(MotionComponentsTest, ABounceSamplesItsCurveAndWrapsItsTimer) {
    SceneObject& ball = Object();
    ball.GetTransform().SetLocalPosition({1, 2, 3});
    AddAuthored<BounceAnimationController>(
        ball, fmt::format("{{animationCurve: {}, animationDuration: 1, bounceAmplitude: 2}}", Rising));
    std::vector<float> heights;
    for (int i = 0; i < 5; ++i) {
        Frames(1, 0.25f);
        // The bounce is added to the starting height of 2, so subtracting that leaves the curve
        // value times the amplitude.
        heights.push_back(ball.GetTransform().LocalPosition().y - 2);
    }
    // The curve gives back its time, so 0.25 s makes 0.25 * 2 = 0.5. At 1 s the timer wraps to 0,
    // which gives 0 and not the peak of 2.
    EXPECT_THAT(heights, testing::Pointwise(testing::FloatNear(1e-4f), {0.5f, 1.0f, 1.5f, 0.0f, 0.5f}));
    EXPECT_FLOAT_EQ(ball.GetTransform().LocalPosition().x, 1);
}

TEST_F(MotionComponentsTest, ComponentsSetUpWithoutWhatTheyNeedWarnAndRemoveThemselves) {
    SceneObject& object = Object();
    AddAuthored<BounceAnimationController>(object, "{animationDuration: 0}");
    RotatorController& rotators = object.AddComponent<RotatorController>();
    // Switching an empty controller, like the Tilt call below, must be harmless before the
    // component has removed itself.
    rotators.SetRotators(true);
    TilterController& tilters = object.AddComponent<TilterController>();
    tilters.Tilt(0.5f);
    TilterAnimator& animator = object.AddComponent<TilterAnimator>();
    animator.Play(1);
    Frames(1);

    EXPECT_THAT(log.TakeWarnings(),
                testing::ElementsAre("AnimationDuration is 0f, cannot play animation, destroying",
                                     "No rotator components attached to the RotatorController, destroying",
                                     "No tilter components attached to the TilterController, destroying",
                                     "Cannot play thea animation since the duration provided is 0f"));
    // Looked up through the object, because the references to the removed controllers may no
    // longer be used. The animator is the exception: it stays, but does not play.
    EXPECT_EQ(object.GetComponent<BounceAnimationController>(), nullptr);
    EXPECT_EQ(object.GetComponent<RotatorController>(), nullptr);
    EXPECT_EQ(object.GetComponent<TilterController>(), nullptr);
    ASSERT_NE(object.GetComponent<TilterAnimator>(), nullptr);
    EXPECT_FALSE(animator.IsPlaying());
}

TEST_F(MotionComponentsTest, AShakeRunsUntilItsIntensityIsSpentAndThenRestoresTheRotation) {
    SceneObject& rig = Object("Rig");
    const Quat origin = Euler(10, 20, 0);
    rig.GetTransform().SetLocalRotation(origin);
    CameraShake& shake = rig.AddComponent<CameraShake>();
    Frames(1);
    // The qualified call reads the flag of the base component, whatever CameraShake itself
    // declares under that name. With nothing to shake, the component has switched itself off.
    EXPECT_FALSE(shake.Component::Enabled());

    // The decay is taken off once a frame: 1, 0.75, 0.5 and 0.25 make the four shaking frames
    // expected below.
    shake.Shake(1, 0.25f);
    shake.Shake(5, 0.01f);  // ignored: one is running
    int shaking = 0;
    // The limit of 8 ends the loop even if the shake never does, as would nearly happen if the
    // second call, with its 500 frames, had been accepted.
    for (int frame = 0; frame < 8 && shake.Component::Enabled(); ++frame) {
        // Read before the frame, so that a frame counts when the shake was running as it began.
        const bool wasShaking = shake.IsShaking();
        Frames(1);
        if (wasShaking) {
            ++shaking;
            // The frame that switches the component off also restores the rotation, so a
            // difference can be demanded only while it is enabled.
            if (shake.Component::Enabled()) {
                EXPECT_NE(rig.GetTransform().LocalRotation(), origin);
            }
        }
    }
    EXPECT_EQ(shaking, 4);
    EXPECT_FALSE(shake.Component::Enabled());
    // Exact equality: the original rotation itself must come back, with no rounding left over from
    // the shaking.
    EXPECT_EQ(rig.GetTransform().LocalRotation(), origin);

    SceneObject& source = Object("Blast");
    SceneObject& listener = Object("Ear");
    source.GetTransform().SetPosition({3, 7, 0});
    shake.ShakeByDistance(&source.GetTransform(), &listener.GetTransform(), 2, 10, 0.5f);
    EXPECT_TRUE(shake.IsShaking());
    Frames(1);
    EXPECT_TRUE(shake.Component::Enabled());
    shake.Stop();
    EXPECT_FALSE(shake.IsShaking());
    // No frame has run since Stop, so Stop itself must restore the rotation.
    EXPECT_EQ(rig.GetTransform().LocalRotation(), origin);
    // At 30 units the source is beyond the maximum of 10, and no shake may start.
    source.GetTransform().SetPosition({30, 0, 0});
    shake.ShakeByDistance(&source.GetTransform(), &listener.GetTransform(), 2, 10, 0.5f);
    EXPECT_FALSE(shake.IsShaking());
}

TEST_F(MotionComponentsTest, ShakeByDistanceScalesTheIntensityOnTheGroundPlane) {
    // 3 units away on the ground (height ignored), at most 10, force 2: intensity 1.4, so with a decay of
    // 0.5 it shakes three frames (1.4, 0.9, 0.4).
    SceneObject& rig = Object("Rig");
    CameraShake& shake = rig.AddComponent<CameraShake>();
    Frames(1);
    SceneObject& source = Object("Blast");
    SceneObject& listener = Object("Ear");
    // The distance lies along z here, while the previous test used x, so both ground axes are
    // covered. The height of 5 would change the result if it counted.
    source.GetTransform().SetPosition({0, 5, 3});
    shake.ShakeByDistance(&source.GetTransform(), &listener.GetTransform(), 2, 10, 0.5f);
    int frames = 0;
    // After the third frame the intensity is 0.4 - 0.5, below zero, which ends the shake. The
    // limit of 10 guards against an endless loop.
    while (shake.IsShaking() && frames < 10) {
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(frames, 3);
}

TEST_F(MotionComponentsTest, RotatorsAreSwitchedOnlyOnAChangeAndTurnAtTheirSpeed) {
    SceneObject& wheel = Object("Wheel");
    Rotator& rotator = AddAuthored<Rotator>(wheel, "{rotationSpeed: [0, 90, 0]}");
    rotator.SetEnabled(false);
    SceneObject& hub = Object("Hub");
    RotatorController& controller = hub.AddComponent<RotatorController>();
    // Given before the first frame, since a controller without rotators removes itself.
    controller.SetRotatorArray({rotator});
    Frames(1);

    controller.SetRotators(true);
    EXPECT_TRUE(rotator.Enabled());
    rotator.SetEnabled(false);
    // The controller compares with the state it last set, not with the rotators' own flags, so a
    // rotator switched off by hand stays off. Only passing through false makes the next true take
    // effect.
    controller.SetRotators(true);  // no change of state: nothing is touched
    EXPECT_FALSE(rotator.Enabled());
    controller.SetRotators(false);
    controller.SetRotators(true);
    EXPECT_TRUE(rotator.Enabled());

    // The identity rotation clears what the wheel has turned so far; then 30 frames of 1/60 s at
    // 90 degrees a second make 45 degrees.
    wheel.GetTransform().SetLocalRotation(Quat(1, 0, 0, 0));
    Frames(30, 1.0f / 60.0f);
    EXPECT_NEAR(wheel.GetTransform().LocalEulerAngles().y, 45, 0.5f);
}

TEST_F(MotionComponentsTest, ATiltBlendsBetweenTheLimitsClampedToThem) {
    SceneObject& sign = Object();
    Tilter& tilter = AddAuthored<Tilter>(sign, "{maxXAxis: 20, maxYAxis: 10, maxZAxis: 30}");
    // The share runs from minus the limit at 0 to the limit at 1: 0.5 gives no tilt, 0.75 gives
    // half of each limit, and 1.5 is held at 1.
    for (const auto& [percentage, angles] :
         {std::pair{1.5f, Vec3(20, 10, 30)}, std::pair{0.5f, Vec3(0, 0, 0)}, std::pair{0.75f, Vec3(10, 5, 15)}}) {
        tilter.Tilt(percentage);
        Frames(1);
        const Quat expected = Euler(angles);
        // A quaternion and its negative describe the same rotation, so the absolute value of the
        // dot product is compared with 1.
        EXPECT_NEAR(std::abs(glm::dot(sign.GetTransform().LocalRotation(), expected)), 1, 1e-5f) << percentage;
    }
}

TEST_F(MotionComponentsTest, ABillboardOnStartFacesTheCameraOnceAFrameAfterStarting) {
    SceneObject& eye = Object("Eye");
    eye.AddComponent<Camera>();
    // A quarter turn about y makes the camera look along +X, the direction the card is still
    // expected to have at the end.
    eye.GetTransform().SetRotation(Euler(0, 90, 0));
    SceneObject& card = Object("Card");
    AddAuthored<Billboard>(card, "{type: OnStart}");
    // Two frames are needed: one to start the component and one more before it turns the card.
    Frames(2);
    EXPECT_NEAR(glm::dot(card.GetTransform().Forward(), eye.GetTransform().Forward()), 1, 1e-5f);
    // The camera turns away after the card has been set, and three more frames must not make the
    // card follow.
    eye.GetTransform().SetRotation(Euler(0, 180, 0));
    Frames(3);
    EXPECT_NEAR(glm::dot(card.GetTransform().Forward(), Vec3(1, 0, 0)), 1, 1e-5f);

    SceneObject& follower = Object("Follower");
    AddAuthored<Billboard>(follower, "{type: OnLateUpdate}");
    // The late-update kind needs only a single frame to match the camera.
    Frames(1);
    EXPECT_NEAR(glm::dot(follower.GetTransform().Forward(), eye.GetTransform().Forward()), 1, 1e-5f);
}

TEST_F(MotionComponentsTest, APulsatorDisabledMidPulseFinishesItAndRestartsFromItsScale) {
    SceneObject& gem = Object();
    gem.GetTransform().SetLocalScale(Vec3(2));
    // The amount is a share of the starting scale: 2 grows by half of itself to 3 at the middle of
    // the pulse.
    ScalePulsator& pulsator = AddAuthored<ScalePulsator>(gem, "{amount: 0.5, duration: 1}");
    Frames(30);  // half a pulse: at its widest
    EXPECT_NEAR(gem.GetTransform().LocalScale().x, 3, 0.1f);
    pulsator.SetEnabled(false);
    // The pulse has 30 frames left when the component is disabled; 40 let it run out and come back
    // to 2.
    Frames(40);
    EXPECT_NEAR(gem.GetTransform().LocalScale().x, 2, 1e-4f);
    Frames(30);
    EXPECT_NEAR(gem.GetTransform().LocalScale().x, 2, 1e-4f);  // no further pulse

    // A scale written while the pulsator is off is discarded: enabling puts back the remembered 2
    // at once, before any frame.
    gem.GetTransform().SetLocalScale(Vec3(7));
    pulsator.SetEnabled(true);
    EXPECT_EQ(gem.GetTransform().LocalScale(), Vec3(2));
    Frames(30);
    EXPECT_NEAR(gem.GetTransform().LocalScale().x, 3, 0.1f);
}

TEST_F(MotionComponentsTest, ARenderQueueModifierShiftsTheRenderersOwnMaterialAndLeaves) {
    Material shared;
    SceneObject& first = Object("First");
    MeshRenderer& renderer = first.AddComponent<MeshRenderer>();
    renderer.SetSharedMaterial(AssetRef<Material>("Shared", &shared));
    SceneObject& other = Object("Other");
    MeshRenderer& untouched = other.AddComponent<MeshRenderer>();
    untouched.SetSharedMaterial(AssetRef<Material>("Shared", &shared));

    AddAuthored<RenderQueueModifier>(first, "{modifier: 5}");
    Frames(1);
    // The renderer gets a material of its own with the shifted queue. The shared one, which the
    // other renderer also uses, keeps its value.
    EXPECT_EQ(renderer.GetMaterial().RenderQueue(), Material::OpaqueQueue + 5);
    EXPECT_EQ(shared.RenderQueue(), Material::OpaqueQueue);
    // The modifier acts once and then removes itself, so the shift cannot be applied again.
    EXPECT_EQ(first.GetComponent<RenderQueueModifier>(), nullptr);
}

TEST_F(MotionComponentsTest, AnAutoplayStartsItsSystemAndChildrenOnEveryEnable) {
    RegisterRenderTypes(types);
    // With playOnAwake off, only the autoplay can start these systems. Without looping, 0.2 s of
    // emission and particles of 0.1 s are over well within the second that is waited below.
    constexpr const char* Idle = "{playOnAwake: false, looping: false, duration: 0.2, startLifetime: 0.1}";
    SceneObject& effect = Object("Effect");
    auto& system = AddAuthored<ParticleSystem>(effect, Idle);
    SceneObject& glow = Object("Glow");
    glow.SetParent(&effect);
    auto& child = AddAuthored<ParticleSystem>(glow, Idle);
    effect.AddComponent<ParticleSystemAutoplay>();
    // Playing already before a frame runs, so adding the component to an active object is enough.
    EXPECT_TRUE(system.IsPlaying());
    EXPECT_TRUE(child.IsPlaying());

    Seconds(1);
    EXPECT_FALSE(system.IsPlaying());
    // Switching the object off and on enables the component again, which must restart the finished
    // system and its child.
    effect.SetActive(false);
    effect.SetActive(true);
    EXPECT_TRUE(system.IsPlaying());
    EXPECT_TRUE(child.IsPlaying());

    // Nothing to play: it stays quiet.
    SceneObject& bare = Object("Bare");
    bare.AddComponent<ParticleSystemAutoplay>();
    bare.SetActive(false);
    bare.SetActive(true);
}

TEST_F(MotionComponentsTest, APulseAndASwingFollowTheGameClock) {
    // A pulse of 2 s that shrinks by half its rising curve; the swing turns about x with the clock's sine.
    SceneObject& heart = Object("Heart");
    AddAuthored<PulseAnimationController>(heart,
                                          fmt::format("{{phaseTime: 2, amplitude: 0.5, animationCurve: {}}}", Rising));
    SceneObject& sign = Object("Sign");
    AddAuthored<SinRot>(sign, "{Speed: 2, maxAngle: 30}");
    std::vector<float> scales;
    for (int i = 0; i < 5; ++i) {
        // Each round advances 0.5 s, a quarter of the phase. The scale is 1 - 0.5 * 0.25 = 0.875
        // after the first and returns to 1 when the phase wraps at 2 s.
        Frames(2, 0.25f);
        scales.push_back(heart.GetTransform().LocalScale().x);
        const auto now = static_cast<float>(GameTime().GameTime());
        const Vec3 angles = sign.GetTransform().LocalEulerAngles();
        // Euler angles may be read back as 0 to 360; the remainder folds 350 to -10, so that it
        // can be compared with a signed sine.
        EXPECT_NEAR(std::remainder(angles.x, 360.0f), std::sin(now * 2) * 30, 1e-3f);
        EXPECT_NEAR(std::remainder(angles.y, 360.0f), 0, 1e-3f);
    }
    EXPECT_THAT(scales, testing::Pointwise(testing::FloatNear(1e-4f), {0.875f, 0.75f, 0.625f, 1.0f, 0.875f}));
    EXPECT_EQ(heart.GetTransform().LocalScale().x, heart.GetTransform().LocalScale().z);
}

/// Motion components whose fields name other objects, read from templates.
class AuthoredMotionTest : public test::ContentTest {
protected:
    void RegisterTypes(TypeRegistry& registry) override { RegisterToolkitMoreTypes(registry); }
};

TEST_F(AuthoredMotionTest, APendulumSwingsItsTargetEverWiderAndLeavesItsOtherAxes) {
    // Without random shares: a cycle of 2 s, 1.5 units and 20 degrees at the end of a 4 s lifetime. The
    // side swing and the turn are a sine and a cosine of one phase, so with no offset they lie on an ellipse
    // that grows with the time since creation, and keeps growing past the lifetime.
    Write("Props/Swing", R"(
components:
  PendulumAnimationController: {targetTransform: Arm, cycleDurationBase: 2, maximumLifetime: 4,
                                posXAmplitudeBase: 1.5, rotYAmplitudeBase: 20, rotYOffset: 0}
children:
  Arm: {position: [0, 1, 2], rotation: [10, 0, 5]}
)");
    SceneObject& swing = Content().Instantiate("Props/Swing");
    const Transform& arm = swing.Child(0)->GetTransform();
    std::vector<float> sideByLife;
    float elapsed = 0;
    // The counts add up: 4, 8 and 12 quarters end at 1, 3 and 6 s. The share of the lifetime is
    // then 0.25, 0.75 and 1.5, the last one beyond it.
    for (int quarters : {4, 8, 12}) {
        Frames(quarters, 0.25f);
        elapsed += 0.25f * static_cast<float>(quarters);
        const float life = elapsed / 4;
        const Vec3 position = arm.LocalPosition();
        const Vec3 angles = arm.LocalEulerAngles();
        // Dividing by the grown amplitude leaves the bare sine and cosine, whose squares must add
        // up to 1. After 1 s the side amplitude is 1.5 * 0.25 = 0.375 units.
        const float side = position.x / (1.5f * life);
        const float turn = std::remainder(angles.y, 360.0f) / (20 * life);
        EXPECT_NEAR(side * side + turn * turn, 1, 1e-3f) << "after " << elapsed << " s";
        // The height, the depth and the other two angles must keep the values authored for Arm.
        EXPECT_NEAR(position.y, 1, 1e-5f);
        EXPECT_NEAR(position.z, 2, 1e-5f);
        EXPECT_NEAR(std::remainder(angles.x, 360.0f), 10, 1e-3f);
        EXPECT_NEAR(std::remainder(angles.z, 360.0f), 5, 1e-3f);
        sideByLife.push_back(side);
    }
    // 1 s, 3 s and 6 s: one cycle after the first, then two and a half.
    EXPECT_NEAR(sideByLife[1], sideByLife[0], 1e-3f);
    // From 1 s to 6 s is 5 s; the odd half cycle turns the sign of the swing.
    EXPECT_NEAR(sideByLife[2], -sideByLife[0], 1e-3f);
}

TEST_F(AuthoredMotionTest, AParallaxMovesEachLayerAlongTheLineFromTheCamera) {
    // The camera stands at (3, 4, 0) and the parallax at the origin: the line runs along (-0.6, -0.8, 0).
    // A layer moves along it by its distance from the camera, less its own start in the plane; one whose
    // start lies behind (negative z) moves the other way. Depth stays.
    Write("Props/Parallax", R"(
children:
  Camera: {position: [3, 4, 0], components: {Camera: {}}}
  Parallax:
    components: {AAAAA: {Cam: ../Camera}}
    children:
      Near: {position: [1, 2, 3]}
      Far: {position: [-1, 0, -2]}
)");
    SceneObject& rig = Content().Instantiate("Props/Parallax");
    Frames(1);
    const SceneObject& parallax = *rig.Child(1);
    const float nearDistance = std::sqrt(34.0f);  // |(0, 0, 3) - (3, 4, 0)|
    const float farDistance = std::sqrt(29.0f);   // |(0, 0, -2) - (3, 4, 0)|
    const Vec3 nearLayer = parallax.Child(0)->GetTransform().LocalPosition();
    const Vec3 farLayer = parallax.Child(1)->GetTransform().LocalPosition();
    // With a distance of about 5.83 the near layer goes from (1, 2) to about (-2.50, -2.66). The
    // far one, with about 5.39 and the opposite sign, goes from (-1, 0) to about (2.23, 4.31).
    EXPECT_NEAR(glm::distance(nearLayer, Vec3(1 - 0.6f * nearDistance, 2 - 0.8f * nearDistance, 3)), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(farLayer, Vec3(-1 + 0.6f * farDistance, 0.8f * farDistance, -2)), 0, 1e-4f);
}

TEST_F(AuthoredMotionTest, TestCompressionLoadsTakesNoFieldsAndLeavesItsObjectAlone) {
    Write("Props/Crate", R"(
position: [1, 2, 3]
rotation: [0, 30, 0]
components: {TestCompression: {}}
)");
    // The component has no field called level, so this template must give the only fault, naming
    // both the template and the field. Props/Crate is checked in the same pass and must add none.
    Write("Props/Typo", "components: {TestCompression: {level: 2}}\n");
    const std::vector<std::string> faults = CheckMessages();
    ASSERT_EQ(faults.size(), 1u) << testing::PrintToString(faults);
    EXPECT_THAT(faults[0], testing::AllOf(testing::HasSubstr("Props/Typo"), testing::HasSubstr("level")));

    SceneObject& crate = Content().Instantiate("Props/Crate");
    ASSERT_NE(crate.GetComponent<TestCompression>(), nullptr);
    // The frames give the component the chance to move or turn the crate; the authored position
    // and angle must still be there afterwards.
    Frames(3, 0.25f);
    EXPECT_NEAR(glm::distance(crate.GetTransform().LocalPosition(), Vec3(1, 2, 3)), 0, 1e-6f);
    EXPECT_NEAR(crate.GetTransform().LocalEulerAngles().y, 30, 1e-3f);
    EXPECT_THAT(log.TakeWarnings(), testing::IsEmpty());
}

}  // namespace
}  // namespace rotfang
