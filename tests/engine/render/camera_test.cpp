#include "engine/render/camera.hpp"

#include "engine/scene/scene.hpp"
#include "engine/scene/transform.hpp"
#include "tests/support/engine_fixture.hpp"

namespace rotfang {
namespace {

class CameraLeanTest : public test::EngineTest {
protected:
    /// Where a world point lands on the picture, from -1 to 1 on each axis.
    Vec2 OnPicture(Vec3 world) const {
        const Vec4 clip = camera->ViewProjection(540.0f / 960.0f) * Vec4(world, 1);
        return Vec2(clip) / clip.w;
    }

    void SetUp() override {
        EngineTest::SetUp();
        SceneObject& object = TestScene().CreateObject("Camera");
        object.GetTransform().SetPosition({0, 73, -61});
        object.GetTransform().SetRotation(glm::quat(glm::radians(Vec3{50, 0, 0})));
        camera = &object.AddComponent<Camera>();
        camera->SetFieldOfView(24);
    }

    Camera* camera = nullptr;
};

// The lean shows more of what stands in a room, and moves nothing on the floor.
TEST_F(CameraLeanTest, ALeanStretchesWhatStandsUpTheScreenAndLeavesTheGroundWhereItWas) {
    const Vec3 feet{3, 0, 4};
    const Vec3 head{3, 3, 4};
    const Vec2 feetUpright = OnPicture(feet);
    const float heightUpright = OnPicture(head).y - feetUpright.y;

    camera->SetLean(24);
    const Vec2 feetLeaning = OnPicture(feet);
    EXPECT_NEAR(feetLeaning.x, feetUpright.x, 1e-5f);
    EXPECT_NEAR(feetLeaning.y, feetUpright.y, 1e-5f);
    const Vec2 headLeaning = OnPicture(head);
    EXPECT_GT(headLeaning.y - feetLeaning.y, heightUpright * 1.3f);
}

}  // namespace
}  // namespace rotfang
