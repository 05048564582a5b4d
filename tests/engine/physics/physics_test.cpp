/*
 * Runs small scenes through the physics system and compares bodies, contact reports and queries
 * with figures worked out by hand. The fixture adds Physics to the test's application and builds
 * boxes without a body, balls with one, and bodies that float. Time then passes through Seconds,
 * which runs the engine, or through Simulate, which takes a single physics step. ContactLog
 * gathers what an object is told during those steps, so that a test can compare the reports and
 * their order afterwards. A collider moved through its transform needs a sync or a step before
 * queries are made.
 */
#include "engine/physics/physics.hpp"

#include "engine/scene/lifecycle.hpp"
#include "engine/scene/scene.hpp"
#include "tests/support/engine_fixture.hpp"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <array>
#include <cmath>
#include <span>
#include <stdexcept>
#include <vector>

namespace rotfang {
namespace {

// The drag test writes out 1.04 and 0.2 by hand, which holds for a step of 0.02 seconds.
constexpr float Step = Time::FixedDeltaTime;

/// Writes every contact and trigger report it gets, under its object's name.
class ContactLog : public Component {
public:
    void OnCollisionEnter(const Collision& collision) override {
        entries.push_back("enter " + collision.collider->GetSceneObject().Name());
        // Copied so that a test can read the contact after the step; a later enter overwrites it.
        lastEnter = collision;
    }
    // Stays repeat for as long as the touch lasts, so they are counted apart and the entries can
    // be compared exactly.
    void OnCollisionStay(const Collision&) override { stays++; }
    void OnCollisionExit(const Collision& collision) override {
        entries.push_back("exit " + collision.collider->GetSceneObject().Name());
    }
    void OnTriggerEnter(Collider& other) override {
        entries.push_back("trigger enter " + other.GetSceneObject().Name());
    }
    void OnTriggerExit(Collider& other) override { entries.push_back("trigger exit " + other.GetSceneObject().Name()); }

    std::vector<std::string> entries;
    Collision lastEnter;
    int stays = 0;
};

/// Destroys its own object from inside its first contact or trigger report.
class SelfDestroyer : public Component {
public:
    void OnCollisionEnter(const Collision&) override { Finish(); }
    void OnTriggerEnter(Collider&) override { Finish(); }

    bool immediate = false;

private:
    // Nothing may follow either call: with immediate set, this component is destroyed along with
    // its object while the report is still running.
    void Finish() {
        if (immediate) {
            DestroyImmediate(GetSceneObject());
        } else {
            Destroy(GetSceneObject());
        }
    }
};

class PhysicsTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        App().AddSystem<Physics>();
    }

    // Place and layer are set before the callers add a collider or a body, so these start out
    // where the test wants them.
    SceneObject& Object(const std::string& name, Vec3 position, int layer = 0) {
        SceneObject& object = TestScene().CreateObject(name);
        object.GetTransform().SetPosition(position);
        object.SetLayer(layer);
        return object;
    }

    // With no Rigidbody on the object, the box stays where it is put and reports a null rigidbody
    // in contacts.
    BoxCollider& StaticBox(const std::string& name, Vec3 position, Vec3 size, int layer = 0) {
        BoxCollider& box = Object(name, position, layer).AddComponent<BoxCollider>();
        box.SetSize(size);
        return box;
    }

    // The top face lies at y = 0, so a ball of radius 0.5 rests with its centre at 0.5.
    BoxCollider& Floor() { return StaticBox("Floor", {0, -0.5f, 0}, {20, 1, 20}); }

    Rigidbody& Ball(const std::string& name, Vec3 position, float radius = 0.5f, int layer = 0) {
        SceneObject& object = Object(name, position, layer);
        object.AddComponent<SphereCollider>().SetRadius(radius);
        return object.AddComponent<Rigidbody>();
    }

    /// A body that floats: no gravity, no drag.
    Rigidbody& FreeBody(Vec3 position, float mass = 1) {
        Rigidbody& body = Ball("Free", position);
        body.SetUseGravity(false);
        // Linear drag is left at its default, which tests that expect an unchanged velocity count
        // on being zero.
        body.SetAngularDrag(0);
        body.SetMass(mass);
        return body;
    }
};

