#pragma once

#include <benchmark/benchmark.h>

namespace rotfang {

class Renderer;

/// Draws and finishes a frame for each of the benchmark's iterations (with overlapping frames, each frame
/// finishes in the next), and gives the game's thread's share of
/// a frame as the counter "ms_thread": the part of the frame that does not spread over the cores; the wall
/// time until the frame is handed over (before waiting for the rasteriser) as "ms_handed"; and the heap
/// allocations a frame as "allocations".
void DrawFramesTimingTheThread(benchmark::State& state, Renderer& renderer);

}  // namespace rotfang
