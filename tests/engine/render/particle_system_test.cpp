/*
 * Runs particle systems through stepped frames, direct simulation and hand-made emission, and
 * checks how many particles are out, whether a system counts as playing, emitting or alive, and
 * how its particles are placed, coloured and sized. Each test builds its systems from authored
 * fields through Make, lets time pass, and reads the state back. Counts are mostly compared
 * exactly, so lifetimes are either far longer than the time run or placed so that particles die
 * between two checks. Frames are a tenth of a second, which makes a rate of 10 let out one
 * particle a frame.
 */
#include "engine/render/particle_system.hpp"

#include "engine/render/render_types.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "tests/support/engine_fixture.hpp"

#include <fmt/format.h>

namespace rotfang {
namespace {

/// Long-lived particles, so that counts show what was let out.
constexpr std::string_view Lasting = "startLifetime: 100, startSpeed: 0, playOnAwake: false";

class ParticleSystemTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterRenderTypes(types);
    }

    // The doubled braces are fmt's escapes, so the fields arrive wrapped as one YAML mapping and
    // callers write only its inside. The parent is set before the component is added, so the
    // system starts out in its place in the tree.
    ParticleSystem& Make(const std::string& fields, SceneObject* parent = nullptr) {
        SceneObject& object = TestScene().CreateObject("Effect");
        if (parent != nullptr) {
            object.SetParent(parent);
        }
        return AddAuthored<ParticleSystem>(object, fmt::format("{{{}}}", fields));
    }
};

TEST_F(ParticleSystemTest, RateAndBurstsLetOutTheirCountsWithinTheDuration) {
    struct Case {
        std::string fields;
        float seconds;
        int expected;
    };
    // At 10 a second for 1 s, two seconds give 10 without looping and 20 with it. The looping
    // burst of 3 restarts every 0.5 s, so by 1.2 s it has gone off at 0, 0.5 and 1.0 and 9 are
    // out. The start delay of 0.5 s holds everything back at 0.4 s, and the limit of 7 cuts off a
    // rate of 100.
    const std::vector<Case> cases{
        {"rateOverTime: 10, duration: 1, looping: false", 2, 10},
        {"rateOverTime: 10, duration: 1, looping: true", 2, 20},
        {"rateOverTime: 0, duration: 1, looping: false, bursts: [{time: 0, count: 5}, {time: 0.5, count: 7}]", 0.3f, 5},
        {"rateOverTime: 0, duration: 1, looping: false, bursts: [{time: 0, count: 5}, {time: 0.5, count: 7}]", 2, 12},
        {"rateOverTime: 0, duration: 0.5, looping: true, bursts: [{time: 0, count: 3}]", 1.2f, 9},
        {"rateOverTime: 0, duration: 1, startDelay: 0.5, bursts: [{time: 0, count: 4}]", 0.4f, 0},
        {"rateOverTime: 100, duration: 1, maxParticles: 7", 1, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("{} for {} s", c.fields, c.seconds));
        ParticleSystem& system = Make(fmt::format("{}, {}", Lasting, c.fields));
        system.Play();
        // Rounding keeps the frame count right where the float product falls just under a whole
        // number, which a plain cast would cut to one frame fewer. Here 1.2 s becomes 12 frames.
        Frames(static_cast<int>(std::lround(c.seconds * 10)), 0.1f);
        EXPECT_EQ(system.ParticleCount(), c.expected);
        // The object stays in the scene, so its system is stopped and emptied before the next case
        // runs.
        system.Stop(true, ParticleStopBehaviour::StopEmittingAndClear);
    }
}

TEST_F(ParticleSystemTest, ABurstAtTheStartIsOutInTheFrameItIsPlayed) {
    ParticleSystem& system = Make("rateOverTime: 0, bursts: [{time: 0, count: 6}], playOnAwake: false");
    EXPECT_EQ(system.ParticleCount(), 0);
    // No frame is stepped before the count is read, so Play itself has to let out the burst at
    // time 0.
    system.Play();
    EXPECT_EQ(system.ParticleCount(), 6);
    // Playing again while it plays starts nothing new.
    system.Play();
    EXPECT_EQ(system.ParticleCount(), 6);
}

