/*
 * Authors prefabs as YAML text, instantiates them through the content system and checks the live
 * components against what was written. Physics settings are read back and then simulated,
 * behaviour trees are ticked by hand, and one tree is turned back into nodes. The types a prefab
 * names have to be registered before it is instantiated, which is why the fixture adds the
 * counting task through its registration hook.
 */
#include "engine/scene/engine_types.hpp"

#include "engine/behaviour_tree/behaviour_tree.hpp"
#include "engine/physics/physics.hpp"
#include "tests/support/content_fixture.hpp"

#include <gmock/gmock.h>

namespace rotfang {
namespace {

/// Adds one to a number each time it runs.
class Tally : public Action {
public:
    static void Describe(Fields<Tally>& fields) {
        fields.Inherit<Task>();
        // The key here is the one the YAML uses, as in "Tally: {count: {var: hits}}".
        fields.Add("count", &Tally::count);
    }

    TaskStatus OnUpdate() override {
        // When count is bound to a tree variable, the assignment writes through to it, so a test
        // can read the number of runs from the tree's Variables().
        count = count.Value() + 1;
        return TaskStatus::Success;
    }

    SharedInt count = 0;
};

class EngineTypesTest : public test::ContentTest {
protected:
    void RegisterTypes(TypeRegistry& types) override { types.Register<Tally, Task>("Tally"); }
};

TEST_F(EngineTypesTest, AuthoredBodiesAndCollidersKeepEverySettingAndFall) {
    Write("Props/Barrel", R"(
position: [0, 10, 0]
components:
  Rigidbody:
    mass: 2.5
    drag: 0.5
    angularDrag: 1
    collisionDetection: Continuous
    constraints: [FreezePositionX, FreezeRotation]
  CapsuleCollider: {center: [0, 1, 0], radius: 0.25, height: 1.5, direction: 2, isTrigger: true}
children:
  Lid:
    components: {BoxCollider: {size: [1, 0.1, 1]}, SphereCollider: {radius: 0.3}}
)");
    SceneObject& barrel = Content().Instantiate("Props/Barrel");
    const Rigidbody& body = *barrel.GetComponent<Rigidbody>();
    EXPECT_FLOAT_EQ(body.Mass(), 2.5f);
    EXPECT_FLOAT_EQ(body.Drag(), 0.5f);
    EXPECT_FLOAT_EQ(body.AngularDrag(), 1);
    // The YAML leaves gravity out, so this checks the default, which the fall below depends on.
    EXPECT_TRUE(body.UseGravity());
    EXPECT_EQ(body.DetectionMode(), CollisionDetectionMode::Continuous);
    // The YAML list becomes one value with the flags joined by OR.
    EXPECT_EQ(body.Constraints(), RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation);
    const ColliderShape capsule = barrel.GetComponent<CapsuleCollider>()->Shape();
    EXPECT_EQ(capsule.center, (Vec3{0, 1, 0}));
    EXPECT_FLOAT_EQ(capsule.radius, 0.25f);
    EXPECT_FLOAT_EQ(capsule.height, 1.5f);
    EXPECT_EQ(capsule.direction, 2);
    EXPECT_TRUE(barrel.GetComponent<CapsuleCollider>()->IsTrigger());
    EXPECT_EQ(barrel.Find("Lid")->GetComponent<BoxCollider>()->Size(), (Vec3{1, 0.1f, 1}));
    EXPECT_FLOAT_EQ(barrel.Find("Lid")->GetComponent<SphereCollider>()->Radius(), 0.3f);

    // The content brought a physics world along, and the copy lives in it.
    ASSERT_TRUE(Physics::Exists());
    Seconds(0.5f);
    // Only X and rotation are frozen, so Y is free: from 10, the barrel must drop more than one
    // unit in half a second despite its drag.
    EXPECT_LT(barrel.GetTransform().Position().y, 9);
}

TEST_F(EngineTypesTest, AnAuthoredTreeRunsInEachCopyOnItsOwnVariables) {
    Write("Enemies/Counter", R"(
components:
  BehaviourTree:
    variables: {hits: {Int: 10}, pause: {Float: 0.5}}
    root:
      Repeater:
        repeatForever: true
        children:
          Sequence:
            - Tally: {count: {var: hits}}
            - Wait: {waitTime: {var: pause}}
)");
    SceneObject& first = Content().Instantiate("Enemies/Counter");
    SceneObject& second = Content().Instantiate("Enemies/Counter");
    const Ref<BehaviourTree> a = first.GetComponent<BehaviourTree>();
    const Ref<BehaviourTree> b = second.GetComponent<BehaviourTree>();

    // The repeater starts over at most once a tick, so the first tallies on every other tick.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(BehaviourManager::Tick(a), TaskStatus::Running);
        Seconds(0.6f);
    }
    EXPECT_EQ(BehaviourManager::Tick(b), TaskStatus::Running);

    // Ticks one and three tally, taking hits from 10 to 12; ticks two and four find the 0.5 second
    // pause over, since 0.6 seconds passed, and end the sequence.
    EXPECT_EQ(*a->Variables().Find<int>("hits"), 12);
    // One tick gives 10 + 1. Had the copies shared hits, this tally would have made it 13.
    EXPECT_EQ(*b->Variables().Find<int>("hits"), 11);
}

TEST_F(EngineTypesTest, ATreeIsWrittenAsItIsRead) {
    Write("Enemies/Guard", R"(
components:
  BehaviourTree:
    variables: {range: {Float: 4}}
    root:
      Selector:
        abortType: LowerPriority
        children: [Inverter: Idle, {Wait: {waitTime: {var: range}}}]
)");
    const SceneObject& guard = Content().Instantiate("Enemies/Guard");
    WriteContext context(Content().Types());
    const Node written = DescriptionOf<BehaviourTree>().Write(guard.GetComponent<BehaviourTree>(), context);

    const Node& selector = *written.Find("root")->Find("Selector");
    EXPECT_EQ(selector.Find("abortType")->Text(), "LowerPriority");
    // Item 1 is the Wait, after the Inverter. Its time must come back as a reference to the
    // variable, not as the value 4.
    EXPECT_EQ(selector.Find("children")->Items()[1].Find("Wait")->Find("waitTime")->Find("var")->Text(), "range");
    // Compared as a number, so the test does not depend on how the float is spelled.
    EXPECT_FLOAT_EQ(std::stof(written.Find("variables")->Find("range")->Find("Float")->Text()), 4);
}

}  // namespace
}  // namespace rotfang
