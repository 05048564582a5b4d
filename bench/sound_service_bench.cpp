/*
 * Measures the time and the allocations of a frame while pooled one-shot sounds are playing. The
 * pool is made and the sounds started before the loop, so the timed part is the application's step
 * alone. The counters then report allocations a frame and how many pooled instances are still in
 * use.
 */
#include "bench/allocation_counter.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/content_system.hpp"
#include "toolkit/sound/one_shot_audio_source.hpp"
#include "toolkit/toolkit_more_types.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace rotfang {
namespace {

void CountAllocations(benchmark::State& state, std::size_t before) {
    // Averaged over the iterations: 50 allocations in 100 frames show as 0.5.
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(bench::Allocations() - before), benchmark::Counter::kAvgIterations);
}

/// A frame while ten one-shot effects wait for their clips to end: the waits allocate nothing.
void FrameWithTenEffectsPlaying(benchmark::State& state) {
    ManualClock clock;
    Application app({.seed = 1, .clock = &clock});
    Scene& scene = app.Scenes().CreateScene("Bench");
    ContentSystem& content = app.AddSystem<ContentSystem>(std::filesystem::temp_directory_path());
    RegisterToolkitMoreTypes(content.Types());
    SceneObject& original = scene.CreateObject("OneShot");
    original.AddComponent<AudioSource>();
    OneShotAudioSource& component = original.AddComponent<OneShotAudioSource>();
    const auto pool = ObjectPool<OneShotAudioSource>::GetOrCreatePool(component, 10);
    for (int frame = 0; frame < 12; ++frame) {
        app.Step(1.0f / 60.0f);
    }
    // Long enough never to end within the run.
    AudioClip clip({SoundPart{.duration = 500}});
    for (int i = 0; i < 10; ++i) {
        // The request is given the clip's address, so the clip must outlive the frames that play
        // it.
        pool->Get()->PlayOneShot(PlayAudioRequest(&clip, 0.5f));
    }
    // One frame after the sounds start, so that its work stays out of the count and the timing.
    app.Step(1.0f / 60.0f);

    const std::size_t before = bench::Allocations();
    for (auto _ : state) {
        app.Step(1.0f / 60.0f);
    }
    CountAllocations(state, before);
    // Stays at 10 as long as no effect has gone back to the pool.
    state.counters["playing"] = static_cast<double>(pool->UsedInstanceCount());
}
BENCHMARK(FrameWithTenEffectsPlaying)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rotfang
