#include "bench/allocation_counter.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/component_types.hpp"
#include "engine/scene/content_system.hpp"
#include "toolkit/pools/object_pool.hpp"
#include "toolkit/tweens/fast_tween.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace rotfang {
namespace {

class Runner : public Component {};

void SetAllocationCounter(benchmark::State& state, std::size_t before) {
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(bench::Allocations() - before), benchmark::Counter::kAvgIterations);
}

/// A frame that steps a hundred running tweens of each kind that reports through a nested float tween.
void FrameWithTweens(benchmark::State& state) {
    ManualClock clock;
    Application app({.seed = 1, .clock = &clock});
    Scene& scene = app.Scenes().CreateScene("Bench");
    Runner& runner = scene.CreateObject("Runner").AddComponent<Runner>();
    float total = 0;
    Vec3 position{0};
    for (int i = 0; i < 100; ++i) {
        runner.StartRoutine(
            FastTween::Tween(0.0f, 1.0f, 1e9f, [&total](float value) { total += value; }, EaseType::easeOutElastic));
        runner.StartRoutine(FastTween::Tween(Vec3{0}, Vec3{1}, 1e9f, [&position](Vec3 value) { position = value; }));
    }
    app.Step(1.0f / 60.0f);

    const std::size_t before = bench::Allocations();
    for (auto _ : state) {
        app.Step(1.0f / 60.0f);
    }
    SetAllocationCounter(state, before);
    benchmark::DoNotOptimize(total + position.x);
}
BENCHMARK(FrameWithTweens)->Unit(benchmark::kMicrosecond);

/// One step of one tween, resumed by hand.
void TweenStep(benchmark::State& state) {
    ManualClock clock;
    Application app({.seed = 1, .clock = &clock});
    app.Step(1.0f / 60.0f);
    float total = 0;
    Routine tween = FastTween::Tween(0.0f, 1.0f, 1e9f, [&total](float value) { total += value; }, EaseType::spring);

    const std::size_t before = bench::Allocations();
    for (auto _ : state) {
        tween.Resume();
    }
    SetAllocationCounter(state, before);
    benchmark::DoNotOptimize(total);
}
BENCHMARK(TweenStep);

class Spark : public PoolableBehaviour<Spark> {
public:
    static void Describe(Fields<Spark>& fields) { fields.Add("heat", &Spark::heat); }
    void OnEnable() override { heat += 1; }
    void Update() override { heat *= 0.5f; }
    void OnGet() override { heat = 1; }
    void ResetObject() override { heat = 0; }
    float heat = 0;
};

/// Taking copies from a pool that holds enough of them and returning them, many times a frame; a
/// frame lets the engine tidy its lists of components to update.
void WarmPoolTakeAndReturn(benchmark::State& state) {
    constexpr int RoundsPerFrame = 16;
    ManualClock clock;
    Application app({.seed = 1, .clock = &clock});
    Scene& scene = app.Scenes().CreateScene("Bench");
    ContentSystem& content = app.AddSystem<ContentSystem>(std::filesystem::temp_directory_path());
    RegisterComponent<Spark>(content.Types(), "Spark");
    Spark& original = scene.CreateObject("Spark").AddComponent<Spark>();
    const auto pool = ObjectPool<Spark>::GetOrCreatePool(original, 8);
    for (int frame = 0; frame < 10; ++frame) {
        app.Step(1.0f / 60.0f);
    }
    const auto frame = [&app, &pool] {
        for (int round = 0; round < RoundsPerFrame; ++round) {
            Spark* first = pool->Get();
            Spark* second = pool->Get();
            second->Recycle();
            first->Recycle();
        }
        app.Step(1.0f / 60.0f);
    };
    // One frame first, so that every list the engine keeps has grown to hold these copies.
    frame();

    const std::size_t before = bench::Allocations();
    for (auto _ : state) {
        frame();
    }
    SetAllocationCounter(state, before);
    state.counters["copies"] = static_cast<double>(pool->InstanceCount());
}
BENCHMARK(WarmPoolTakeAndReturn);

}  // namespace
}  // namespace rotfang
