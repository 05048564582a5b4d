/*
 * Probes the reach of sphere, box, cone and capsule casts by placing tiny sphere colliders just
 * inside and just outside the expected edges and comparing the names that come back. Shapes are
 * read from short YAML texts, or cast directly through the utility functions. Markers stay in the
 * scene until the test ends, so later casts in a test also meet the earlier ones. The last tests
 * cover the searches for free positions and the plain geometry helpers.
 */
#include "toolkit/physics/physics_casting.hpp"
#include "engine/content/yaml_reader.hpp"
#include "engine/physics/physics.hpp"
#include "engine/scene/scene_object.hpp"
#include "tests/support/engine_fixture.hpp"
#include "toolkit/physics/collision_util.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace rotfang {
namespace {

/// Small marker spheres on the ground plane, to find out what a shape covers.
class PhysicsCastingTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        App().AddSystem<Physics>();
    }

    // Syncing after the collider is set up lets a cast find the marker at its new position at
    // once, as these tests let no frame pass.
    SceneObject& Marker(const std::string& name, Vec3 position, float radius = 0.05f) {
        SceneObject& object = TestScene().CreateObject(name);
        object.GetTransform().SetPosition(position);
        object.AddComponent<SphereCollider>().SetRadius(radius);
        Physics::SyncTransforms();
        return object;
    }

    PhysicsCastData Shape(const std::string& yaml) {
        PhysicsCastData data;
        ReadContext context(types);
        DescriptionOf<PhysicsCastData>().Read(&data, ParseYaml(yaml, "shape.yaml"), context);
        return data;
    }

    // A missing result and an empty list both come out as no names, so a test that must tell them
    // apart has to look at the optional itself. Sorting keeps the comparison independent of the
    // order in which colliders are found.
    static std::vector<std::string> Names(const std::optional<std::vector<Collider*>>& colliders) {
        std::vector<std::string> names;
        for (const Collider* collider : colliders.value_or(std::vector<Collider*>{})) {
            names.push_back(collider->GetSceneObject().Name());
        }
        std::ranges::sort(names);
        return names;
    }
};

TEST_F(PhysicsCastingTest, ASphereIsDroppedToTheGroundAndGrowsByTheCastDistance) {
    Marker("in", {0, 0, 3.9f});
    Marker("out", {0, 0, 4.2f});
    Marker("behind", {0, 0, -1.9f});
    const PhysicsCastData sphere = Shape("{type: Sphere, sphereRadius: 2, castDistanceFromOrigin: 1}");
    // The hits fit a sphere of radius 2 + 1 = 3 centred 1 ahead on the ground, covering z from -2
    // to 4. Left at the height of 5 it would reach none of the markers.
    EXPECT_EQ(Names(sphere.Cast({0, 5, 0}, Identity, -1)), (std::vector<std::string>{"behind", "in"}));
}

TEST_F(PhysicsCastingTest, ABoxStandsOneAndAHalfCastDistancesAhead) {
    for (const float z : {0.2f, 2.8f, 3.2f, 6.8f, 7.2f}) {
        Marker(fmt::format("{}", z), {0, 0, z});
    }
    Marker("side", {1.2f, 0, 2});
    // The hits fit a box from z 0 to 4. Its width of 2 reaches x = 1 on either side, so "side" at
    // 1.2 stays out.
    EXPECT_EQ(Names(Shape("{type: Box, boxSize: [2, 4]}").Cast({}, Identity, -1)),
              (std::vector<std::string>{"0.2", "2.8", "3.2"}));
    // The near face moves to 1.5 * 2 = 3 and the far face to 3 + 4 = 7, which the markers straddle
    // by 0.2 each.
    EXPECT_EQ(Names(Shape("{type: Box, boxSize: [2, 4], castDistanceFromOrigin: 2}").Cast({}, Identity, -1)),
              (std::vector<std::string>{"3.2", "6.8"}));
}

TEST_F(PhysicsCastingTest, AConeKeepsWhatLiesWithinItsLinearAngle) {
    Marker("ahead-right", {3, 0, 0.1f});
    Marker("behind-right", {3, 0, -0.1f});
    // The angle is measured from straight ahead to one side: the two markers lie about 88 and 92
    // degrees off, so 90 parts them.
    EXPECT_EQ(Names(PhysicsCastingUtil::ConeCast({}, Identity, 5, 90, -1)), std::vector<std::string>{"ahead-right"});

    Marker("near", {1, 0, 1.5f});
    Marker("wide", {1, 0, 0.5f});
    // "near" lies about 34 degrees off the forward axis and "wide" about 63.
    EXPECT_EQ(Names(PhysicsCastingUtil::ConeCast({}, Identity, 5, 45, -1)), std::vector<std::string>{"near"});
}

TEST_F(PhysicsCastingTest, AConeWithNothingInReachGivesNoneAndNothingInItsAngleAnEmptyList) {
    EXPECT_FALSE(PhysicsCastingUtil::ConeCast({}, Identity, 5, 10, -1));
    Marker("behind", {0, 0, -2});
    const std::optional<std::vector<Collider*>> cone = PhysicsCastingUtil::ConeCast({}, Identity, 5, 10, -1);
    // Must hold before the list is read. "behind" is within reach, so there is a result, but the
    // angle filter leaves nothing in it.
    ASSERT_TRUE(cone);
    EXPECT_TRUE(cone->empty());
}