TEST_F(PhysicsTest, AFallingSphereLandsOnABoxAndReportsTheContact) {
    Floor();
    Rigidbody& ball = Ball("Ball", {0, 3, 0});
    ContactLog& contacts = ball.GetSceneObject().AddComponent<ContactLog>();

    // The ball has 2.5 to fall before it touches; two seconds also leave it time to settle and
    // gather stays.
    Seconds(2);
    EXPECT_NEAR(ball.Position().y, 0.5f, 0.03f);
    EXPECT_NEAR(glm::length(ball.Velocity()), 0, 0.05f);
    // One enter and no exit: the ball must not bounce clear of the floor after it lands.
    EXPECT_THAT(contacts.entries, ::testing::ElementsAre("enter Floor"));
    EXPECT_GT(contacts.stays, 10);

    const Collision& hit = contacts.lastEnter;
    ASSERT_FALSE(hit.contacts.empty());
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.contacts[0].normal.y, 1, 1e-3f);  // pushed up, away from the floor
    EXPECT_NEAR(hit.contacts[0].point.y, 0, 0.1f);
    EXPECT_GT(hit.impulse.y, 0);
    EXPECT_LT(hit.relativeVelocity.y, -5);  // it arrived fast, downwards
}

TEST_F(PhysicsTest, DragDividesTheVelocityEachStep) {
    Rigidbody& body = FreeBody({0, 0, 0});
    body.SetDrag(2);
    body.SetAngularDrag(3);
    body.SetVelocity({10, 0, 0});
    body.SetAngularVelocity({0, 4, 0});
    for (int i = 0; i < 5; ++i) {
        Physics::Simulate(Step);
    }
    // Each step divides by 1 + drag * Step, so 10 becomes 10 / 1.04^5, about 8.22, and the spin 4
    // / 1.06^5, about 2.99.
    EXPECT_NEAR(body.Velocity().x, 10 / std::pow(1 + 2 * Step, 5.0f), 1e-4f);
    EXPECT_NEAR(body.AngularVelocity().y, 4 / std::pow(1 + 3 * Step, 5.0f), 1e-4f);
    // The velocity is divided before the body moves: the first step covers 0.2 / 1.04, about
    // 0.192, and the five together about 0.890.
    EXPECT_NEAR(
        body.Position().x,
        0.2f * (1 + 1 / 1.04f + 1 / std::pow(1.04f, 2.0f) + 1 / std::pow(1.04f, 3.0f) + 1 / std::pow(1.04f, 4.0f)) /
            1.04f,
        1e-4f);
}

TEST_F(PhysicsTest, EachForceModeChangesTheVelocityByItsRule) {
    struct Case {
        ForceMode mode;
        float velocityAfterStep;  // of a 2 kg body pushed with 10 for one step
    };
    // Force and Impulse are divided by the mass, and Force and Acceleration are multiplied by the
    // step: with a step of 0.02 the results are 0.1, 0.2, 5 and 10.
    for (const Case& c : {Case{ForceMode::Force, 10.0f / 2 * Step}, Case{ForceMode::Acceleration, 10 * Step},
                          Case{ForceMode::Impulse, 10.0f / 2}, Case{ForceMode::VelocityChange, 10}}) {
        SCOPED_TRACE(fmt::format("mode {}", static_cast<int>(c.mode)));
        Rigidbody& body = FreeBody({0, 0, 0}, 2);
        body.AddForce({10, 0, 0}, c.mode);
        Physics::Simulate(Step);
        EXPECT_NEAR(body.Velocity().x, c.velocityAfterStep, 1e-5f);
        Physics::Simulate(Step);
        EXPECT_NEAR(body.Velocity().x, c.velocityAfterStep, 1e-5f);  // nothing carries over
        // The next case puts its body at the same spot, and two overlapping bodies would push each
        // other apart and spoil the velocity.
        DestroyImmediate(body.GetSceneObject());
    }
}

