/*
 * Checks which layers collide by moving real bodies through the physics instead of reading the
 * matrix. These tests load the shipped game and so depend on the layer matrix it authors: one
 * walks a body into a heavy standing one and judges by the distance covered, the other counts
 * entries into a trigger. The last test uses a fixture of its own, writes faulty matrix files and
 * checks where the faults are reported.
 */
#include "combat/units/layers.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/scene.hpp"
#include "tests/support/content_fixture.hpp"
#include "tests/support/engine_fixture.hpp"
#include "tests/support/shipped_game.hpp"

#include <gmock/gmock.h>

namespace rotfang {
namespace {

/// Counts the colliders that walk into its trigger.
class TriggerCount : public Component {
public:
    // Counts whatever arrives without looking at its layer, so the filtering is left to the
    // physics alone.
    void OnTriggerEnter(Collider& /*other*/) override { entered++; }
    int entered = 0;
};

/// The shipped game with the layer matrix it authors: units that walk into each other.
class LayerMatrixTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        test::AddShippedGame(App());
    }

    Rigidbody& Walker(Vec3 position, int layer) {
        SceneObject& object = TestScene().CreateObject("Walker");
        object.SetLayer(layer);
        object.GetTransform().SetPosition(position);
        CapsuleCollider& capsule = object.AddComponent<CapsuleCollider>();
        capsule.SetRadius(0.4f);
        capsule.SetHeight(1.8f);
        Rigidbody& body = object.AddComponent<Rigidbody>();
        // Without gravity the body needs no floor under it, and with its rotation frozen a
        // collision can't tip it over.
        body.SetUseGravity(false);
        body.SetConstraints(RigidbodyConstraints::FreezeRotation);
        return body;
    }

    /// How far a unit walking at 2 a second along +X gets in 2 s, with a heavy one standing 2 ahead of it.
    float WalkInto(int walkerLayer, int standerLayer) {
        Rigidbody& stander = Walker({2, 1, 0}, standerLayer);
        // The mass, together with the velocity set to zero at each step, keeps the stander from
        // being pushed along.
        stander.SetMass(1000);
        Rigidbody& walker = Walker({0, 1, 0}, walkerLayer);
        for (int step = 0; step < 100; ++step) {
            // Set anew at each step, since a contact takes the speed away and a single push would
            // not show whether the way stays blocked.
            walker.SetVelocity({2, 0, 0});
            stander.SetVelocity({0, 0, 0});
            Physics::Simulate(Time::FixedDeltaTime);
        }
        const float reached = walker.Position().x;
        // Removed at once and not at the end of a frame, because the next case walks the same lane
        // without a frame in between.
        DestroyImmediate(walker.GetSceneObject());
        DestroyImmediate(stander.GetSceneObject());
        return reached;
    }
};

TEST_F(LayerMatrixTest, AnUntouchablePlayerSlipsThroughTheCrowdThatHoldsItOtherwise) {
    struct Case {
        int walker, stander;
        bool passes;
    };
    for (const Case& c :
         {Case{Layers::Player, Layers::Enemies, false}, Case{Layers::PlayerNoClip, Layers::Enemies, true},
          Case{Layers::Runners, Layers::PlayerNoClip, true}, Case{Layers::EnemiesNoClip, Layers::Enemies, true},
          Case{Layers::EnemiesNoClip, Layers::Player, false}, Case{Layers::PlayerNoClip, Layers::Obstacles, false}}) {
        const float reached = WalkInto(c.walker, c.stander);
        // Unhindered, the walker covers 2 * 2 = 4. Two capsules of radius 0.4 touch with their
        // centres 0.8 apart, which holds it at about 1.2. The limits 3.5 and 1.3 leave a little
        // room on either side.
        if (c.passes) {
            EXPECT_GT(reached, 3.5f) << c.walker << " into " << c.stander;
        } else {
            EXPECT_LT(reached, 1.3f) << c.walker << " into " << c.stander;
        }
    }
}

TEST_F(LayerMatrixTest, TheRoomsPlayerTriggerNoticesThePlayerEvenUntouchableButNoZombie) {
    SceneObject& trigger = TestScene().CreateObject("Entrance");
    trigger.SetLayer(Layers::EnemyProjectiles);
    trigger.GetTransform().SetPosition({4, 1, 0});
    BoxCollider& box = trigger.AddComponent<BoxCollider>();
    box.SetSize({1, 3, 3});
    box.SetTrigger(true);
    TriggerCount& count = trigger.AddComponent<TriggerCount>();
    for (const int layer : {Layers::Enemies, Layers::Player, Layers::PlayerNoClip}) {
        Rigidbody& walker = Walker({0, 1, 0}, layer);
        // 150 steps are 3 s and carry the walker 6 far. The box spans x from 3.5 to 4.5, so each
        // walker goes in and out again before it is removed.
        for (int step = 0; step < 150; ++step) {
            walker.SetVelocity({2, 0, 0});
            Physics::Simulate(Time::FixedDeltaTime);
        }
        DestroyImmediate(walker.GetSceneObject());
    }
    // One entry for each of the two player layers and none for the enemy that walked through
    // first.
    EXPECT_EQ(count.entered, 2);
}

class LayerMatrixFileTest : public test::ContentTest {};

TEST_F(LayerMatrixFileTest, AnUnnamedOrImpossibleLayerIsAFaultInItsPlace) {
    Write("Physics", "type: LayerCollisionMatrix\nlayers: {Player: 8, Enemies: 9}\nignore:\n  Player: [Enemis]\n");
    Write("Far", "type: LayerCollisionMatrix\nlayers: {Player: 40}\n");
    // The matcher takes the two messages in any order but allows no third, so one mistake must not
    // set off further faults.
    EXPECT_THAT(CheckMessages(),
                ::testing::UnorderedElementsAre(
                    ::testing::AllOf(::testing::HasSubstr("Physics.yaml:4"), ::testing::HasSubstr("'Enemies'")),
                    ::testing::AllOf(::testing::HasSubstr("Far.yaml:2"), ::testing::HasSubstr("between 0 and 31"))));
}

}  // namespace
}  // namespace rotfang