TEST_F(ParticleSystemTest, ParticlesLiveTheirLifetimeAndStoppingLetsThemFinishOrClearsThem) {
    ParticleSystem& burst = Make(
        "startLifetime: 0.5, duration: 0.2, looping: false, rateOverTime: 0, bursts: [{time: 0, count: 4}], "
        "playOnAwake: false");
    burst.Play();
    // Four frames reach 0.4 s, past the duration of 0.2 s but short of the lifetime of 0.5 s:
    // emission is over while the particles live on. Two more frames reach 0.6 s, and with the last
    // particle gone the system no longer plays.
    Frames(4, 0.1f);
    EXPECT_EQ(burst.ParticleCount(), 4);
    EXPECT_FALSE(burst.IsEmitting());
    EXPECT_TRUE(burst.IsAlive());
    Frames(2, 0.1f);
    EXPECT_EQ(burst.ParticleCount(), 0);
    EXPECT_FALSE(burst.IsAlive());
    EXPECT_FALSE(burst.IsPlaying());

    ParticleSystem& stream = Make("startLifetime: 0.5, rateOverTime: 10, playOnAwake: true");
    Frames(3, 0.1f);
    ASSERT_EQ(stream.ParticleCount(), 3);
    stream.Stop();
    // Stopped, the stream lets out nothing new, and none of its three particles has outlived 0.5 s
    // yet. It still counts as playing until they are gone, five frames later.
    Frames(2, 0.1f);
    EXPECT_EQ(stream.ParticleCount(), 3);
    EXPECT_TRUE(stream.IsPlaying());
    Frames(5, 0.1f);
    EXPECT_EQ(stream.ParticleCount(), 0);
    EXPECT_FALSE(stream.IsAlive());

    stream.Play();
    Frames(3, 0.1f);
    // Clear takes the particles but leaves emission running, so the next frame brings exactly one.
    stream.Clear();
    EXPECT_EQ(stream.ParticleCount(), 0);
    EXPECT_TRUE(stream.IsEmitting());
    Frames(1, 0.1f);
    EXPECT_EQ(stream.ParticleCount(), 1);
    stream.Stop(true, ParticleStopBehaviour::StopEmittingAndClear);
    EXPECT_EQ(stream.ParticleCount(), 0);
    EXPECT_FALSE(stream.IsAlive());

    // Particles let out by hand, without playing, age out the same way.
    stream.Emit(3);
    EXPECT_EQ(stream.ParticleCount(), 3);
    Frames(6, 0.1f);
    EXPECT_EQ(stream.ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, ChildSystemsPlayStopAndClearWithTheirParentOnlyWhenAsked) {
    const std::string fields = fmt::format("{}, rateOverTime: 10", Lasting);
    ParticleSystem& parent = Make(fields);
    ParticleSystem& child = Make(fields, &parent.GetSceneObject());
    ParticleSystem& grandchild = Make(fields, &child.GetSceneObject());

    parent.Play(false);
    EXPECT_FALSE(child.IsPlaying());
    // The parent is already playing here, yet the call still has to reach the child and the
    // grandchild.
    parent.Play();
    EXPECT_TRUE(child.IsPlaying());
    EXPECT_TRUE(grandchild.IsPlaying());
    Frames(2, 0.1f);

    parent.Stop(false, ParticleStopBehaviour::StopEmittingAndClear);
    EXPECT_EQ(parent.ParticleCount(), 0);
    EXPECT_TRUE(child.IsEmitting());
    // The family is alive while any of it is.
    EXPECT_TRUE(parent.IsAlive());
    EXPECT_FALSE(parent.IsAlive(false));

    parent.Stop(true, ParticleStopBehaviour::StopEmitting);
    EXPECT_FALSE(grandchild.IsEmitting());
    // Two frames at 10 a second let out two, and a lifetime of 100 s keeps them there until Clear
    // goes down the tree.
    EXPECT_EQ(grandchild.ParticleCount(), 2);
    parent.Clear();
    EXPECT_EQ(grandchild.ParticleCount(), 0);
    EXPECT_FALSE(parent.IsAlive());
}

TEST_F(ParticleSystemTest, TheLongestDurationCoversLifetimesAndActiveChildren) {
    ParticleSystem& parent = Make("duration: 1, startLifetime: [0.2, 0.5]");
    ParticleSystem& child = Make("duration: 0.5, startLifetime: 2", &parent.GetSceneObject());
    // Each system counts the longer of its duration and its longest lifetime: 1 for the parent, 2
    // for the child. The main duration leaves lifetimes out, so there the parent's 1 beats the
    // child's 0.5.
    EXPECT_FLOAT_EQ(parent.LongestDuration(), 2);
    EXPECT_FLOAT_EQ(parent.LongestMainDuration(), 1);
    child.SetDuration(3);
    EXPECT_FLOAT_EQ(parent.LongestMainDuration(), 3);
    child.GetSceneObject().SetActive(false);
    EXPECT_FLOAT_EQ(parent.LongestDuration(), 1);
    EXPECT_FLOAT_EQ(parent.LongestMainDuration(), 1);
    // An inactive system is left out of its parent's answer but still answers for itself.
    EXPECT_FLOAT_EQ(child.LongestDuration(), 3);
}

TEST_F(ParticleSystemTest, TheSameSeedLetsOutTheSameParticles) {
    const std::string fields =
        "seed: 7, startLifetime: [1, 2], startSpeed: [1, 4], startSize: [0.2, 0.6], rateOverTime: 30, shape: {kind: "
        "Sphere, radius: 2}, gravity: 0.5, damping: 1, playOnAwake: false";
    ParticleSystem& first = Make(fields);
    ParticleSystem& second = Make(fields);
    first.Simulate(0.8f);
    second.Simulate(0.8f);
    // About 24 are let out in 0.8 s and none dies before 1 s, so the loop below has a real set to
    // compare.
    ASSERT_GT(first.ParticleCount(), 10);
    ASSERT_EQ(first.ParticleCount(), second.ParticleCount());
    for (int i = 0; i < first.ParticleCount(); ++i) {
        const auto index = static_cast<std::size_t>(i);
        EXPECT_EQ(first.Particles()[index].position, second.Particles()[index].position);
        EXPECT_EQ(first.Particles()[index].startSize, second.Particles()[index].startSize);
    }
    second.SetRandomSeed(8);
    // Simulate begins again from the start unless told otherwise, so the new seed shapes the very
    // first particle.
    second.Simulate(0.8f);
    EXPECT_NE(first.Particles()[0].position, second.Particles()[0].position);
}

TEST_F(ParticleSystemTest, SimulateRunsTimeOnAtOnceFromTheStart) {
    ParticleSystem& system = Make(fmt::format(
        "{}, rateOverTime: 0, duration: 2, looping: false, bursts: [{{time: 0.3, count: 5}}, {{time: 0.9, count: 2}}]",
        Lasting));
    system.Simulate(0.5f);
    EXPECT_EQ(system.ParticleCount(), 5);
    EXPECT_NEAR(system.Time(), 0.5f, 1e-4f);
    // The last argument keeps the time already run, so this goes on from 0.5 s to 1.0 s and passes
    // the burst at 0.9 s. The call after it starts over and stops at 0.1 s, before either burst.
    system.Simulate(0.5f, true, false);
    EXPECT_EQ(system.ParticleCount(), 7);
    system.Simulate(0.1f);
    EXPECT_EQ(system.ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, UnscaledTimeRunsWhileTheGameIsPaused) {
    ParticleSystem& scaled = Make("startLifetime: 100, rateOverTime: 10");
    ParticleSystem& unscaled = Make("startLifetime: 100, rateOverTime: 10, unscaledTime: true");
    GameTime().SetTimeScale(0);
    Frames(5, 0.1f);
    EXPECT_EQ(scaled.ParticleCount(), 0);
    EXPECT_EQ(unscaled.ParticleCount(), 5);
}

TEST_F(ParticleSystemTest, LocalParticlesMoveWithTheirObjectAndWorldOnesStayBehind) {
    ParticleSystem& world = Make(fmt::format("{}, space: World, shape: {{kind: Point}}", Lasting));
    ParticleSystem& local = Make(fmt::format("{}, space: Local, shape: {{kind: Point}}", Lasting));
    // Both are let out before the objects move; with a point shape and no speed, only the choice
    // of space can set them apart afterwards.
    world.Emit(1);
    local.Emit(1);
    for (ParticleSystem* system : {&world, &local}) {
        system->GetTransform().SetPosition({4, 0, 0});
    }
    const auto drawnAt = [](const ParticleSystem& system) {
        return Vec3(system.SimulationToWorld() * Vec4(system.Particles()[0].position, 1));
    };
    EXPECT_EQ(drawnAt(world), Vec3(0));
    EXPECT_EQ(drawnAt(local), Vec3(4, 0, 0));
}

TEST_F(ParticleSystemTest, ColourAndSizeFollowTheirCurvesOverLife) {
    ParticleSystem& system = Make(
        "startLifetime: 2, startSize: 2, startColor: \"#FF0000\", colorOverLifetime: [[0, \"#FFFFFFFF\"], [1, "
        "\"#FFFFFF00\"]], sizeOverLifetime: [[0, 1], [1, 0]], playOnAwake: false");
    system.Emit(1);
    // Ten frames bring the particle to 1 s of its 2 s, halfway along each curve: alpha 0.5, and
    // size 2 * 0.5 = 1. Red stays full because the curve's colour is white throughout.
    Frames(10, 0.1f);
    const Particle& particle = system.Particles()[0];
    EXPECT_NEAR(system.ColorOf(particle).a, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(system.ColorOf(particle).r, 1);
    EXPECT_NEAR(system.SizeOf(particle), 1, 0.05f);
}

}  // namespace
}  // namespace rotfang
