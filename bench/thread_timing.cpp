#include "bench/thread_timing.hpp"

#include "engine/render/renderer.hpp"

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
    for (auto _ : state) {
        renderer.Draw();
        renderer.Finish();
    }
    state.counters["ms_thread"] = (ThreadMilliseconds() - threadStart) / static_cast<double>(state.iterations());
}

}  // namespace rotfang
