/*
 * Times the physics step alone on a dense crowd, where most of the capsules are in reach of their
 * neighbours. The setup builds a floor and four walls, sets the capsules out in a grid and runs
 * 150 steps unmeasured. The loop then repeats the same two calls, a push and a simulated step, so
 * it measures the settled crowd and not its first rush inwards.
 */
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/physics.hpp"
#include "engine/scene/scene.hpp"

#include <benchmark/benchmark.h>

namespace rotfang {
namespace {

constexpr int CapsuleCount = 100;
constexpr float ArenaHalfSize = 6;
/// The pull towards the middle that keeps the crowd pressed together, in metres per second squared.
constexpr float CrowdPull = 20;

/// One physics step of 100 upright capsules crowding towards the middle of a walled box, as enemies do.
void PhysicsStepOfACrowd(benchmark::State& state) {
    ManualClock clock;
    Application app({.seed = 1, .clock = &clock});
    app.AddSystem<Physics>();
    Scene& scene = app.Scenes().CreateScene("Crowd");

    const auto wall = [&](Vec3 position, Vec3 size) {
        SceneObject& object = scene.CreateObject("Wall");
        object.GetTransform().SetPosition(position);
        object.AddComponent<BoxCollider>().SetSize(size);
    };
    // One unit thick and centred at -0.5, which puts the top of the floor at height 0.
    wall({0, -0.5f, 0}, {2 * ArenaHalfSize, 1, 2 * ArenaHalfSize});
    wall({ArenaHalfSize, 1, 0}, {0.5f, 2, 2 * ArenaHalfSize});
    wall({-ArenaHalfSize, 1, 0}, {0.5f, 2, 2 * ArenaHalfSize});
    wall({0, 1, ArenaHalfSize}, {2 * ArenaHalfSize, 2, 0.5f});
    wall({0, 1, -ArenaHalfSize}, {2 * ArenaHalfSize, 2, 0.5f});

    std::vector<Rigidbody*> crowd;
    for (int i = 0; i < CapsuleCount; ++i) {
        SceneObject& object = scene.CreateObject("Walker");
        const auto column = static_cast<float>(i % 10);
        const int row = i / 10;
        // A ten by ten grid from -4.5 to 4.5 on both axes. Neighbours are 1 apart and 0.8 wide, so
        // they start without overlapping. For i = 37 the column is 7 and the row 3, which gives x
        // = 2.5 and z = -1.5.
        object.GetTransform().SetPosition({-4.5f + column, 1, -4.5f + static_cast<float>(row)});
        CapsuleCollider& capsule = object.AddComponent<CapsuleCollider>();
        capsule.SetRadius(0.4f);
        capsule.SetHeight(1.8f);
        Rigidbody& body = object.AddComponent<Rigidbody>();
        body.SetDrag(5);
        // Keeps the capsules upright while leaving them free to turn about the vertical.
        body.SetConstraints(RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ);
        crowd.push_back(&body);
    }
    const auto push = [&] {
        for (Rigidbody* body : crowd) {
            // The position points away from the middle, so its negated direction points inwards.
            body->AddForce(-Flat(Normalized(body->Position())) * CrowdPull, ForceMode::Acceleration);
        }
    };
    for (int i = 0; i < 150; ++i) {  // let them press together first
        push();
        Physics::Simulate(Time::FixedDeltaTime);
    }
    for (auto _ : state) {
        push();
        Physics::Simulate(Time::FixedDeltaTime);
    }
}
BENCHMARK(PhysicsStepOfACrowd)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rotfang
