#include "bench/allocation_counter.hpp"
#include "engine/scene/application.hpp"
#include "toolkit/core/mono_helper.hpp"
#include "toolkit/settings/json_util.hpp"
#include "toolkit/timing/timer.hpp"

#include <benchmark/benchmark.h>

#include <map>
#include <vector>

namespace rotfang {
namespace {

/// A frame of the hidden host object with a hundred countdowns running: the walk over the running
/// timers reuses its list, so a warm frame allocates nothing.
void FrameWithHundredTimers(benchmark::State& state) {
    ManualClock clock;
    Application app({.seed = 1, .clock = &clock});
    app.Scenes().CreateScene("Bench");
    int ticks = 0;
    std::vector<std::shared_ptr<Timer>> timers;
    timers.reserve(100);
    for (int i = 0; i < 100; ++i) {
        timers.push_back(Timer::StartNewTimer(1'000'000, [&ticks](int) { ++ticks; }, true, {}));
    }
    app.Step(1.0f / 60.0f);

    const std::size_t before = bench::Allocations();
    for (auto _ : state) {
        app.Step(1.0f / 60.0f);
    }
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(bench::Allocations() - before), benchmark::Counter::kAvgIterations);
    benchmark::DoNotOptimize(ticks);
}
BENCHMARK(FrameWithHundredTimers)->Unit(benchmark::kMicrosecond);

struct BenchRecord {
    static void Describe(Fields<BenchRecord>& fields) {
        fields.Add("coins", &BenchRecord::coins);
        fields.Add("volume", &BenchRecord::volume);
        fields.Add("levels", &BenchRecord::levels);
        fields.Add("cards", &BenchRecord::cards);
    }
    int coins = 1200;
    float volume = 0.75f;
    std::vector<int> levels = std::vector<int>(200, 7);
    std::map<std::string, int> cards;
};

/// Writing and reading back a record of about two kilobytes, as every save and load of the game does.
void StoredRecordRoundTrip(benchmark::State& state) {
    BenchRecord record;
    for (int i = 0; i < 50; ++i) {
        record.cards[fmt::format("weapon-{}", i)] = i;
    }
    size_t bytes = 0;
    for (auto _ : state) {
        const std::optional<std::string> text = JsonUtil::Serialize(record);
        if (!text) {
            state.SkipWithError("the record could not be written");
            break;
        }
        bytes = text->size();
        benchmark::DoNotOptimize(JsonUtil::Deserialize<BenchRecord>(*text));
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(StoredRecordRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rotfang