TEST_F(PhysicsCastingTest, ACapsuleHasNoRangeButCastsAndTheMultiplierIsClamped) {
    PhysicsCastData capsule = Shape("{type: Capsule, capsuleHeight: 2, capsuleRadius: 0.5}");
    EXPECT_THROW(capsule.ActualRange(), std::out_of_range);
    Marker("inside", {0, 0, 0});
    EXPECT_EQ(Names(capsule.Cast({}, Identity, -1)), std::vector<std::string>{"inside"});

    capsule.SetScaleMultiplier(12);
    // The multiplier is kept between 0.1 and 5, so 12 and 0 end up at the two limits.
    EXPECT_EQ(capsule.ScaleMultiplier(), 5);
    capsule.SetScaleMultiplier(0);
    EXPECT_EQ(capsule.ScaleMultiplier(), 0.1f);

    PhysicsCastData sphere = Shape("{type: Sphere, sphereRadius: 2}");
    sphere.SetScaleMultiplier(2);
    EXPECT_EQ(sphere.ActualRange(), 4);
}

TEST_F(PhysicsCastingTest, TheRingSearchReturnsAFreeOriginOrTheFirstFreeSpotInRingOrder) {
    EXPECT_EQ(PhysicsCastingUtil::FindNearestCollisionFreeCapsuleCast({}, 2, 0.4f, 3, -1), Vec3(0));

    // Everything but the forward-left diagonal of ring 2 is taken.
    Marker("centre", {0, 0, 0}, 0.5f);
    for (const Vec3& direction : PhysicsCastingUtil::DirectionMap) {
        Marker("ring1", direction, 0.5f);
        // Leaves (-2, 0, 2) free. Its nearest markers are about 1.41 away, more than the 0.5 + 0.4
        // at which marker and capsule would touch.
        if (direction != Vec3{-1, 0, 1}) {
            Marker("ring2", direction * 2.0f, 0.5f);
        }
    }
    EXPECT_EQ(PhysicsCastingUtil::FindNearestCollisionFreeCapsuleCast({}, 2, 0.4f, 3, -1), Vec3(-2, 0, 2));
    // One ring is not enough here, and the result equals that of a free origin, so the return
    // value alone does not tell a caller that the search failed.
    EXPECT_EQ(PhysicsCastingUtil::FindNearestCollisionFreeCapsuleCast({}, 2, 0.4f, 1, -1), Vec3(0));
}

TEST_F(PhysicsCastingTest, RandomSpotsLieOnTheGroundAndAFailedSearchWarnsAndGivesNone) {
    const std::optional<Vec3> spot = CollisionUtil::FindCollisionFreeRandomPosition({4, 3, 4}, 2, 0.5f, -1, 10);
    ASSERT_TRUE(spot);
    EXPECT_EQ(spot->y, 0);
    // The extra 0.0001 allows for rounding when a spot falls on the rim.
    EXPECT_LE(glm::distance(Vec2(spot->x, spot->z), Vec2(4, 4)), 2.0001f);

    EXPECT_FALSE(CollisionUtil::FindCollisionFreeRandomPosition({4, 3, 4}, 2, 0.5f, -1, 0));
    Marker("wall", {0, 0, 0}, 10);
    EXPECT_FALSE(CollisionUtil::FindCollisionFreePositionNearSpecifiedPosition(
        {}, 0.5f, -1, 3, 1, CollisionUtil::CollisionCheckDirection::Up));
    const Vec3 danger[] = {{0, 0, 3}};
    // A distance equal to the range still counts as in range.
    EXPECT_TRUE(CollisionUtil::IsInRangeOfPositions({0, 0, 0}, danger, 3));
    EXPECT_FALSE(CollisionUtil::IsInRangeOfPositions({0, 0, 0}, {}, 3));
}

TEST_F(PhysicsCastingTest, ParabolasLinesAndDiscs) {
    // Halfway, the straight line is at height 1 and the arc adds its full 4.
    EXPECT_EQ(MathParabola::Parabola(Vec3{0, 0, 0}, Vec3{10, 2, 0}, 4, 0.5f), Vec3(5, 5, 0));
    // Past the end the straight part stops at (10, 2), but the arc term goes on: 4 * 4 * (1.5 -
    // 1.5 * 1.5) is -12, which gives -10.
    EXPECT_EQ(MathParabola::Parabola(Vec3{0, 0, 0}, Vec3{10, 2, 0}, 4, 1.5f), Vec3(10, -10, 0));
    EXPECT_EQ(GeometryUtils::GetLineIntersectionPoint({0, 0}, {1, 1}, {0, 1}, {1, 0}), Vec2(0.5f, 0.5f));
    EXPECT_FALSE(GeometryUtils::GetLineIntersectionPoint({0, 0}, {1, 1}, {0, 1}, {1, 2}));
    // Height is ignored: 3 across and 4 along give 5.
    EXPECT_EQ(RotfangVector3Utils::Distance({0, 5, 0}, {3, -2, 4}), 5);

    std::vector<Vec2i> cells;
    GeometryUtils::IterateOnCircle({0, 0}, 1, [&cells](int x, int y) { cells.emplace_back(x, y); });
    // The disc is filled, centre included, and visited row by row from the lowest y.
    EXPECT_EQ(cells, (std::vector<Vec2i>{{0, -1}, {-1, 0}, {0, 0}, {1, 0}, {0, 1}}));
}

}  // namespace
}  // namespace rotfang