TEST_F(PhysicsTest, ConstraintsHoldFrozenAxesAgainstGravityAndForces) {
    Rigidbody& body = Ball("Frozen", {0, 2, 0});
    // Gravity is left on for this body, so a height that stays at exactly 2 shows that the frozen
    // axis holds against it.
    body.SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    body.AddForce({3, 0, 0}, ForceMode::VelocityChange);
    body.AddTorque({0, 0, 5}, ForceMode::VelocityChange);
    Seconds(1);
    EXPECT_FLOAT_EQ(body.Position().y, 2);
    // The x axis is free: a speed of 3 for one second carries the body about 3 units.
    EXPECT_NEAR(body.Position().x, 3, 0.1f);
    EXPECT_EQ(body.AngularVelocity(), Vec3(0));
}

TEST_F(PhysicsTest, AnExplosionPushesAwayWeakerWithDistanceAndNotBeyondItsRadius) {
    Rigidbody& near = FreeBody({1, 0, 0});
    Rigidbody& far = FreeBody({0, 0, -3});
    Rigidbody& outside = FreeBody({0, 0, 6});
    for (Rigidbody* body : {&near, &far, &outside}) {
        body->AddExplosionForce(10, {0, 0, 0}, 5, 0, ForceMode::Impulse);
    }
    // The push fades in a straight line from full at the centre to none at the radius: 8 at
    // distance 1, 4 at distance 3. Distance is taken to the middle of the body, not to its
    // surface, and the impulse shows in the velocity without a step.
    EXPECT_NEAR(near.Velocity().x, 10 * (1 - 1 / 5.0f), 1e-4f);
    EXPECT_NEAR(far.Velocity().z, -10 * (1 - 3 / 5.0f), 1e-4f);
    EXPECT_EQ(outside.Velocity(), Vec3(0));

    Rigidbody& lifted = FreeBody({2, 0, 0});
    lifted.AddExplosionForce(10, {0, 0, 0}, 5, 2, ForceMode::Impulse);
    EXPECT_GT(lifted.Velocity().y, 0);  // the centre sits 2 below: the push lifts
    // From (0, -2, 0) to (2, 0, 0) the push runs at 45 degrees, so its x and y parts are equal.
    EXPECT_NEAR(lifted.Velocity().x, lifted.Velocity().y, 1e-4f);
}

TEST_F(PhysicsTest, RaysAndSweepsReportTheColliderTheyStartInsideAtDistanceZero) {
    BoxCollider& box = StaticBox("Box", {0, 0, 0}, {2, 2, 2});
    RaycastHit hit;

    ASSERT_TRUE(Physics::Raycast({0, 0, 0.5f}, axis::Forward, hit, 10));
    EXPECT_EQ(hit.collider, &box);
    EXPECT_EQ(hit.distance, 0);
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0.5f}, 0.2f, axis::Forward, hit, 10));
    EXPECT_EQ(hit.collider, &box);
    EXPECT_EQ(hit.distance, 0);
    // The cast box reaches from z = 0.9 to 2.1 and the face is at 1, so it is reported although
    // the cast moves away from it.
    ASSERT_EQ(Physics::BoxCastAll({0, 0, 1.5f}, Vec3(0.6f), axis::Forward).size(), 1u);  // overlapping its face

    // From outside they stop at the face.
    ASSERT_TRUE(Physics::Raycast({0, 0, -5}, axis::Forward, hit, 10));
    EXPECT_NEAR(hit.distance, 4, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
    EXPECT_NEAR(hit.point.z, -1, 1e-3f);
    ASSERT_TRUE(Physics::SphereCast({0, 0, -5}, 0.5f, axis::Forward, hit, 10));
    // The sphere's middle stops its radius short of the face: 4 - 0.5.
    EXPECT_NEAR(hit.distance, 3.5f, 1e-2f);
    ASSERT_TRUE(Physics::CapsuleCast({0, -1, -5}, {0, 1, -5}, 0.5f, axis::Forward, hit, 10));
    EXPECT_NEAR(hit.distance, 3.5f, 1e-2f);
    // The face is 4 away, just out of reach.
    EXPECT_FALSE(Physics::Raycast({0, 0, -5}, axis::Forward, 3.9f));
    EXPECT_FALSE(Physics::Raycast({0, 0, -5}, -axis::Forward, 100));
}

