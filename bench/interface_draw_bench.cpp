#include "bench/shipped_content.hpp"
#include "engine/core/time.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/ui_system.hpp"

#include <benchmark/benchmark.h>

namespace rotfang {
namespace {

/// The kit sheet, every piece of the shared interface on one screen, laid out and drawn by the renderer with
/// no scene behind it, at 540x960 and at 1080x1920.
void DrawKitSheet(benchmark::State& state) {
    const auto scale = static_cast<int>(state.range(0));
    const glm::ivec2 resolution = glm::ivec2{540, 960} * scale;
    ManualClock clock;
    Application app({.seed = 1, .clock = &clock});
    std::filesystem::path folder;
    ContentSystem* shipped = AddShippedContent(app, state, &folder);
    if (shipped == nullptr) {
        return;
    }
    ContentSystem& content = *shipped;
    UiSystem& interface = app.AddSystem<UiSystem>();
    interface.SetScreenPixels(Vec2(resolution));
    interface.Textures().SetRoot(folder);
    Renderer& renderer = app.AddSystem<Renderer>(RendererOptions{.resolution = resolution});
    Scene& scene = app.Scenes().CreateScene("Bench");
    app.Scenes().SetActiveScene(scene);
    content.Instantiate("Interface/Screens/KitSheet", {.scene = &scene});
    app.Step(1.0f / 60);  // pictures and glyphs rasterised and uploaded once, as after the first frame

    for (auto _ : state) {
        app.Step(1.0f / 60);
        renderer.Finish();
    }
    state.counters["quads"] = static_cast<double>(interface.DrawList().QuadCount());
    state.counters["draw_calls"] = renderer.LastStats().drawCalls;
}
BENCHMARK(DrawKitSheet)->ArgName("scale")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rotfang
