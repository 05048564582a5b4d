/*
 * Bakes a flow field again and again over a fixed, randomly filled base and splits the time into
 * the whole bake and the main thread's share. The setup configures the base and the field while
 * their objects are inactive, then places walls, agents and the destination. Each iteration
 * schedules a bake, waits for it to finish and applies the result, with a clock reading between
 * the parts. The worker count comes from the benchmark's argument and is set to 0 again at the
 * end, so that this run's choice does not carry over to later benchmarks.
 */
#include "base_building/buildings/base_building.hpp"
#include "base_building/buildings/player_base.hpp"
#include "base_building/flow_field/flow_field_agent.hpp"
#include "base_building/flow_field/flow_field_pathfinder.hpp"
#include "engine/core/jobs.hpp"
#include "engine/core/time.hpp"
#include "engine/platform/memory_settings_store.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "toolkit/settings/player_prefs.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <thread>

namespace rotfang {

namespace {

using BenchClock = std::chrono::steady_clock;

double Milliseconds(BenchClock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

/// One bake of a 128 x 128 base with 500 agents and walls over a tenth of it: the time from scheduling to
/// applying ("bake ms") and the part of it spent on the main thread, scheduling and applying ("main ms").
void FlowFieldBake128With500Agents(benchmark::State& state) {
    constexpr int Size = 128;
    // Positions are drawn in hundredths of a unit: a remainder below 12800, divided by 100, gives
    // 0 to 127.99, which always lies inside the base.
    constexpr std::uint64_t Hundredths = std::uint64_t{Size} * 100;
    constexpr int Agents = 500;
    Jobs::SetWorkerCount(static_cast<int>(state.range(0)));
    MemorySettingsStore store;
    PlayerPrefs::Use(store);
    ManualClock clock;
    Application app({.seed = 1, .clock = &clock});
    Scene& scene = app.Scenes().CreateScene("Bench");

    SceneObject& baseObject = scene.CreateObject("Base");
    baseObject.SetActive(false);
    PlayerBase& base = baseObject.AddComponent<PlayerBase>();
    SceneObject& fieldObject = scene.CreateObject("Field");
    fieldObject.SetActive(false);
    FlowFieldPathfinder& field = fieldObject.AddComponent<FlowFieldPathfinder>();
    field.Configure({Size, Size}, 2, 1000);
    field.SetEnabled(false);  // baked by hand below
    fieldObject.SetActive(true);
    base.Configure({Size, Size});
    baseObject.SetActive(true);

    // The fixed seed gives the same walls and agents on every run, so timings can be compared.
    std::mt19937 random(3);
    base.SetLoading(true);  // the walls go down without saving each time
    // 1638 tries for 16384 cells. A try that finds its space taken places nothing, so the walls
    // cover at most about a tenth when each takes one cell.
    for (int i = 0; i < Size * Size / 10; ++i) {
        SceneObject& object = scene.CreateObject("Wall");
        BaseWall& wall = object.AddComponent<BaseWall>();
        // The braces fix the order of the two draws, x before y; the order of function arguments
        // would be up to the compiler.
        const Vec2i cell{static_cast<int>(random() % Size), static_cast<int>(random() % Size)};
        if (base.Grid().IsSpaceFree(cell, wall.Size())) {
            base.PlaceBuilding(&wall, cell);
        }
    }
    base.SetLoading(false);
    for (int i = 0; i < Agents; ++i) {
        SceneObject& object = scene.CreateObject("Agent");
        object.GetTransform().SetPosition(
            {static_cast<float>(random() % Hundredths) / 100, 0, static_cast<float>(random() % Hundredths) / 100});
        object.AddComponent<FlowFieldAgent>();
    }
    field.SetDestination({Size / 2, Size / 2});

    double bake = 0;
    double mainThread = 0;
    for (auto _ : state) {
        const auto start = BenchClock::now();
        field.Rebake();
        const auto scheduled = BenchClock::now();
        // Waiting here, between two clock readings, keeps the idle time out of the main thread's
        // share.
        while (!field.IsBakeFinished()) {
            std::this_thread::yield();  // waiting gives way, so that it takes no time from a lone worker
        }
        const auto finished = BenchClock::now();
        field.CompleteScan();
        const auto applied = BenchClock::now();
        bake += Milliseconds(applied - start);
        // If scheduling takes 0.2 ms, the wait 3 ms and applying 0.3 ms, the bake counts as 3.5 ms
        // and the main thread as 0.5 ms.
        mainThread += Milliseconds(scheduled - start) + Milliseconds(applied - finished);
        benchmark::DoNotOptimize(field.FlowField().data());
    }
    state.counters["bake ms"] = bake / static_cast<double>(state.iterations());
    state.counters["main ms"] = mainThread / static_cast<double>(state.iterations());
    Jobs::SetWorkerCount(0);
}
// Wall time is used because the main thread's processor time would miss the work done on the
// workers.
BENCHMARK(FlowFieldBake128With500Agents)->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace rotfang
