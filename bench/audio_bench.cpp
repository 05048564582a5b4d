/*
 * Times how long a sound recipe takes to become sound, for one piece of music and one gunshot.
 * Both benchmarks go through one helper, which loads the clip once before the loop, so reading the
 * file is not measured.
 */
#include "app/game_content.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_types.hpp"
#include "engine/content/asset_library.hpp"

#include <benchmark/benchmark.h>

namespace rotfang {

namespace {

/// Synthesises a shipped recipe anew each time, as its first use in the game does.
void Synthesise(benchmark::State& state, const char* path) {
    const AssetsFolder folder = FindAssetsFolder("");
    if (!folder.problem.empty()) {
        state.SkipWithError(folder.problem.c_str());
        return;
    }
    TypeRegistry types;
    RegisterAudioTypes(types);
    AssetLibrary assets(folder.path, types);
    const AudioClip& clip = assets.Load<AudioClip>(path);
    for (auto _ : state) {
        // Nothing else uses the result, so without this the compiler could drop the work.
        benchmark::DoNotOptimize(clip.Synthesise());
    }
    // Reported so that the time can be set against the length of the sound.
    state.counters["clip_seconds"] = clip.Length();
}

void SynthesiseTheMenuLoop(benchmark::State& state) {
    Synthesise(state, "Sounds/Music/Menu");
}

void SynthesiseAGunshot(benchmark::State& state) {
    Synthesise(state, "Sounds/Weapons/Gunshot");
}

}  // namespace

BENCHMARK(SynthesiseTheMenuLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(SynthesiseAGunshot)->Unit(benchmark::kMicrosecond);

}  // namespace rotfang