TEST_F(PhysicsTest, OverlapsFindCollidersByShapeMaskAndTriggerChoice) {
    BoxCollider& wall = StaticBox("Wall", {3, 0, 0}, {1, 1, 1}, 12);
    BoxCollider& zone = StaticBox("Zone", {-3, 0, 0}, {1, 1, 1}, 9);
    zone.SetTrigger(true);

    // The near faces lie at 2.5 on both sides, so a radius of 2.4 misses them and 2.6 reaches
    // both.
    EXPECT_THAT(Physics::OverlapSphere({0, 0, 0}, 2.4f), ::testing::IsEmpty());
    EXPECT_THAT(Physics::OverlapSphere({0, 0, 0}, 2.6f), ::testing::UnorderedElementsAre(&wall, &zone));
    EXPECT_THAT(Physics::OverlapSphere({0, 0, 0}, 2.6f, 1 << 12), ::testing::ElementsAre(&wall));
    EXPECT_THAT(Physics::OverlapSphere({0, 0, 0}, 2.6f, -1, QueryTriggers::Ignore), ::testing::ElementsAre(&wall));
    // Unturned, the long side would reach both boxes along x; turned 90 degrees about y it lies
    // along z and meets neither.
    EXPECT_THAT(Physics::OverlapBox({0, 0, 0}, {2.6f, 0.1f, 0.1f}, Euler(0, 90, 0)), ::testing::IsEmpty());
    EXPECT_THAT(Physics::OverlapCapsule({-3, -2, 0}, {-3, 2, 0}, 0.1f), ::testing::ElementsAre(&zone));
    EXPECT_TRUE(Physics::CheckSphere({2.4f, 0, 0}, 0.2f));
    EXPECT_FALSE(Physics::CheckSphere({2.4f, 0, 0}, 0.05f));

    Collider* buffer[1];
    // Both colliders match, but the buffer has room for one; the count tells how many were
    // written, not how many matched.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 5, buffer), 1);
}

TEST_F(PhysicsTest, BoundsOverlapsTakeEveryColliderOfABodyByMaskAndTriggerChoice) {
    BoxCollider& wall = StaticBox("Wall", {3, 0, 0}, {1, 1, 1}, 12);
    StaticBox("Zone", {-3, 0, 0}, {1, 1, 1}, 9).SetTrigger(true);
    StaticBox("Far", {30, 0, 0}, {1, 1, 1});
    Rigidbody& body = FreeBody({0, 0, 4});
    SceneObject& arm = TestScene().CreateObject("Arm");
    arm.SetParent(&body.GetSceneObject(), false);
    // Set after parenting, so it counts from the body: the arm lies at (2, 0, 4) in the world.
    arm.GetTransform().SetLocalPosition({2, 0, 0});
    BoxCollider& armBox = arm.AddComponent<BoxCollider>();
    Collider* ball = body.GetSceneObject().GetComponent<Collider>();

    std::array<Collider*, 8> found{};
    // Limits the buffer to the given room and copies out the part that was filled, since the next
    // call writes over the same array.
    const auto overlap = [&](Vec3 low, Vec3 high, int mask, QueryTriggers triggers, std::size_t room) {
        const int count = Physics::OverlapBoundsNonAlloc(low, high, std::span(found).first(room), mask, triggers);
        return std::vector<Collider*>(found.begin(), found.begin() + count);
    };
    // The body's box covers both its colliders, so both come, though only the ball lies in the query's box.
    EXPECT_THAT(overlap({-1, -1, 3}, {0, 1, 5}, Physics::AllLayers, QueryTriggers::Ignore, 8),
                ::testing::UnorderedElementsAre(ball, &armBox));
    EXPECT_THAT(overlap(Vec3(-10), Vec3(10), Physics::AllLayers, QueryTriggers::Ignore, 8),
                ::testing::UnorderedElementsAre(&wall, ball, &armBox));
    EXPECT_THAT(overlap(Vec3(-10), Vec3(10), 1 << 12, QueryTriggers::Collide, 8), ::testing::ElementsAre(&wall));
    // The wall, the zone, the ball and the arm; the box at x = 30 lies outside.
    EXPECT_EQ(overlap(Vec3(-10), Vec3(10), Physics::AllLayers, QueryTriggers::Collide, 8).size(), 4u);
    EXPECT_EQ(overlap(Vec3(-10), Vec3(10), Physics::AllLayers, QueryTriggers::Collide, 2).size(), 2u);
}

