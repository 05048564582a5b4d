#include "engine/physics/character_controller.hpp"

#include "engine/physics/physics.hpp"
#include "engine/scene/scene.hpp"
#include "tests/support/engine_fixture.hpp"

#include <gtest/gtest.h>

namespace rotfang {
namespace {

/// A capsule one unit wide and two tall, standing on nothing, moved by hand among static boxes.
class CharacterControllerTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        App().AddSystem<Physics>();
        SceneObject& object = TestScene().CreateObject("Walker");
        object.GetTransform().SetPosition({0, 1, 0});
        controller = &object.AddComponent<CharacterController>();
    }

    BoxCollider& Box(Vec3 position, Vec3 size, Vec3 turn = Vec3{0}) {
        SceneObject& object = TestScene().CreateObject("Box");
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetEulerAngles(turn);
        BoxCollider& box = object.AddComponent<BoxCollider>();
        box.SetSize(size);
        Physics::SyncTransforms();
        return box;
    }
    Vec3 Position() const { return controller->GetTransform().Position(); }

    CharacterController* controller = nullptr;
};

TEST_F(CharacterControllerTest, AnOpenMoveGoesAllTheWay) {
    const Vec3 moved = controller->Move({0, 0, 3});
    EXPECT_NEAR(moved.z, 3, 1e-4f);
    EXPECT_NEAR(Position().z, 3, 1e-4f);
    EXPECT_NEAR(Position().y, 1, 1e-4f) << "no gravity pulls it";
}

TEST_F(CharacterControllerTest, AWallStopsItAtItsSkinAndATriggerDoesNot) {
    Box({0, 1, 2.5f}, {4, 4, 1}).SetTrigger(true);
    controller->Move({0, 0, 1});
    EXPECT_NEAR(Position().z, 1, 1e-4f) << "a trigger is passed";

    Box({0, 1, 4}, {4, 4, 1});
    controller->Move({0, 0, 5});
    // The wall's near face is at 3.5 and the capsule's radius 0.5.
    EXPECT_NEAR(Position().z, 3 - controller->SkinWidth(), 0.01f);
    const Vec3 stuck = controller->Move({0, 0, 1});
    EXPECT_NEAR(glm::length(stuck), 0, 0.01f) << "pressing on goes nowhere";
}

TEST_F(CharacterControllerTest, AMoveIntoASlantedWallSlidesAlongIt) {
    const Vec3 wall{0, 1, 3};
    Box(wall, {8, 4, 1}, {0, 45, 0});
    controller->Move({0, 0, 6});
    // Half the wall's thickness and the capsule's radius keep its middle a unit off the wall's middle.
    const Vec3 away = Normalized(Vec3{-1, 0, -1});
    EXPECT_GT(glm::dot(Position() - wall, away), 0.95f) << "it does not pass into the wall";
    EXPECT_LT(Position().x, -1) << "the rest of the move slides along the wall";
    EXPECT_GT(Position().z, 2) << "and on, forward";
}

TEST_F(CharacterControllerTest, ACapsuleLaidAlongXSweepsItsWholeLength) {
    // A post beside the upright capsule's path, in the way of its ends once it lies along X.
    Box({1.75f, 1, 2}, {0.5f, 4, 0.5f});
    controller->Move({0, 0, 4});
    EXPECT_NEAR(Position().z, 4, 1e-4f) << "upright, it passes the post";

    controller->GetTransform().SetPosition({0, 1, 0});
    controller->SetHeight(4);
    controller->SetDirection(0);
    Physics::SyncTransforms();
    controller->Move({0, 0, 4});
    EXPECT_LT(Position().z, 1.3f) << "lying along X, its end meets the post";
}

}  // namespace
}  // namespace rotfang
