#include "bench/shipped_content.hpp"
#include "bench/thread_timing.hpp"
#include "data/economy/game_catalogue.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/static_merge.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/template.hpp"
#include "missions/rooms/camera_controller.hpp"
#include "missions/rooms/room_asset_pack.hpp"
#include "missions/rooms/room_check.hpp"
#include "missions/rooms/room_enemy_spawning.hpp"
#include "missions/rooms/room_instance.hpp"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cstdlib>

namespace rotfang {
namespace {

constexpr glm::ivec2 Resolution{540, 960};
/// The mission camera as its scene sets it: its follow offset, held on the room's middle, its fit to the
/// room's width, and its lean.
constexpr Vec3 FollowOffset{0, 73.1f, -61.3f};
constexpr float RoomFovBuffer = -0.15f;
constexpr float FitDistance = FollowOffset.y;
constexpr float Lean = 24;
/// Where the player stands from the room's near edge, as a share of its depth, early in a fight.
constexpr float PlayerDepth = 0.3f;
/// The mission's sun.
constexpr Vec3 SunTurn{50, 30, 0};

/// The busiest kind of shipped room, a world's Infestation (its street full of walkers between the world's
/// scenery, lamps and all), built as a mission builds it with its units spawned and its still pieces merged,
/// and drawn as the window draws it at 540x960. Only the drawing is timed: nothing moves. With `overlap` each
/// frame's scene is finished in the next frame, as the window does.
void DrawBusiestRoom(benchmark::State& state) {
    const auto world = static_cast<int>(state.range(0));
    const auto samples = static_cast<int>(state.range(1));
    const bool overlap = state.range(2) != 0;
    ManualClock clock;
    Application app({.seed = 1, .clock = &clock});
    ContentSystem* shipped = AddShippedContent(app, state);
    if (shipped == nullptr) {
        return;
    }
    ContentSystem& content = *shipped;
    UseGameCatalogues();
    if (!Physics::Exists()) {
        app.AddSystem<Physics>();
    }
    Renderer& renderer = app.AddSystem<Renderer>(
        RendererOptions{.resolution = Resolution, .samples = samples, .overlapFrames = overlap});
    Scene& scene = app.Scenes().CreateScene("Bench");
    app.Scenes().SetActiveScene(scene);

    const std::string path = fmt::format("Rooms/World {}/Infestation", world);
    const RoomAssetPack* pack = RoomAssetPack::LoadWorldAssetPack(world);
    auto* room = dynamic_cast<Template*>(&content.Assets().LoadObject(path));
    if (pack == nullptr || room == nullptr) {
        state.SkipWithError(fmt::format("{} cannot be built", path).c_str());
        return;
    }
    RoomInstance& built = BuildAuthoredRoom(*room, *pack, scene);
    RoomEnemySpawning::SpawnEnemies(built);
    MergeStaticBatches(built.GetSceneObject());

    const Bounds& bounds = built.GetBounds();
    const Vec3 player{bounds.center.x, 0, bounds.Min().z + bounds.Size().z * PlayerDepth};
    SceneObject& eye = scene.CreateObject("Camera");
    eye.GetTransform().SetPosition(player + FollowOffset);
    eye.GetTransform().LookAt(player);
    Camera& camera = eye.AddComponent<Camera>();
    const float aspect = static_cast<float>(Resolution.x) / static_cast<float>(Resolution.y);
    camera.SetFieldOfView(CameraController::FieldOfViewForWidth(bounds.Size().x, RoomFovBuffer, aspect, FitDistance));
    camera.SetClipPlanes(1, 300);
    camera.SetLean(Lean);
    SceneObject& sun = scene.CreateObject("Sun");
    sun.GetTransform().SetRotation(Euler(SunTurn));
    Light& light = sun.AddComponent<Light>();
    light.SetColor(Color::FromHex("#FFE4BC").value_or(Color::White));
    light.SetIntensity(0.78f);

    app.Step(1.0f / 60);
    // With overlapping frames the first frame ends in the next one, which then builds the code that settles
    // the samples: it ends here, before the timing.
    renderer.Finish();
    // The game's own thread shades the corners and bins the triangles for the rasteriser's threads: that
    // part of the frame does not spread over the cores.
    DrawFramesTimingTheThread(state, renderer);
    renderer.SetPhaseTiming(true);
    RenderStats phases;
    constexpr int TimedFrames = 10;
    for (int frame = 0; frame < TimedFrames; ++frame) {
        renderer.Draw();
        const RenderStats& stats = renderer.LastStats();
        phases.shadowMs += stats.shadowMs / TimedFrames;
        phases.surfaceMs += stats.surfaceMs / TimedFrames;
        phases.outlineMs += stats.outlineMs / TimedFrames;
        phases.postMs += stats.postMs / TimedFrames;
    }
    renderer.SetPhaseTiming(false);
    renderer.Finish();
    if (const char* picture = std::getenv("ROTFANG_BENCH_PICTURE"); picture != nullptr) {
        renderer.MainTarget().Read().SavePng(fmt::format("{}-room-{}-{}.png", picture, world, samples));
    }
    state.counters["ms_shadow"] = phases.shadowMs;
    state.counters["ms_surface"] = phases.surfaceMs;
    state.counters["ms_outline"] = phases.outlineMs;
    state.counters["ms_post"] = phases.postMs;
    state.counters["draw_calls"] = renderer.LastStats().drawCalls;
    state.counters["vertices"] = static_cast<double>(renderer.LastStats().vertices);
}

BENCHMARK(DrawBusiestRoom)
    ->ArgNames({"world", "samples", "overlap"})
    ->ArgsProduct({{1, 2, 3, 4}, {1, 4}, {0, 1}})
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

}  // namespace
}  // namespace rotfang