TEST_F(PhysicsTest, LayerMatrixAndMasksDecideWhatMeetsWhat) {
    constexpr int Units = 8;
    constexpr int Obstacles = 12;
    SceneObject& floor = Floor().GetSceneObject();
    floor.SetLayer(Obstacles);
    Rigidbody& ghost = Ball("Ghost", {0, 1, 0}, 0.5f, Units);
    ContactLog& contacts = ghost.GetSceneObject().AddComponent<ContactLog>();
    // Set in one order and read back in the other below, since a pair of layers is ignored both
    // ways.
    Physics::IgnoreLayerCollision(Units, Obstacles);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(Obstacles, Units));
    EXPECT_EQ(Physics::CollisionMaskOf(Units) & (1 << Obstacles), 0);
    // A layer outside the matrix is refused, not read past its end.
    EXPECT_THROW(Physics::IgnoreLayerCollision(Units, SceneObject::LayerCount), std::out_of_range);
    EXPECT_THROW(Physics::GetIgnoreLayerCollision(-1, Units), std::out_of_range);
    EXPECT_THROW(Physics::CollisionMaskOf(SceneObject::LayerCount), std::out_of_range);

    Seconds(1);
    EXPECT_LT(ghost.Position().y, -1);
    EXPECT_TRUE(contacts.entries.empty());

    // Masks pick layers; the default mask of a ray leaves out the layer that ignores rays.
    Physics::IgnoreLayerCollision(Units, Obstacles, false);
    // The ball now sits 0.3 deep in the floor, so it has to be pushed up to come to rest at 0.5.
    ghost.SetPosition({0, 0.2f, 0});
    // The ray passes through the ball on its way down, because the mask names the floor's layer
    // alone.
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, -axis::Up, 10, 1 << Obstacles));
    EXPECT_FALSE(Physics::Raycast({3, 5, 0}, -axis::Up, 10, 1 << Units));
    // Rays with the default mask pass the floor from here on, while overlaps and contacts still
    // take it.
    floor.SetLayer(Physics::IgnoreRaycastLayer);
    EXPECT_FALSE(Physics::Raycast({3, 5, 0}, -axis::Up, 10));
    EXPECT_EQ(Physics::OverlapSphere({3, 0, 0}, 0.1f).size(), 1u);  // overlaps take every layer

    Seconds(0.5f);  // the matrix counts again: it is pushed out onto the floor
    EXPECT_NEAR(ghost.Position().y, 0.5f, 0.05f);
    EXPECT_THAT(contacts.entries, ::testing::ElementsAre("enter Floor"));
}

TEST_F(PhysicsTest, TriggersReportEnterAndExitToBothSides) {
    BoxCollider& zone = StaticBox("Zone", {0, 0, 0}, {2, 2, 2});
    zone.SetTrigger(true);
    ContactLog& zoneLog = zone.GetSceneObject().AddComponent<ContactLog>();
    Rigidbody& runner = FreeBody({-3, 0, 0});
    runner.GetSceneObject().SetName("Runner");
    ContactLog& runnerLog = runner.GetSceneObject().AddComponent<ContactLog>();
    runner.SetVelocity({5, 0, 0});

    // At speed 5 the runner touches the zone at x = -1.5 after 0.3 seconds and leaves it at 1.5
    // after 0.9, well within the time.
    Seconds(1.5f);
    EXPECT_THAT(zoneLog.entries, ::testing::ElementsAre("trigger enter Runner", "trigger exit Runner"));
    EXPECT_THAT(runnerLog.entries, ::testing::ElementsAre("trigger enter Zone", "trigger exit Zone"));
    EXPECT_NEAR(runner.Velocity().x, 5, 1e-4f);  // a trigger pushes nothing
}

