#include "bench/shipped_content.hpp"
#include "bench/thread_timing.hpp"
#include "engine/core/time.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/post_effects.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/skinned_model.hpp"
#include "engine/render/static_merge.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace rotfang {
namespace {

constexpr glm::ivec2 Resolution{540, 960};
constexpr int Zombies = 20;
constexpr int Columns = 5;
/// The room camera: high above and behind, looking down the room.
constexpr Vec3 CameraOffset{0, 92, -46};
constexpr float CameraFieldOfView = 20.2f;
/// Units lean away from the camera so that faces show.
constexpr float UnitLean = 24;
/// The particles of the room are shared among this many effects.
constexpr int Effects = 10;
constexpr float ParticleLifetime = 1;

/// Effects spread over the room that keep about `count` particles out between them.
void AddParticles(Scene& scene, int count) {
    for (int i = 0; i < Effects; ++i) {
        SceneObject& object = scene.CreateObject("Effect");
        object.GetTransform().SetPosition({-8 + 1.8f * static_cast<float>(i), 1.5f, -6 + 1.3f * static_cast<float>(i)});
        ParticleSystem& system = object.AddComponent<ParticleSystem>();
        system.SetEmissionRate(static_cast<float>(count) / Effects / ParticleLifetime);
        system.SetStartLifetime(ParticleLifetime);
        system.SetStartSize(FloatRange(0.3f, 0.8f));
        system.SetStartColor(ColorRange(Color::FromHex("#FFE94A").value_or(Color::White),
                                        Color::FromHex("#FF8A3C").value_or(Color::White)));
        system.Simulate(ParticleLifetime);
    }
}

/// The room's camera, high above and behind, and its warm sun.
void AddCameraAndSun(Scene& scene) {
    SceneObject& eye = scene.CreateObject("Camera");
    eye.GetTransform().SetPosition(CameraOffset);
    eye.GetTransform().LookAt(Vec3{0});
    Camera& camera = eye.AddComponent<Camera>();
    const float distance = glm::length(CameraOffset);
    camera.SetFieldOfView(CameraFieldOfView);
    camera.SetClipPlanes(distance * 0.4f, distance * 2);

    SceneObject& sun = scene.CreateObject("Sun");
    sun.GetTransform().SetForward(-glm::normalize(Vec3{-0.5f, 0.8f, -0.33f}));
    Light& light = sun.AddComponent<Light>();
    light.SetColor(Color::FromHex("#FFE4BC").value_or(Color::White));
    light.SetIntensity(0.78f);
}

/// Twenty walkers on an asphalt floor under the room's sun and camera, at 540x960, with particles when asked.
void DrawTwentyZombies(benchmark::State& state) {
    const auto quality = static_cast<RenderQuality>(state.range(0));
    const auto samples = static_cast<int>(state.range(1));
    ManualClock clock;
    Application app({.seed = 1, .clock = &clock});
    ContentSystem* shipped = AddShippedContent(app, state);
    if (shipped == nullptr) {
        return;
    }
    ContentSystem& content = *shipped;
    Renderer& renderer =
        app.AddSystem<Renderer>(RendererOptions{.resolution = Resolution, .samples = samples, .quality = quality});
    Scene& scene = app.Scenes().CreateScene("Bench");
    app.Scenes().SetActiveScene(scene);

    AddCameraAndSun(scene);

    // The room's vignette, laid over the picture as in the game.
    scene.CreateObject("Post").AddComponent<PostProcessVolume>().SetVignette(VignetteSettings{});

    SceneObject& floor = scene.CreateObject("Floor");
    floor.GetTransform().SetPosition({0, -0.05f, 0});
    MeshRenderer& ground = floor.AddComponent<MeshRenderer>();
    ground.SetShape({.primitive = Primitive::Box, .size = {20, 0.1f, 34}});
    ground.GetMaterial().SetColorName("#4F5A82");

    std::size_t perZombie = 0;
    for (int i = 0; i < Zombies; ++i) {
        const int row = i / Columns;
        const Vec3 place{-7.2f + 3.6f * static_cast<float>(i % Columns), 0, -9 + 5 * static_cast<float>(row)};
        SceneObject& zombie = content.Instantiate("Models/Walker", {.scene = &scene, .position = place});
        zombie.GetTransform().SetEulerAngles({UnitLean, static_cast<float>(i * 37 % 360), 0});
        if (i == 0) {
            for (MeshRenderer* part : zombie.GetComponentsInChildren<MeshRenderer>()) {
                perZombie += part->Mesh().data.TriangleCount();
            }
        }
        if (state.range(2) != 0) {
            MergeStatic(zombie);
        }
        // Without its skin each part of a walker draws on its own.
        if (SkinnedModel* skin = zombie.GetComponent<SkinnedModel>(); skin != nullptr && state.range(4) == 0) {
            skin->SetEnabled(false);
        }
    }

    AddParticles(scene, static_cast<int>(state.range(3)));

    for (auto _ : state) {
        app.Step(1.0f / 60);
        renderer.Finish();
    }
    // One more frame, waited for phase by phase, shows where the time goes.
    renderer.SetPhaseTiming(true);
    RenderStats phases;
    constexpr int TimedFrames = 10;
    for (int frame = 0; frame < TimedFrames; ++frame) {
        app.Step(1.0f / 60);
        const RenderStats& stats = renderer.LastStats();
        phases.collectMs += stats.collectMs / TimedFrames;
        phases.shadowMs += stats.shadowMs / TimedFrames;
        phases.surfaceMs += stats.surfaceMs / TimedFrames;
        phases.outlineMs += stats.outlineMs / TimedFrames;
        phases.postMs += stats.postMs / TimedFrames;
    }
    // A picture of the scene, to look at beside the game's mock-ups.
    if (const char* picture = std::getenv("ROTFANG_BENCH_PICTURE"); picture != nullptr && state.range(2) == 0) {
        renderer.MainTarget().Read().SavePng(
            fmt::format("{}-{}-{}-{}-{}.png", picture, state.range(0), state.range(1), state.range(3), state.range(4)));
    }
    state.counters["ms_collect"] = phases.collectMs;
    state.counters["ms_shadow"] = phases.shadowMs;
    state.counters["ms_surface"] = phases.surfaceMs;
    state.counters["ms_outline"] = phases.outlineMs;
    state.counters["ms_post"] = phases.postMs;
    state.counters["zombie_triangles"] = static_cast<double>(perZombie);
    state.counters["triangles_drawn"] = static_cast<double>(renderer.LastStats().triangles);
    state.counters["draw_calls"] = renderer.LastStats().drawCalls;
    int particles = 0;
    for (ParticleSystem* system : scene.FindAll<ParticleSystem>()) {
        particles += system->ParticleCount();
    }
    state.counters["particles"] = particles;
}
BENCHMARK(DrawTwentyZombies)
    ->ArgNames({"high", "samples", "merged", "particles", "skinned"})
    ->Args({1, 1, 0, 0, 0})
    ->Args({1, 1, 0, 0, 1})
    ->Args({1, 2, 0, 0, 1})
    ->Args({1, 4, 0, 0, 1})
    ->Args({0, 1, 0, 0, 1})
    ->Args({1, 1, 1, 0, 0})
    ->Args({1, 1, 0, 500, 0})
    ->Args({1, 1, 1, 500, 0})
    ->Args({1, 1, 0, 500, 1})
    // Wall time, and the processor time of every thread: the rasteriser's too, which is steadier on a
    // busy machine.
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

/// `draws` smooth spheres of `segments` around, each drawn on its own, spread over the room's view under its
/// sun: set beside each other, runs of the same triangles in fewer or more draws tell how much of the game's
/// thread goes on each draw and how much on each triangle. No ink, so each sphere is two draws, its shadow
/// and its surface.
void DrawManyMeshes(benchmark::State& state) {
    const auto draws = static_cast<int>(state.range(0));
    const auto segments = static_cast<int>(state.range(1));
    ManualClock clock;
    Application app({.seed = 1, .clock = &clock});
    if (AddShippedContent(app, state) == nullptr) {
        return;
    }
    Renderer& renderer = app.AddSystem<Renderer>(RendererOptions{.resolution = Resolution, .samples = 4});
    Scene& scene = app.Scenes().CreateScene("Bench");
    app.Scenes().SetActiveScene(scene);
    AddCameraAndSun(scene);

    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(draws))));
    constexpr Vec2 Area{16, 28};
    const float step = std::min(Area.x, Area.y) / static_cast<float>(columns);
    for (int i = 0; i < draws; ++i) {
        const int row = i / columns;
        SceneObject& ball = scene.CreateObject("Ball");
        ball.GetTransform().SetPosition({-Area.x / 2 + step * (static_cast<float>(i % columns) + 0.5f), step / 2,
                                         -Area.y / 2 + step * 1.7f * (static_cast<float>(row) + 0.5f)});
        MeshRenderer& mesh = ball.AddComponent<MeshRenderer>();
        mesh.SetShape({.primitive = Primitive::Sphere, .size = Vec3{step * 0.8f}, .segments = segments});
        mesh.SetOutlineWidth(0);
    }

    app.Step(1.0f / 60);
    DrawFramesTimingTheThread(state, renderer);
    state.counters["draw_calls"] = renderer.LastStats().drawCalls;
    state.counters["triangles_drawn"] = static_cast<double>(renderer.LastStats().triangles);
}
BENCHMARK(DrawManyMeshes)
    ->ArgNames({"draws", "segments"})
    ->ArgsProduct({{64, 256, 1024}, {10, 20, 40}})
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5);

}  // namespace
}  // namespace rotfang
