/*
 * Tests the camera that follows the player: how it frames a room, along which axis it follows, and
 * how shakes add up and fade. The set-up puts a player and a camera with its controller into the
 * scene and runs a frame before a test calls them.
 */
#include "combat/units/player_camera_controller.hpp"

#include "engine/render/camera.hpp"
#include "tests/combat/units/humanoid_fixture.hpp"

#include <cmath>

namespace rotfang {
namespace {

class PlayerCameraTest : public test::HumanoidTest {
protected:
    void SetUp() override {
        test::HumanoidTest::SetUp();
        player = &SpawnCarrier<Player>();
        // With the body switched off, physics does not interfere with the positions the tests set
        // on the transform.
        player->GetRigidbody()->SetEnabled(false);
        SceneObject& object = TestScene().CreateObject("Camera");
        camera = &object.AddComponent<Camera>();
        controller = &AddAuthored<PlayerCameraController>(object, "{}");
        Frames(1);
    }

    Player* player = nullptr;
    Camera* camera = nullptr;
    PlayerCameraController* controller = nullptr;
};

TEST_F(PlayerCameraTest, TheRoomWidthFitsAndOnlyForwardAndBackMoveTheCamera) {
    // The 20 in the bounds is half the width, so the room is 40 wide, plus a tenth. Divided by the
    // aspect of 0.5625 that gives a view about 78.2 high; half of it over the height of 92 makes
    // an angle of about 46 degrees.
    controller->OnNewRoomGenerated({10, 0, 0}, Bounds{{0, 0, 0}, {20, 1, 15}});
    // Portrait at 540 x 960, offset height 92.
    const float expected = 2 * std::atan(40 * 1.1f / (540.0f / 960.0f) * 0.5f / 92) * Rad2Deg;
    EXPECT_NEAR(camera->FieldOfView(), expected, 1e-3f);
    EXPECT_FLOAT_EQ(controller->GetTransform().Position().x, 10);

    player->GetTransform().SetPosition({6, 0, 0});
    Seconds(2);
    EXPECT_NEAR(controller->GetTransform().Position().x, 10, 1e-3f);
    // The camera keeps 46 behind the player: z = 0 gives -46 and z = 3 gives -43, while x stays at
    // the room's 10.
    EXPECT_NEAR(controller->GetTransform().Position().z, -46, 1e-3f);
    player->GetTransform().SetPosition({6, 0, 3});
    Seconds(3);
    EXPECT_NEAR(controller->GetTransform().Position().z, -43, 0.05f);
}

TEST_F(PlayerCameraTest, ANewShakeTakesLessFromACameraThatAlreadyShakes) {
    controller->AddShakeForce(0.5f);
    EXPECT_FLOAT_EQ(controller->ShakeForce(), 0.5f);
    EXPECT_FLOAT_EQ(controller->CurrentFrequency(), 0.35f);
    // The values fit a force that fills part of what is left up to 1: 0.5 + 0.5 * (1 - 0.5) =
    // 0.75. The frequency gains its full 0.35 again.
    controller->AddShakeForce(0.5f);
    EXPECT_FLOAT_EQ(controller->ShakeForce(), 0.75f);
    EXPECT_FLOAT_EQ(controller->CurrentFrequency(), 0.7f);
}

TEST_F(PlayerCameraTest, StoppedTimeHoldsTheCameraShakeAndAll) {
    controller->SnapToPlayer();
    controller->AddShakeForce(1);
    GameTime().SetTimeScale(0);
    const Vec3 before = controller->GetTransform().Position();
    player->GetTransform().SetPosition({0, 0, 5});
    Seconds(0.5f);
    // Compared exactly, since with time stopped not even a small drift or shake may get through.
    EXPECT_EQ(controller->GetTransform().Position(), before);
    EXPECT_FLOAT_EQ(controller->ShakeForce(), 1);

    GameTime().SetTimeScale(1);
    Seconds(1);
    EXPECT_FLOAT_EQ(controller->ShakeForce(), 0);
}

}  // namespace
}  // namespace rotfang
