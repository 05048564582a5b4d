#include "engine/navigation/grid_pathfinder.hpp"

#include <benchmark/benchmark.h>

namespace rotfang {

namespace {

/// A 64 x 64 room of one-unit cells with staggered walls, each with a gap at alternate ends, so that a
/// path from one corner to the other winds back and forth across the room.
void PathAcrossA64x64GridWithObstacles(benchmark::State& state) {
    constexpr int size = 64;
    constexpr int wallEvery = 8;
    constexpr int gap = 4;
    constexpr int half = size / 2;
    GridPathfinder pathfinder;
    pathfinder.SetSmoothing(state.range(0) != 0);
    GridGraph& graph = pathfinder.Graph();
    graph.SetDimensions(size, size, 1);
    graph.Scan([](Vec3 centre, float) {
        const int x = static_cast<int>(centre.x + half);
        const int z = static_cast<int>(centre.z + half);
        if (x % wallEvery != wallEvery - 1) {
            return false;
        }
        const bool gapAtFarEnd = (x / wallEvery) % 2 == 0;
        return gapAtFarEnd ? z < size - gap : z >= gap;
    });
    const Vec3 start = graph.CellCenter({0, 0});
    const Vec3 end = graph.CellCenter({size - 1, size - 1});

    std::size_t points = 0;
    for (auto _ : state) {
        const GridPath path = pathfinder.FindPath(start, end);
        if (!path.found) {
            state.SkipWithError("no path");
            break;
        }
        points = path.points.size();
        benchmark::DoNotOptimize(path.points.data());
    }
    state.counters["points"] = static_cast<double>(points);
}
BENCHMARK(PathAcrossA64x64GridWithObstacles)->ArgName("smoothed")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace rotfang
