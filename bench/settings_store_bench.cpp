/*
 * Times changing one record and flushing it to a settings store in a temporary folder of its own.
 */
#include "engine/core/log.hpp"
#include "engine/platform/sqlite_settings_store.hpp"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace rotfang {

namespace {

// The game's usual flush: one key changed, most often the player's record of some kilobytes.
void SettingsFlushOfOneRecord(benchmark::State& state) {
    std::string folder = (std::filesystem::temp_directory_path() / "rotfang-bench-XXXXXX").string();
    // mkdtemp writes the chosen name over the six X's, so the string must be writable and end in
    // them.
    if (::mkdtemp(folder.data()) == nullptr) {
        state.SkipWithError("cannot make a temporary folder");
        return;
    }
    {
        // The store lives in an inner block so that it is destroyed before its folder is removed.
        SqliteSettingsStore store{folder};
        const std::string record(static_cast<std::size_t>(state.range(0)), 'r');
        int saves = 0;
        for (auto _ : state) {
            // The rising number in front makes each value differ from the last, so every flush has
            // a change.
            store.SetString("PlayerProgress_9", fmt::format("{}{}", saves++, record));
            benchmark::DoNotOptimize(store.Flush());
        }
    }
    std::filesystem::remove_all(folder);
}

}  // namespace

BENCHMARK(SettingsFlushOfOneRecord)->Arg(100)->Arg(20'000)->Unit(benchmark::kMicrosecond);

}  // namespace rotfang
