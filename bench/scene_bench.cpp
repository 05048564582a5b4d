/*
 * Measures two engine costs: stepping a scene full of components that define no hooks, and raising
 * an event to three handlers. Each benchmark builds its own application and scene before its loop,
 * so that only the step or the raise is timed.
 */
#include "bench/allocation_counter.hpp"
#include "engine/core/event.hpp"
#include "engine/scene/application.hpp"

#include <benchmark/benchmark.h>

namespace rotfang {
namespace {

/// A component that defines no hook at all: it must cost a frame nothing.
class Inert : public Component {};

void FrameWithTenThousandInertComponents(benchmark::State& state) {
    ManualClock clock;
    Application app({.seed = 1, .clock = &clock});
    Scene& scene = app.Scenes().CreateScene("Bench");
    // A hundred objects with a hundred components each make the ten thousand.
    for (int i = 0; i < 100; ++i) {
        SceneObject& object = scene.CreateObject("Holder");
        for (int j = 0; j < 100; ++j) {
            object.AddComponent<Inert>();
        }
    }
    for (auto _ : state) {
        app.Step(1.0f / 60.0f);
    }
}
BENCHMARK(FrameWithTenThousandInertComponents)->Unit(benchmark::kMicrosecond);

class Listener : public Component {
public:
    void OnHit(int amount) { total += amount; }
    int total = 0;
};

void RaiseToThreeListeners(benchmark::State& state) {
    ManualClock clock;
    Application app({.seed = 1, .clock = &clock});
    Scene& scene = app.Scenes().CreateScene("Bench");
    Event<int> hit;
    Listener& a = scene.CreateObject("A").AddComponent<Listener>();
    Listener& b = scene.CreateObject("B").AddComponent<Listener>();
    int free = 0;
    hit.Add(&a, &Listener::OnHit);
    hit.Add(&b, &Listener::OnHit);
    hit.Add([&free](int amount) { free += amount; });

    // Read after the handlers are added, so that storing them is not counted; the difference is
    // averaged over the iterations, and 0 means a raise allocates nothing.
    const std::size_t before = bench::Allocations();
    for (auto _ : state) {
        hit.Raise(1);
    }
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(bench::Allocations() - before), benchmark::Counter::kAvgIterations);
    // Uses all three totals, so that the compiler cannot drop the handlers' work.
    benchmark::DoNotOptimize(a.total + b.total + free);
}
BENCHMARK(RaiseToThreeListeners);

}  // namespace
}  // namespace rotfang
