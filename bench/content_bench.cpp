/*
 * Times two parts of content loading apart from each other: parsing YAML text, and copying a
 * described struct field by field. The text is generated in memory and the struct is defined here,
 * so neither benchmark reads a file. Both prepare their input before the loop, which leaves only
 * the parsing or the copying to be measured.
 */
#include "engine/content/fields.hpp"
#include "engine/content/type_registry.hpp"
#include "engine/content/yaml_reader.hpp"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

namespace rotfang {

namespace {

/// About a megabyte of rooms, enemies and steps, shaped like the game's own files.
std::string MegabyteOfYaml() {
    constexpr size_t Megabyte = 1 << 20;
    std::string text;
    // The size is checked before each entry is added, so the text ends at or just over a megabyte,
    // by less than one entry.
    for (int i = 0; text.size() < Megabyte; ++i) {
        // Doubled braces come out as single ones in the YAML, while {0}, {1} and {2} take the
        // arguments. The values vary from entry to entry: i = 31 gives a startingLife of 11 and a
        // last offset of 3.
        text += fmt::format(
            "Enemy{0}:\n"
            "  base: Enemies/Zombie\n"
            "  components:\n"
            "    Damageable: {{startingLife: {1}, armour: 0.25}}\n"
            "    Enemy: {{touchDamage: 4, spawnRarity: 3, firingPoint: Model/Head/Mouth}}\n"
            "    BehaviourTree:\n"
            "      Sequence:\n"
            "        - WaitForEnemyBusyEnd\n"
            "        - AttackAction: {{attackData: Attacks/AcidLob, offset: [0, 1.5, {2}]}}\n"
            "        - WanderAction\n"
            "  tint: \"#FFC629\"\n",
            i, 10 + i % 30, i % 7);
    }
    return text;
}

/// A described struct of twenty fields of the usual kinds.
struct Tuning {
    static void Describe(Fields<Tuning>& fields) {
        fields.Add("a0", &Tuning::a0).Add("a1", &Tuning::a1).Add("a2", &Tuning::a2).Add("a3", &Tuning::a3);
        fields.Add("b0", &Tuning::b0).Add("b1", &Tuning::b1).Add("b2", &Tuning::b2).Add("b3", &Tuning::b3);
        fields.Add("c0", &Tuning::c0).Add("c1", &Tuning::c1).Add("c2", &Tuning::c2).Add("c3", &Tuning::c3);
        fields.Add("d0", &Tuning::d0).Add("d1", &Tuning::d1).Add("d2", &Tuning::d2).Add("d3", &Tuning::d3);
        fields.Add("e0", &Tuning::e0).Add("e1", &Tuning::e1).Add("e2", &Tuning::e2).Add("e3", &Tuning::e3);
    }
    float a0 = 1, a1 = 2, a2 = 3, a3 = 4;
    int b0 = 1, b1 = 2, b2 = 3, b3 = 4;
    bool c0 = true, c1 = false, c2 = true, c3 = false;
    Vec3 d0{1}, d1{2}, d2{3}, d3{4};
    // The first three fit inside the string object in the common standard libraries; the last, at
    // 35 characters, needs memory of its own, so both kinds of copy are covered.
    std::string e0 = "Props/Crate", e1 = "Props/Barrel", e2 = "walker", e3 = "a name longer than the small buffer";
};

void ParseMegabyteOfYaml(benchmark::State& state) {
    const std::string text = MegabyteOfYaml();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ParseYaml(text, "rooms.yaml"));
    }
    // Lets the benchmark report bytes per second as well as time per parse.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(ParseMegabyteOfYaml)->Unit(benchmark::kMillisecond);

void CopyDescribedStructOfTwentyFields(benchmark::State& state) {
    const TypeRegistry types;
    CopyContext context(types);
    const Tuning from;
    // Kept across iterations, so that the loop times copying over an existing value and not
    // building a new one.
    Tuning to;
    for (auto _ : state) {
        CopyValue(from, to, context);
        benchmark::DoNotOptimize(to);
    }
}
BENCHMARK(CopyDescribedStructOfTwentyFields);

}  // namespace

}  // namespace rotfang
