#include "bench/thread_timing.hpp"

#include "bench/allocation_counter.hpp"
#include "engine/render/renderer.hpp"

#include <chrono>
#include <ctime>

namespace rotfang {

namespace {

/// Milliseconds of processor time that the calling thread has used: the game's own thread, where a frame's
/// draws are set up, apart from the renderer's other threads.
double ThreadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    constexpr double MsPerSecond = 1e3;
    constexpr double MsPerNanosecond = 1e-6;
    return static_cast<double>(now.tv_sec) * MsPerSecond + static_cast<double>(now.tv_nsec) * MsPerNanosecond;
}

}  // namespace

void DrawFramesTimingTheThread(benchmark::State& state, Renderer& renderer) {
    const double threadStart = ThreadMilliseconds();
    const std::size_t allocationsBefore = bench::Allocations();
    double handing = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        renderer.Draw();
        handing += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        // Overlapping frames wait for the frame before in the next one's drawing, as the window does.
        if (!renderer.OverlapsFrames()) {
            renderer.Finish();
        }
    }
    renderer.Finish();
    // Taken before the counters below allocate their own entries.
    const std::size_t allocations = bench::Allocations() - allocationsBefore;
    const double threadMs = ThreadMilliseconds() - threadStart;
    const auto frames = static_cast<double>(state.iterations());
    state.counters["ms_thread"] = threadMs / frames;
    // The wall time until the frame is handed over, before waiting for the rasteriser to finish it (with
    // overlapping frames, the wait for the frame before included).
    state.counters["ms_handed"] = handing / frames;
    // Every `new` on any thread, the software renderer's code builder's included (its C allocations are not
    // counted).
    state.counters["allocations"] = static_cast<double>(allocations) / frames;
}

}  // namespace rotfang