TEST_F(PhysicsTest, AnObjectMayDestroyItselfFromInsideItsOwnContactReports) {
    // Both ways are tried: destroying within the report removes the object in the middle of the
    // physics step, while the other way leaves it there until the frame ends.
    for (bool immediate : {false, true}) {
        SCOPED_TRACE(immediate ? "immediately" : "at the end of the frame");
        BoxCollider& floor = Floor();
        ContactLog& floorLog = floor.GetSceneObject().AddComponent<ContactLog>();
        Rigidbody& ball = Ball("Ball", {0, 1, 0});
        ball.GetSceneObject().AddComponent<SelfDestroyer>().immediate = immediate;

        BoxCollider& zone = StaticBox("Zone", {5, 3, 0}, {1, 1, 1});
        zone.SetTrigger(true);
        zone.GetSceneObject().AddComponent<SelfDestroyer>().immediate = immediate;
        ContactLog& intruderLog = FreeBody({5, 3, -2}).GetSceneObject().AddComponent<ContactLog>();
        intruderLog.GetComponent<Rigidbody>()->SetVelocity({0, 0, 4});

        // The plain references to the ball and the zone dangle once time has run, so the checks go
        // through Ref, which turns false when its object is gone.
        Ref<SceneObject> ballRef = &ball.GetSceneObject();
        Ref<SceneObject> zoneRef = &zone.GetSceneObject();
        Seconds(1);
        EXPECT_FALSE(ballRef);
        EXPECT_FALSE(zoneRef);
        // A ball that vanishes while touching sends no exit to the floor.
        EXPECT_THAT(floorLog.entries, ::testing::ElementsAre("enter Ball"));
        // Gone at once, the zone is no longer there to be reported to the intruder.
        EXPECT_EQ(intruderLog.entries.size(), immediate ? 0u : 1u);
        EXPECT_EQ(Physics::OverlapSphere({5, 3, 0}, 0.4f).size(), 0u);

        // The ball and the zone are gone already; the rest must go too, or the next pass would
        // build a second floor inside this one.
        DestroyImmediate(floor.GetSceneObject());
        DestroyImmediate(intruderLog.GetSceneObject());
        Frames(1);
    }
}

TEST_F(PhysicsTest, TransformsMovedByHandMoveTheirCollidersAndBodies) {
    BoxCollider& box = StaticBox("Box", {0, 0, 0}, {1, 1, 1});
    box.GetTransform().SetPosition({0, 0, 10});
    // The box has no body and no step is run, so this call is what brings its new place to the
    // queries.
    Physics::SyncTransforms();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, axis::Forward, hit, 20));
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);

    Rigidbody& body = FreeBody({0, 0, 0});
    body.GetTransform().SetPosition({0, 5, 0});
    // For a body, the step itself takes in a transform that was moved by hand.
    Physics::Simulate(Step);
    EXPECT_NEAR(body.Position().y, 5, 1e-5f);
    // A place set through the body is found by the next query, with neither a sync nor a step
    // between.
    body.SetPosition({0, 8, 0});
    EXPECT_TRUE(Physics::CheckSphere({0, 8, 0}, 0.1f));
}

/// Switches a collider of its object back on as the object is destroyed, as a unit that shows itself
/// again at the end of a hiding trick does.
class ColliderRestorer : public Component {
public:
    void OnDestroy() override {
        // The collider may already be destroyed by the time this runs, and the reference then
        // tests false.
        if (collider) {
            collider->SetEnabled(true);
        }
    }
    Ref<Collider> collider;
};

TEST_F(PhysicsTest, AColliderSwitchedBackOnAsItsObjectIsDestroyedLeavesTheWorldWithIt) {
    BoxCollider& box = StaticBox("Hidden", {0, 0, 0}, {1, 1, 1});
    box.SetEnabled(false);
    box.GetSceneObject().AddComponent<ColliderRestorer>().collider = box;
    // Destroying waits for the end of the frame, so a frame has to run before the world is
    // checked.
    Destroy(box.GetSceneObject());
    Frames(1);
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 0.5f).empty());
    // One more step must run without meeting anything left over from the destroyed collider.
    Physics::Simulate(Step);
}

