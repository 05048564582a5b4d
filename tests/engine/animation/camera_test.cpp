/*
 * Checks how a CameraBrain places the main camera from the virtual cameras: damped following, a
 * confining box, blends by priority and shaking from impulses. The tests make their cameras and a
 * brain, advance frames and read the brain's transform, since that is where the combined result
 * shows.
 */
#include "engine/animation/virtual_camera.hpp"

#include "tests/engine/animation/animation_fixture.hpp"

#include <cmath>

namespace rotfang {
namespace {

class CameraTest : public test::AnimationTest {
protected:
    VirtualCamera& Camera(const std::string& name, SceneObject* follow, Vec3 offset, Vec3 damping, int priority) {
        VirtualCamera& camera = Spawn(name).AddComponent<VirtualCamera>();
        camera.SetFollow(follow);
        camera.SetFollowOffset(offset);
        camera.SetDamping(damping);
        camera.SetPriority(priority);
        return camera;
    }

    CameraBrain& Brain() {
        SceneObject& main = Spawn("Main Camera");
        return main.AddComponent<CameraBrain>();
    }
};

TEST_F(CameraTest, AFollowingCameraCatchesUpWithItsDampingAndStaysInItsConfiner) {
    SceneObject& player = Spawn("Player");
    VirtualCamera& camera = Camera("Follow", &player, {0, 92, -46}, {0.5f, 0, 0.5f}, 10);
    CameraBrain& brain = Brain();
    Frames(1, 0.125f);
    EXPECT_EQ(brain.GetTransform().Position(), Vec3(0, 92, -46)) << "the first update jumps to the target";

    player.GetTransform().SetPosition({4, 10, 8});
    Seconds(0.5f, 0.125f);
    const Vec3 at = brain.GetTransform().Position();
    // Damping closes the gap exponentially: after 0.5 s with a damping time of 0.5 s, 1 - 1/e,
    // about 63 percent, is covered. That puts x near 2.53 and z near -40.94, however the time is
    // split into frames.
    const float covered = 1 - std::exp(-1.0f);  // after one damping time
    EXPECT_NEAR(at.x, 4 * covered, 1e-3f);
    EXPECT_NEAR(at.z, -46 + 8 * covered, 1e-3f);
    EXPECT_NEAR(at.y, 102, 1e-4f) << "no damping on y: it keeps up at once";

    CameraConfiner& confiner = camera.GetSceneObject().AddComponent<CameraConfiner>();
    // The box has its centre at x 1 and no extent along x, so x is pinned to 1 while y and z keep
    // room to follow.
    confiner.SetBox({{1, 0, 0}, {0, 500, 500}});
    // Three more seconds are six damping times. The gap left on z is then 8 * exp(-7), about
    // 0.007, which is inside the tolerance of 0.01.
    Seconds(3, 0.125f);
    EXPECT_NEAR(brain.GetTransform().Position().x, 1, 1e-4f);
    EXPECT_NEAR(brain.GetTransform().Position().z, -38, 0.01f);

    // Both calls are needed for the jump: without the first the camera would glide from 1 towards
    // 4, and with the confiner on it could not leave 1.
    camera.InvalidatePreviousState();
    confiner.SetEnabled(false);
    Frames(1, 0.125f);
    EXPECT_NEAR(brain.GetTransform().Position().x, 4, 1e-4f) << "a refocus jumps instead of gliding";
}

TEST_F(CameraTest, TheBrainBlendsToTheCameraOfHighestPriority) {
    SceneObject& player = Spawn("Player");
    SceneObject& survivor = Spawn("Survivor");
    survivor.GetTransform().SetPosition({10, 0, 0});
    Camera("Regular", &player, {0, 10, 0}, Vec3(0), 10);
    VirtualCamera& close = Camera("Survivor", &survivor, {0, 4, 0}, Vec3(0), 0);
    close.SetLookAt(&survivor);
    CameraBrain& brain = Brain();
    brain.SetBlendTime(1);
    Frames(1, 0.125f);
    EXPECT_EQ(brain.LiveCamera()->GetSceneObject().Name(), "Regular");

    close.SetPriority(100);
    // Four frames are half of the one-second blend, so the position lies midway between {0, 10, 0}
    // and {10, 4, 0}. The new camera already counts as live while the blend runs.
    Frames(4, 0.125f);
    EXPECT_TRUE(brain.IsBlending());
    EXPECT_EQ(brain.LiveCamera(), &close);
    const Vec3 halfway = brain.GetTransform().Position();
    EXPECT_NEAR(halfway.x, 5, 1e-3f) << "an even ease is halfway at half time";
    EXPECT_NEAR(halfway.y, 7, 1e-3f);

    Frames(4, 0.125f);
    EXPECT_FALSE(brain.IsBlending());
    EXPECT_NEAR(glm::length(brain.GetTransform().Position() - Vec3(10, 4, 0)), 0, 1e-4f);
    // The camera hangs straight above the survivor, 4 units up, so looking at him means looking
    // along negative y.
    EXPECT_NEAR(glm::length(brain.GetTransform().Forward() - Vec3(0, -1, 0)), 0, 1e-3f) << "it looks down at him";

    close.SetEnabled(false);  // back to the regular camera, blending again
    Frames(1, 0.125f);
    EXPECT_EQ(brain.LiveCamera()->GetSceneObject().Name(), "Regular");
    EXPECT_TRUE(brain.IsBlending());
}

TEST_F(CameraTest, AnImpulseShakesTheCameraAndDiesAway) {
    // With nothing to follow and no offset the camera stands still, so a change in the brain's
    // position comes from the impulse.
    Camera("Regular", nullptr, Vec3(0), Vec3(0), 10);
    CameraBrain& brain = Brain();
    ImpulseSource& source = Spawn("Ball").AddComponent<ImpulseSource>();
    Frames(1, 0.125f);
    const Vec3 rest = brain.GetTransform().Position();

    source.GenerateImpulse(2);
    Impulses& impulses = AnimationSystem::Instance().GetImpulses();
    float largest = 0;
    float lastEnvelope = impulses.Envelope();
    EXPECT_NEAR(lastEnvelope, 2, 1e-5f);
    for (int i = 0; i < 6; ++i) {
        Frames(1, 1.0f / 30);
        largest = std::max(largest, glm::length(brain.GetTransform().Position() - rest));
        // The envelope is compared and not the position, because a shake swings back and forth
        // while its strength must fall from frame to frame.
        EXPECT_LT(impulses.Envelope(), lastEnvelope);
        lastEnvelope = impulses.Envelope();
    }
    EXPECT_GT(largest, 0.05f);
    Seconds(1.2f, 1.0f / 30);
    EXPECT_EQ(impulses.Count(), 0u);
    // The comparison is exact on purpose: the shake is laid over the camera's position and must
    // leave no drift once the impulse is gone.
    EXPECT_EQ(brain.GetTransform().Position(), rest);
}

}  // namespace
}  // namespace rotfang
