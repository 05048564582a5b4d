/*
 * Checks how the controller sizes a camera once it is authored as active: a perspective camera
 * gets a fixed aspect, while an orthographic one is resized and moved to match the screen. Each
 * test builds its cameras through MakeCamera and then runs frames, since the controller does its
 * work there. The fixture sets a 540 by 960 screen, from which the orthographic numbers follow.
 */
#include "engine/render/camera.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/ui_system.hpp"
#include "menus/camera_aspect_ratio_controller.hpp"
#include "tests/support/engine_fixture.hpp"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

namespace rotfang {
namespace {

class CameraAspectRatioTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        App().AddSystem<UiSystem>().SetScreenPixels(Vec2(540, 960));
    }
    Camera& MakeCamera(Projection projection, const std::string& fields) {
        SceneObject& object = TestScene().CreateObject("Eye");
        // An off-centre start makes a move visible: x and y must change, while z must stay at -10.
        object.GetTransform().SetPosition(Vec3(3, 4, -10));
        Camera& camera = object.AddComponent<Camera>();
        camera.SetProjection(projection);
        AddAuthored<CameraAspectRatioController>(object, fields);
        return camera;
    }
};

TEST_F(CameraAspectRatioTest, APerspectiveCameraKeepsTheTargetAspectOnAnyScreen) {
    Camera& square = MakeCamera(Projection::Perspective, "{active: true}");
    Camera& wide = MakeCamera(Projection::Perspective, "{active: true, targetSize: [800, 400]}");
    Camera& idle = MakeCamera(Projection::Perspective, "{}");
    Frames(2);
    EXPECT_EQ(square.FixedAspect(), 1.0f) << "the default target size is square";
    // The target size 800 by 400 gives 800 / 400 = 2, whatever the screen's shape.
    EXPECT_EQ(wide.FixedAspect(), 2.0f);
    EXPECT_FALSE(idle.FixedAspect()) << "sized only when asked";
    EXPECT_FALSE(square.GetComponent<CameraAspectRatioController>()->IsActive()) << "and once";

    // The picture's own shape no longer counts.
    const Mat4 expected =
        glm::perspectiveLH_NO(glm::radians(square.FieldOfView()), 1.0f, square.NearClip(), square.FarClip());
    // The aspect passed in is 0.5625, but the matrix must be the one for the fixed aspect of 1.
    EXPECT_EQ(square.ProjectionMatrix(540.0f / 960.0f), expected);
}

TEST_F(CameraAspectRatioTest, AnOrthographicCameraBecomesOneUnitAPixelFromTheLowerLeftCorner) {
    Camera& camera = MakeCamera(Projection::Orthographic, "{active: true}");
    Frames(1);
    // The size is half the screen height, 960 / 2 = 480, and the centre is (540 / 2, 960 / 2),
    // which puts the lower left corner of the view at the origin.
    EXPECT_FLOAT_EQ(camera.OrthographicSize(), 480);
    EXPECT_EQ(camera.GetTransform().Position(), Vec3(270, 480, -10)) << "its depth kept";
    EXPECT_FALSE(camera.FixedAspect());
}

}  // namespace
}  // namespace rotfang