TEST_F(PhysicsTest, ChildCollidersMakeOneBodyAndHitsNameTheChild) {
    Rigidbody& body = FreeBody({0, 0, 0});
    SceneObject& arm = TestScene().CreateObject("Arm");
    arm.SetParent(&body.GetSceneObject(), false);
    arm.GetTransform().SetLocalPosition({2, 0, 0});
    BoxCollider& armBox = arm.AddComponent<BoxCollider>();

    RaycastHit hit;
    // The ray comes down at x = 2, clear of the ball at the origin, so the arm's box is the first
    // thing in its way.
    ASSERT_TRUE(Physics::Raycast({2, 5, 0}, -axis::Up, hit, 10));
    EXPECT_EQ(hit.collider, &armBox);
    EXPECT_EQ(hit.rigidbody, &body);
    EXPECT_EQ(armBox.AttachedRigidbody(), &body);

    body.SetVelocity({0, 1, 0});
    Seconds(1);
    ASSERT_TRUE(Physics::Raycast({2, 5, 0}, -axis::Up, hit, 10));
    // The top of the arm starts at 0.5 and rises by 1 in a second.
    EXPECT_NEAR(hit.point.y, 1.5f, 0.05f);  // the arm rose with its body
    EXPECT_NEAR(arm.GetTransform().Position().y, 1, 0.05f);
}

TEST_F(PhysicsTest, AKinematicBodyFollowsItsMovesAndPushesOthers) {
    Rigidbody& pusher = FreeBody({-2, 0, 0});
    pusher.SetKinematic(true);
    Rigidbody& crate = FreeBody({0, 0, 0});
    for (int i = 1; i <= 50; ++i) {
        // The move is carried out by the step that follows, so each target needs its own Simulate;
        // 50 moves of 0.05 lead from -2 to 0.5.
        pusher.MovePosition({-2 + static_cast<float>(i) * 0.05f, 0, 0});
        Physics::Simulate(Step);
    }
    EXPECT_NEAR(pusher.Position().x, 0.5f, 1e-4f);
    // Two balls of radius 0.5 keep their centres 1 apart, which puts the crate near 1.5; the bound
    // leaves room for a slight overlap.
    EXPECT_GT(crate.Position().x, 1.3f);
}

TEST_F(PhysicsTest, ASleepingBodyStaysUntilWoken) {
    Floor();
    Rigidbody& ball = Ball("Ball", {0, 3, 0});
    ball.Sleep();
    Physics::Simulate(Step);
    EXPECT_TRUE(ball.IsSleeping());
    // Gravity is on, yet a sleeping body does not fall at all.
    EXPECT_FLOAT_EQ(ball.Position().y, 3);
    ball.WakeUp();
    Seconds(0.5f);
    EXPECT_LT(ball.Position().y, 3);
}

/// Drops a pile of spheres and capsules in a fresh game and returns where they came to rest.
std::vector<Vec3> DropPile() {
    ManualClock clock;
    // Each run has its own application, clock and the same seed, so nothing is carried over from
    // one pile to the next.
    Application app({.seed = 1, .clock = &clock});
    app.AddSystem<Physics>();
    Scene& scene = app.Scenes().CreateScene("Pile");
    scene.CreateObject("Floor").AddComponent<BoxCollider>().SetSize({10, 1, 10});
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 12; ++i) {
        SceneObject& object = scene.CreateObject("Piece");
        // The small sideways shifts keep the pieces from stacking in a straight column, so they
        // knock against each other and the result depends on how many contacts are solved.
        object.GetTransform().SetPosition(
            {static_cast<float>(i % 3) * 0.3f, 1 + static_cast<float>(i) * 0.7f, static_cast<float>(i % 2) * 0.2f});
        if (i % 2 == 0) {
            object.AddComponent<SphereCollider>();
        } else {
            object.AddComponent<CapsuleCollider>();
        }
        bodies.push_back(&object.AddComponent<Rigidbody>());
    }
    for (int i = 0; i < 100; ++i) {
        // The clock moves on by the same amount as the application, so real time has no part in
        // the result.
        clock.Advance(Step);
        app.Step(Step);
    }
    // The bodies end with the application when this function returns, so their positions are
    // copied out first.
    std::vector<Vec3> positions;
    positions.reserve(bodies.size());
    for (Rigidbody* body : bodies) {
        positions.push_back(body->Position());
    }
    return positions;
}

TEST(PhysicsDeterminismTest, TheSameInputsGiveTheSamePositions) {
    const std::vector<Vec3> first = DropPile();
    // Compared exactly, since a tolerance would hide small differences between the runs.
    EXPECT_EQ(first, DropPile());
}

}  // namespace
}  // namespace rotfang
