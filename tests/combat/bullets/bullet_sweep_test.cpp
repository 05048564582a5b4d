/*
 * Compares the closed-form sphere sweep used for bullets with the physics world's own sweep, and
 * checks its rules for overlaps, full result buffers and layers. A sweep works in two phases:
 * Gather collects the colliders inside a box, then SphereCast tests against what was gathered.
 * Colliders therefore have to be placed before Gather, and the box has to cover the whole path of
 * the casts that follow.
 */
#include "combat/bullets/bullet_sweep.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/scene_object.hpp"
#include "tests/combat/support/combat_fixture.hpp"

#include <array>

namespace rotfang {
namespace {

class BulletSweepTest : public test::CombatTest {
protected:
    SceneObject& Place(Vec3 position, Vec3 angles = Vec3(0), Vec3 scale = Vec3(1)) {
        SceneObject& object = TestScene().CreateObject("Shape");
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetEulerAngles(angles);
        object.GetTransform().SetLocalScale(scale);
        return object;
    }

    /// The nearest hit of the closed form and of the physics world's own sweep, from the same origin.
    int ExpectSameAsWorld(Vec3 origin, Vec3 direction, float radius, float distance) {
        // Shapes were placed through their transforms, and the physics world has to take these
        // over before either sweep looks at them.
        Physics::SyncTransforms();
        BulletSweep sweep;
        // The box reaches 20 beyond the sweep on all sides: for a distance of 12 it spans 32 each
        // way, so a large shape near the end is not left out.
        sweep.Gather(origin - Vec3(distance + 20), origin + Vec3(distance + 20));
        // Room for one hit, so both sweeps have to settle on the nearest.
        std::array<RaycastHit, 1> ours{};
        std::array<RaycastHit, 1> world{};
        const int found = sweep.SphereCast(origin, radius, direction, distance, Physics::AllLayers, ours);
        const int expected =
            BulletSweep::SphereCastWorld(origin, radius, direction, distance, Physics::AllLayers, world);
        EXPECT_EQ(found, expected) << "from " << origin.x << " " << origin.z;
        if (found > 0) {
            EXPECT_NEAR(ours[0].distance, world[0].distance, 0.02f);
            EXPECT_EQ(ours[0].collider, world[0].collider);
            // The dot product equals the length of the world's level normal only if ours points
            // the same way and is itself level and of unit length. Where the world's normal is
            // vertical both sides are 0 and nothing is compared.
            EXPECT_NEAR(glm::dot(Flat(ours[0].normal), Flat(world[0].normal)), glm::length(Flat(world[0].normal)),
                        0.05f);
        }
        return found;
    }
};

TEST_F(BulletSweepTest, BoxesSpheresAndCapsulesAreHitWhereTheWorldSweepHitsThem) {
    Place({5, 1, 0}, {0, 30, 0}).AddComponent<BoxCollider>().SetSize({1, 2, 3});
    // The uneven scale makes both sweeps derive the sphere's radius from the same transform.
    Place({0, 1, 6}, {0, 0, 0}, {2, 1, 2}).AddComponent<SphereCollider>().SetRadius(0.5f);
    CapsuleCollider& lying = Place({-5, 1, 0}, {0, 45, 0}).AddComponent<CapsuleCollider>();
    lying.SetDirection(2);
    lying.SetRadius(0.4f);
    lying.SetHeight(3);
    Place({0, 0, -5}).AddComponent<CapsuleCollider>().SetCenter({0, 1, 0});

    struct Case {
        Vec3 direction;
        float sideOffset;
    };
    int hits = 0;
    for (const Case& c : {Case{{1, 0, 0}, 0}, Case{{1, 0, 0}, 1.2f}, Case{{1, 0, 0}, 1.9f}, Case{{0, 0, 1}, 0.7f},
                          Case{{-1, 0, 0}, 0.3f}, Case{{-1, 0, 0}, 1.5f}, Case{{0, 0, -1}, 0.55f},
                          Case{{0, 0, -1}, 0.95f}, Case{{0.6f, 0, 0.8f}, 0}}) {
        // The level direction at right angles to the flight. For {1, 0, 0} it is {0, 0, 1}, so an
        // offset of 1.2 starts the sweep at {0, 1, 1.2}.
        const Vec3 side{-c.direction.z, 0, c.direction.x};
        hits += ExpectSameAsWorld(Vec3{0, 1, 0} + side * c.sideOffset, c.direction, 0.2f, 12);
    }
    EXPECT_GE(hits, 5);  // the glancing cases miss, in both
}

TEST_F(BulletSweepTest, ASphereStartingInsideIsHitAtDistanceZero) {
    // The box spans x from -0.2 to 0.8, so the start at 0 lies inside it.
    Place({0.3f, 1, 0}).AddComponent<BoxCollider>().SetSize({1, 1, 1});
    BulletSweep sweep;
    sweep.Gather(Vec3(-5), Vec3(5));
    std::array<RaycastHit, 5> hits{};
    ASSERT_EQ(sweep.SphereCast({0, 1, 0}, 0.2f, {1, 0, 0}, 2, Physics::AllLayers, hits), 1);
    EXPECT_EQ(hits[0].distance, 0);
}

TEST_F(BulletSweepTest, OfMoreHitsThanItHoldsItKeepsTheNearest) {
    for (int i = 7; i >= 0; --i) {  // placed farthest first
        Place({2.0f + 1.5f * static_cast<float>(i), 1, 0}).AddComponent<SphereCollider>().SetRadius(0.3f);
    }
    BulletSweep sweep;
    sweep.Gather({-7, -14, -15}, {23, 16, 15});
    // Eight spheres compete for five places. Since the far ones were created first, a sweep that
    // just stopped when full could keep the wrong five.
    std::array<RaycastHit, 5> hits{};
    ASSERT_EQ(sweep.SphereCast({0, 1, 0}, 0.2f, {1, 0, 0}, 20, Physics::AllLayers, hits), 5);
    for (int i = 0; i < 5; ++i) {
        // Contact comes when the centres are 0.3 + 0.2 = 0.5 apart: 1.5 for the first sphere, 7.5
        // for the fifth.
        EXPECT_NEAR(hits[i].distance, 2.0f + 1.5f * static_cast<float>(i) - 0.5f, 1e-3f);
    }
}

TEST_F(BulletSweepTest, OnlyTheMasksLayersAreHit) {
    SceneObject& wall = Place({3, 1, 0});
    wall.SetLayer(12);
    wall.AddComponent<BoxCollider>();
    BulletSweep sweep;
    sweep.Gather(Vec3(-10), Vec3(10));
    std::array<RaycastHit, 5> hits{};
    // The mask holds one bit per layer and is applied by the cast, so one Gather serves both
    // masks. Bit 9 misses the wall on layer 12.
    EXPECT_EQ(sweep.SphereCast({0, 1, 0}, 0.2f, {1, 0, 0}, 5, 1 << 9, hits), 0);
    EXPECT_EQ(sweep.SphereCast({0, 1, 0}, 0.2f, {1, 0, 0}, 5, 1 << 12, hits), 1);
}

}  // namespace
}  // namespace rotfang
