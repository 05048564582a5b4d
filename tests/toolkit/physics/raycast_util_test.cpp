#include "toolkit/physics/raycast_util.hpp"

#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/ui/graphic.hpp"
#include "tests/toolkit/interface/interface_fixture.hpp"

#include <gtest/gtest.h>

namespace rotfang::test {
namespace {

/// The interface fixture's camera looks along +Z at a crate 10 units ahead, a unit to the left, and a
/// barrel on a layer of its own straight ahead.
class RaycastUtilTest : public InterfaceTest {
protected:
    void SetUp() override {
        InterfaceTest::SetUp();
        crate = &Box("Crate", {-1, 0, 10}, 0);
        barrel = &Box("Barrel", {0, 0, 10}, 9);
        Frames(1);
    }

    SceneObject& Box(const std::string& name, Vec3 position, int layer) {
        SceneObject& object = TestScene().CreateObject(name);
        object.GetTransform().SetPosition(position);
        object.SetLayer(layer);
        object.AddComponent<BoxCollider>().SetSize(Vec3(0.8f, 0.8f, 2));
        return object;
    }

    /// Moves the pointer to the pixel of a world point and lets a frame pass.
    void PointAt(Vec3 world) {
        input->PushPointer(PointerPhase::Move, PixelOf(world));
        Frames(1);
    }

    SceneObject* crate = nullptr;
    SceneObject* barrel = nullptr;
};

TEST_F(RaycastUtilTest, APickFindsTheObjectAndPointUnderThePointer) {
    PointAt({-1, 0, 0});
    EXPECT_EQ(RaycastUtil::GetMouseRaycastHitObject(), crate);
    SceneObject* hit = nullptr;
    const Vec3 world = RaycastUtil::GetMouseRaycastPoint(-1, hit, true);
    EXPECT_EQ(hit, crate);
    EXPECT_NEAR(world.z, 9, 1e-3f);
    const Vec3 local = RaycastUtil::GetMouseRaycastPoint(-1, hit, false);
    EXPECT_NEAR(local.z, -1, 1e-3f);
    EXPECT_NEAR(local.x, 0, 1e-3f);

    PointAt({0, 0, 0});
    EXPECT_EQ(RaycastUtil::GetMouseRaycastHitObject(~(1 << 9)), nullptr);
    EXPECT_EQ(RaycastUtil::GetMouseRaycastHitObject(1 << 9), barrel);
    PointAt({2, 3, 0});
    EXPECT_EQ(RaycastUtil::GetMouseRaycastPoint(-1, hit, true), Vec3(0));
    EXPECT_EQ(hit, nullptr);
}

TEST_F(RaycastUtilTest, AHitIsKeptForTheRestOfItsFrameButAMissIsNot) {
    PointAt({2, 3, 0});
    EXPECT_EQ(RaycastUtil::GetMouseRaycastPoint(), Vec3(0));
    input->PushPointer(PointerPhase::Move, PixelOf({-1, 0, 0}));
    Frames(1);
    const Vec3 first = RaycastUtil::GetMouseRaycastPoint();
    EXPECT_NEAR(first.x, -1, 1e-3f);
    // Within the frame, another mask that would miss still gets the kept point.
    EXPECT_EQ(RaycastUtil::GetMouseRaycastPoint(1 << 9), first);
    Frames(1);
    EXPECT_EQ(RaycastUtil::GetMouseRaycastPoint(1 << 9), Vec3(0));
}

TEST_F(RaycastUtilTest, AnInterfaceElementUnderThePointerBlocksThePick) {
    SceneObject& panel = Element("Panel");
    panel.AddComponent<Image>();
    panel.GetComponent<RectTransform>()->SetSizeDelta({540, 960});
    PointAt({-1, 0, 0});

    EXPECT_TRUE(RaycastUtil::IsPointerOverUiElement());
    EXPECT_EQ(RaycastUtil::GetMouseRaycastHitObject(), nullptr);
    EXPECT_EQ(RaycastUtil::GetMouseRaycastHitObject(-1, false), crate);

    panel.SetActive(false);
    Frames(1);
    EXPECT_FALSE(RaycastUtil::IsPointerOverUiElement());
    ui->SetFocused(camera);
    EXPECT_TRUE(RaycastUtil::IsPointerOverUiElement());
}

}  // namespace
}  // namespace rotfang::test
