#include "engine/physics/collider.hpp"
#include "engine/scene/component_types.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/lifecycle.hpp"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cstdlib>
#include <fstream>

namespace rotfang {
namespace {

/// A component with a few fields of the usual kinds, one of them a ref into its own copy.
class Marker : public Component {
public:
    static void Describe(Fields<Marker>& fields) {
        fields.Add("range", &Marker::_range);
        fields.Add("label", &Marker::_label);
        fields.Add("anchor", &Marker::_anchor);
    }

private:
    float _range = 0;
    std::string _label;
    Ref<SceneObject> _anchor;
};

constexpr int PartCount = 4;
constexpr int ObjectCount = 20;

/// A root with four parts and fifteen bits under them: twenty objects, each with a marker and a box.
std::string SquadYaml() {
    std::string text =
        "components:\n  Rigidbody: {mass: 80}\n  Marker: {range: 9, label: Squad, anchor: Part0}\n"
        "  BoxCollider: {size: [1, 2, 1]}\nchildren:\n";
    int objects = 1 + PartCount;
    for (int part = 0; part < PartCount; ++part) {
        text += fmt::format("  Part{}:\n    position: [{}, 0, 0]\n    components:\n", part, part);
        text += "      Marker: {range: 2, label: Part, anchor: ..}\n      BoxCollider: {size: [0.5, 0.5, 0.5]}\n";
        text += "    children:\n";
        for (int bit = 0; bit < 4 && objects < ObjectCount; ++bit, ++objects) {
            text += fmt::format("      Bit{}:\n        position: [0, {}, 0]\n        components:\n", bit, bit);
            text +=
                "          Marker: {range: 1, label: Bit, anchor: ../..}\n"
                "          BoxCollider: {center: [0, 0.5, 0]}\n";
        }
    }
    return text;
}

/// Copies a template of twenty objects into the scene and destroys the copy again.
void CopyOfATwentyObjectTemplate(benchmark::State& state) {
    std::string folder = (std::filesystem::temp_directory_path() / "rotfang-bench-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    std::filesystem::create_directories(std::filesystem::path(folder) / "Units");
    std::ofstream(std::filesystem::path(folder) / "Units" / "Squad.yaml") << SquadYaml();
    {
        ManualClock clock;
        Application app({.seed = 1, .clock = &clock});
        app.Scenes().CreateScene("Bench");
        ContentSystem& content = app.AddSystem<ContentSystem>(folder);
        RegisterComponent<Marker>(content.Types(), "Marker");
        content.Instantiate("Units/Squad");  // builds the prototype once

        for (auto _ : state) {
            SceneObject& copy = content.Instantiate("Units/Squad");
            DestroyImmediate(copy);
            app.Step(0);  // frees what was destroyed
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(CopyOfATwentyObjectTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rotfang
