/*
 * Checks the debug walkers, which move either by a character controller or by a kinematic body,
 * and the controller that scatters copies of them. The fixture writes three small prefabs as text;
 * the tests instantiate them, run the game and read the transforms.
 */
#include "services/debug/cc_vs_rb.hpp"

#include "engine/physics/character_controller.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/scene.hpp"
#include "services/services_types.hpp"
#include "tests/support/content_fixture.hpp"

#include <gtest/gtest.h>

namespace rotfang {
namespace {

/// The two kinds of test walker, one moved by its character controller and one by its body.
class CCVsRBTest : public test::ContentTest {
protected:
    void RegisterTypes(TypeRegistry& types) override { RegisterServiceTypes(types); }

    void SetUp() override {
        ContentTest::SetUp();
        App().AddSystem<Physics>();
        Write("Walkers/ByController", R"(
components:
  CharacterController: {}
  CCVsRB: {isCc: true}
)");
        Write("Walkers/ByBody", R"(
components:
  CapsuleCollider: {}
  Rigidbody: {isKinematic: true}
  CCVsRB: {}
)");
        Write("Walkers/Crowd", R"(
components:
  CCVsRBController: {template: Walkers/ByBody, amount: 30}
)");
    }
};

TEST_F(CCVsRBTest, EachWalkerGoesForwardAUnitASecondByItsOwnMeans) {
    for (const char* path : {"Walkers/ByController", "Walkers/ByBody"}) {
        SCOPED_TRACE(path);
        // From z = -2, two seconds at one unit a second end at z = 0; x and y must stay as they
        // were.
        SceneObject& walker = Content().Instantiate(path, {.position = Vec3{3, 1, -2}});
        Seconds(2);
        const Vec3 at = walker.GetTransform().Position();
        EXPECT_NEAR(at.z, 0, 0.05f);
        EXPECT_NEAR(at.x, 3, 1e-3f);
        EXPECT_NEAR(at.y, 1, 1e-3f);
        // The first walker goes before the second starts from the same point, so the two never
        // meet.
        Destroy(walker);
        Frames(1);
    }
}

TEST_F(CCVsRBTest, TheControllerScattersItsCopiesOverTheWideSphere) {
    Content().Instantiate("Walkers/Crowd");
    const std::vector<CCVsRB*> walkers = TestScene().FindAll<CCVsRB>();
    ASSERT_EQ(walkers.size(), 30u);
    float farthest = 0;
    for (const CCVsRB* walker : walkers) {
        const Transform& transform = walker->GetTransform();
        farthest = std::max(farthest, glm::length(transform.Position()));
        EXPECT_LE(glm::length(transform.Position()), CCVsRBController::ScatterRadius);
        // The dot product of two unit quaternions is 1 when they are the same rotation.
        EXPECT_NEAR(glm::dot(transform.Rotation(), Identity), 1, 1e-5f) << "with no turn";
    }
    // A quarter of the radius encloses 1/64 of the volume, so 30 evenly scattered copies would
    // hardly all fall inside it.
    EXPECT_GT(farthest, CCVsRBController::ScatterRadius / 4) << "spread over the sphere, not bunched";
}

}  // namespace
}  // namespace rotfang
