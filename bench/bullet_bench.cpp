/*
 * Measures the bullet controller inside a full physics step and reports its own time and
 * allocations beside the benchmark's total. Each iteration pushes the crowd, steps the controller
 * and then simulates physics, the same order as in the warm-up. Bullets come from a pool that
 * copies one inactive template. The benchmark keeps a pointer for each bullet and, with the timer
 * paused, replaces those that have ended, so the number in flight is back at its full count before
 * the next step.
 */
#include "app/game_content.hpp"
#include "bench/allocation_counter.hpp"
#include "combat/bullets/bullet_job_controller.hpp"
#include "combat/bullets/simulated_physics_projectile.hpp"
#include "combat/units/layers.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/scene.hpp"
#include "toolkit/pools/object_pool.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>

namespace rotfang {
namespace {

constexpr float RoomHalfWidth = 10;
constexpr float RoomHalfDepth = 15;
constexpr int BoxCount = 40;
constexpr int CapsuleCount = 100;
constexpr float CrowdPull = 20;
// How far a bullet travels in one physics step; launch turns it into a speed.
constexpr float StepDistance = 0.3f;
// About a billion, far more bounces than a run can use up, so bullets do not end by running out of
// them.
constexpr int EndlessBounces = 1 << 30;

/// One whole physics step of a walled 20 x 30 room with 40 crates, 100 capsules pressing towards the
/// middle, and that many bullets bouncing for ever off all of them, through the scene's bullet controller.
void BulletStep(benchmark::State& state) {
    const int bulletCount = static_cast<int>(state.range(0));
    ManualClock clock;
    Application app({.seed = 1, .clock = &clock});
    app.AddSystem<Physics>();
    // The pool copies bullets through the content's types; the room itself is built here.
    const std::filesystem::path assets = std::filesystem::temp_directory_path() / "rotfang-bullet-bench";
    std::filesystem::create_directories(assets);
    RegisterGameTypes(app.AddSystem<ContentSystem>(assets).Types());
    Scene& scene = app.Scenes().CreateScene("Room");
    BulletJobController& controller = scene.CreateObject("Bullets").AddComponent<BulletJobController>();

    const auto box = [&](Vec3 position, Vec3 size, int layer) {
        SceneObject& object = scene.CreateObject("Box");
        object.SetLayer(layer);
        object.GetTransform().SetPosition(position);
        object.AddComponent<BoxCollider>().SetSize(size);
    };
    // One unit thick and centred at -0.5, so the top of the floor lies at height 0.
    box({0, -0.5f, 0}, {2 * RoomHalfWidth, 1, 2 * RoomHalfDepth}, Layers::Floor);
    box({RoomHalfWidth, 1, 0}, {0.5f, 2, 2 * RoomHalfDepth}, Layers::Obstacles);
    box({-RoomHalfWidth, 1, 0}, {0.5f, 2, 2 * RoomHalfDepth}, Layers::Obstacles);
    box({0, 1, RoomHalfDepth}, {2 * RoomHalfWidth, 2, 0.5f}, Layers::Obstacles);
    box({0, 1, -RoomHalfDepth}, {2 * RoomHalfWidth, 2, 0.5f}, Layers::Obstacles);
    for (int i = 0; i < BoxCount; ++i) {  // crates in a loose grid, 5 across and 8 deep
        const auto column = static_cast<float>(i % 5);
        const int row = i / 5;
        // Columns stand at x = -8, -4, 0, 4 and 8, and rows run from z = -12.5 to 12.7. For i = 7
        // the column is 2 and the row 1, which gives x = 0 and z = -8.9.
        box({-8 + column * 4.0f, 1, -12.5f + static_cast<float>(row) * 3.6f}, {1, 2, 1}, Layers::Obstacles);
    }
    std::vector<Rigidbody*> crowd;
    for (int i = 0; i < CapsuleCount; ++i) {
        SceneObject& object = scene.CreateObject("Walker");
        object.SetLayer(Layers::Enemies);
        const auto column = static_cast<float>(i % 10);
        const int row = i / 10;
        // Ten by ten, from x = -9 to 9 and z = -12.8 to 13.3. For i = 23 the column is 3 and the
        // row 2, which gives x = -3 and z = -7.
        object.GetTransform().SetPosition({-9 + column * 2.0f, 1, -14 + static_cast<float>(row) * 2.9f + 1.2f});
        CapsuleCollider& capsule = object.AddComponent<CapsuleCollider>();
        capsule.SetRadius(0.4f);
        capsule.SetHeight(1.8f);
        Rigidbody& body = object.AddComponent<Rigidbody>();
        body.SetDrag(5);
        // With these two axes frozen a capsule cannot tip over, though it can still turn about the
        // vertical.
        body.SetConstraints(RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ);
        crowd.push_back(&body);
    }
    // Pulls each capsule towards the origin. It is called before every simulated step, in the
    // warm-up and in the loop, so that the crowd stays pressed together.
    const auto push = [&] {
        for (Rigidbody* body : crowd) {
            body->AddForce(-Flat(Normalized(body->Position())) * CrowdPull, ForceMode::Acceleration);
        }
    };

    // Only the model that the pool copies: it is inactive and is never launched itself.
    SceneObject& prototype = scene.CreateObject("Bullet");
    prototype.SetActive(false);
    SimulatedPhysicsProjectile& bulletTemplate = prototype.AddComponent<SimulatedPhysicsProjectile>();
    const auto pool = ObjectPool<SimulatedPhysicsProjectile>::GetOrCreatePool(bulletTemplate);
    Random& random = app.GetRandom();
    std::vector<SimulatedPhysicsProjectile*> bullets;
    const auto launch = [&](SimulatedPhysicsProjectile& bullet) {
        const float angle = random.Range(0.0f, 2 * glm::pi<float>());
        FireProjectileData shot;
        // Between the crates' rows, where nothing stands at the start.
        shot.Origin = {random.Range(-9.0f, 9.0f), 1, -12.5f + 1.8f + static_cast<float>(random.Range(0, 7)) * 3.6f};
        // Sine and cosine of one angle make a level direction of length 1, so the speed alone sets
        // the pace.
        shot.Velocity = {std::sin(angle), 0, std::cos(angle)};
        // Dividing by the step's length makes the bullet cover StepDistance in each step, however
        // long a step is.
        shot.Speed = StepDistance / Time::FixedDeltaTime;
        shot.Damage = 1;
        shot.BounceAmount = EndlessBounces;
        shot.CollisionLayers = Masks::PlayerBulletBlockers;
        bullet.Fire(shot);
    };
    for (int i = 0; i < bulletCount; ++i) {
        bullets.push_back(pool->Get());
        launch(*bullets.back());
    }
    for (int i = 0; i < 100; ++i) {  // let the crowd press together first
        push();
        controller.Step(Time::FixedDeltaTime);
        Physics::Simulate(Time::FixedDeltaTime);
    }

    std::size_t allocations = 0;
    std::size_t flyingAllocations = 0;  // in the steps where no bullet ended, and so went back to its pool
    int flyingSteps = 0;
    double bulletSeconds = 0;
    int relaunched = 0;
    for (auto _ : state) {
        push();
        // Both readings sit tightly around the controller's step, so allocations made by the push,
        // the physics or the relaunching are not counted.
        const std::size_t before = bench::Allocations();
        const auto start = std::chrono::steady_clock::now();
        controller.Step(Time::FixedDeltaTime);
        bulletSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const std::size_t made = bench::Allocations() - before;
        allocations += made;
        Physics::Simulate(Time::FixedDeltaTime);

        // A capsule that walks into a bullet ends it; it is fired again, outside the measured step.
        state.PauseTiming();
        // Compared with the total after the loop below to tell whether any bullet ended in this
        // step.
        const int relaunchedBefore = relaunched;
        // A reference to the pointer, so that the new bullet takes the ended one's place in the
        // list.
        for (SimulatedPhysicsProjectile*& bullet : bullets) {
            if (!bullet->BulletData.IsLive) {
                bullet = pool->Get();
                launch(*bullet);
                relaunched++;
            }
        }
        if (relaunched == relaunchedBefore) {
            flyingAllocations += made;
            flyingSteps++;
        }
        state.ResumeTiming();
    }
    int escaped = 0;
    for (const SimulatedPhysicsProjectile* bullet : bullets) {
        const Vec3 at = bullet->BulletData.CurrentPosition;
        // The walls are centred on these limits and are half a unit thick, so a bullet counts as
        // escaped once it is past the middle of a wall.
        escaped += std::abs(at.x) > RoomHalfWidth || std::abs(at.z) > RoomHalfDepth ? 1 : 0;
    }
    const double steps = static_cast<double>(state.iterations());
    state.counters["bullets_ms"] = bulletSeconds * 1000 / steps;
    state.counters["allocations"] = static_cast<double>(allocations) / steps;
    // Shows -1 when bullets ended in every step, which keeps "nothing to average" apart from a
    // true zero.
    state.counters["allocations_flying"] =
        flyingSteps > 0 ? static_cast<double>(flyingAllocations) / flyingSteps : -1.0;
    state.counters["ended_per_step"] = relaunched / steps;
    state.counters["escaped"] = escaped;
}
BENCHMARK(BulletStep)->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rotfang
