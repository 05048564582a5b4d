/*
 * Times whole application steps over twenty small zombie hierarchies that share one loaded
 * animator controller. The setup registers the animation types with the content system, loads the
 * controller and hands it to an animator on each root object. After that the loop only advances
 * the clock and steps the application, so building the scene and loading the files stay out of the
 * measured time.
 */
#include "app/game_content.hpp"
#include "engine/animation/animation_system.hpp"
#include "engine/animation/animation_types.hpp"
#include "engine/animation/animator.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/scene_object.hpp"

#include <benchmark/benchmark.h>

namespace rotfang {
namespace {

/// Twenty of the shipped zombies shuffling at different speeds: the animators' share of a busy room.
void FrameWithTwentyAnimatedZombies(benchmark::State& state) {
    const AssetsFolder assets = FindAssetsFolder("/proc/self/exe");
    if (assets.path.empty()) {
        state.SkipWithError(assets.problem.c_str());
        return;
    }
    ManualClock clock;
    Application app({.seed = 1, .clock = &clock});
    app.AddSystem<AnimationSystem>();
    ContentSystem& content = app.AddSystem<ContentSystem>(assets.path);
    RegisterAnimationTypes(content.Types());
    auto& controller = content.Load<AnimatorController>("Animations/Zombie/Zombie");
    Scene& scene = app.Scenes().CreateScene("Bench");
    for (int i = 0; i < 20; ++i) {
        SceneObject& zombie = scene.CreateObject("Zombie");
        SceneObject& body = scene.CreateObject("Body");
        body.SetParent(&zombie, false);
        for (const char* joint : {"Head", "ArmL", "ArmR"}) {
            scene.CreateObject(joint).SetParent(&body, false);
        }
        for (const char* joint : {"LegL", "LegR"}) {
            scene.CreateObject(joint).SetParent(&zombie, false);
        }
        Animator& animator = zombie.AddComponent<Animator>();
        animator.SetController(&controller);
        // Five speeds from 0 to 0.6, each shared by four zombies: i = 7 gives 7 % 5 = 2 and so
        // 0.3.
        animator.SetFloat("Movement", static_cast<float>(i % 5) * 0.15f);
    }
    for (auto _ : state) {
        // The clock moves by hand, by the same sixtieth that the step is given, so every run sees
        // the same passage of time.
        clock.Advance(1.0f / 60);
        app.Step(1.0f / 60);
    }
}
BENCHMARK(FrameWithTwentyAnimatedZombies)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rotfang
