#include "engine/core/jobs.hpp"

#include <benchmark/benchmark.h>

#include <vector>

namespace rotfang {

namespace {

/// A bullet-like step over 100k slots: move each position by its velocity, in batches of 1000.
void ParallelForOver100kElements(benchmark::State& state) {
    constexpr std::size_t count = 100'000;
    constexpr std::size_t batch = 1'000;
    constexpr float step = 0.02f;
    Jobs::SetWorkerCount(static_cast<int>(state.range(0)));
    std::vector<Vec3> positions(count, Vec3(0));
    std::vector<Vec3> velocities(count, Vec3(1, 0, 2));

    for (auto _ : state) {
        Jobs::ParallelFor(count, batch, [&](std::size_t begin, std::size_t end) {
            for (std::size_t i = begin; i < end; ++i) {
                positions[i] += velocities[i] * step;
            }
        }).Complete();
        benchmark::DoNotOptimize(positions.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * count));
    Jobs::SetWorkerCount(0);
}
BENCHMARK(ParallelForOver100kElements)->Arg(1)->Arg(4)->Arg(0)->UseRealTime();

/// The same step as a plain loop on the calling thread, to measure the jobs against.
void PlainLoopOver100kElements(benchmark::State& state) {
    constexpr std::size_t count = 100'000;
    constexpr float step = 0.02f;
    std::vector<Vec3> positions(count, Vec3(0));
    std::vector<Vec3> velocities(count, Vec3(1, 0, 2));
    for (auto _ : state) {
        for (std::size_t i = 0; i < count; ++i) {
            positions[i] += velocities[i] * step;
        }
        benchmark::DoNotOptimize(positions.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * count));
}
BENCHMARK(PlainLoopOver100kElements)->UseRealTime();

/// Two small chained jobs, as the bullets run twice each physics step: mostly scheduling cost.
void ChainOfTwoSmallJobs(benchmark::State& state) {
    constexpr std::size_t count = 100;
    std::vector<float> values(count, 1);
    for (auto _ : state) {
        const auto twice = [&](std::size_t begin, std::size_t end) {
            for (std::size_t i = begin; i < end; ++i) {
                values[i] *= 1.0001f;
            }
        };
        JobHandle first = Jobs::ParallelFor(count, 10, twice);
        Jobs::ParallelFor(count, 10, twice, first).Complete();
    }
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(ChainOfTwoSmallJobs)->UseRealTime();

}  // namespace

}  // namespace rotfang
