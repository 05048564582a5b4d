/*
 * Times layout, draw list building and software rasterising of one made-up menu, without opening a
 * window. CardScreen builds the whole object tree in its constructor, outside the timed loops, and
 * the benchmarks then call UiSystem directly; the application is never stepped. Nothing changes
 * the tree between iterations, so the times are those of a warm, unchanged screen.
 */
#include "engine/scene/application.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/software_raster.hpp"
#include "engine/ui/ui_system.hpp"

#include <benchmark/benchmark.h>

namespace rotfang {
namespace {

// The parent takes ownership of the new object, so the returned reference is good only while the
// parent keeps that child.
SceneObject& Child(SceneObject& parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax, Vec2 sizeDelta) {
    SceneObject& object = parent.AdoptChild(std::make_unique<SceneObject>(name));
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetSizeDelta(sizeDelta);
    return object;
}

/// A menu of 50 cards in a grid, each a panel, an icon, a name and a button: 200 elements.
struct CardScreen {
    explicit CardScreen(Vec2 screenPixels) : app({.seed = 1, .clock = &clock}) {
        ui = &app.AddSystem<UiSystem>();
        ui->SetScreenPixels(screenPixels);
        Scene& scene = app.Scenes().CreateScene("Bench");
        SceneObject& root = scene.CreateObject("Canvas");
        root.AddComponent<RectTransform>();
        root.AddComponent<Canvas>();
        SceneObject& grid = Child(root, "Grid", {0, 0}, {1, 1}, {-20, -20});
        grid.AddComponent<GridLayout>().SetCell({100, 80}, {5, 5}, 5);
        // Each turn makes four objects (card, icon, name, buy button), so 50 turns give the 200
        // elements; the canvas and the grid come on top of them.
        for (int i = 0; i < 50; i++) {
            SceneObject& card = Child(grid, fmt::format("Card{}", i), {0, 0}, {0, 0}, {100, 80});
            auto& panel = card.AddComponent<Image>();
            panel.SetType(ImageType::Sliced);
            panel.SetColor({0.25f, 0.22f, 0.6f, 1});
            Child(card, "Icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 40}).AddComponent<Image>();
            auto& name = Child(card, "Name", {0, 0}, {1, 0.4f}, {0, 0}).AddComponent<Label>();
            name.SetText(fmt::format("Item {}", i));
            name.SetFontSize(16);
            SceneObject& buy = Child(card, "Buy", {1, 1}, {1, 1}, {44, 44});
            buy.AddComponent<Image>().SetColor({1, 0.78f, 0.16f, 1});
            buy.AddComponent<Button>();
        }
        ui->BuildDrawList();  // glyphs rasterised once, as after the first frame
    }

    // The clock must stay declared before the application, which is given its address: members are
    // built in this order and destroyed in reverse, so the clock outlives its user.
    ManualClock clock;
    Application app;
    UiSystem* ui = nullptr;
};

void LayoutAndDrawListOf200Elements(benchmark::State& state) {
    // The argument multiplies both sides: 1 lays out 540x960 and 2 lays out 1080x1920, with the
    // same 50 cards.
    const float scale = static_cast<float>(state.range(0));
    CardScreen screen(Vec2(540, 960) * scale);
    for (auto _ : state) {
        benchmark::DoNotOptimize(screen.ui->BuildDrawList().QuadCount());
    }
    // Read after the loop, so it adds nothing to the measured time.
    state.counters["quads"] = static_cast<double>(screen.ui->DrawList().QuadCount());
}
BENCHMARK(LayoutAndDrawListOf200Elements)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// Uses the same screen size as the scale 1 run above, so the two times can be set side by side.
void LayoutOnlyOf200Elements(benchmark::State& state) {
    CardScreen screen({540, 960});
    for (auto _ : state) {
        screen.ui->Layout();
    }
}
BENCHMARK(LayoutOnlyOf200Elements)->Unit(benchmark::kMicrosecond);

void SoftwareRasterOf200Elements(benchmark::State& state) {
    CardScreen screen({540, 960});
    // Built once and held by reference: the loop must not build the list again, or it would time
    // more than the rasteriser.
    const UiDrawList& list = screen.ui->BuildDrawList();
    for (auto _ : state) {
        // A fresh black image each turn gives every pass the same background; making and filling
        // it is part of the measured time. Its size matches the screen given to CardScreen.
        CpuImage image = FilledImage(540, 960, Color::Black);
        RasteriseDrawList(list, screen.ui->Textures(), image);
        benchmark::DoNotOptimize(image.pixels.data());
    }
}
BENCHMARK(SoftwareRasterOf200Elements)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rotfang
