/*
 * Enters the toolkit's sound and motion components into the caller's type registry, so that a
 * single call adds the whole group. The function keeps no state of its own, and none of its lines
 * uses the result of another.
 */
#include "toolkit/toolkit_more_types.hpp"

#include "engine/scene/component_types.hpp"
#include "toolkit/motion/motion_components.hpp"
#include "toolkit/sound/one_shot_audio_source.hpp"
#include "toolkit/sound/sound_manager.hpp"

namespace rotfang {

// The text beside each class is a plain literal equal to the class's name, not derived from the
// type. Renaming a class therefore leaves its registered name as it was until the string is
// changed too.
void RegisterToolkitMoreTypes(TypeRegistry& types) {
    RegisterComponent<OneShotAudioSource>(types, "OneShotAudioSource");
    RegisterComponent<SoundManager>(types, "SoundManager");
    RegisterComponent<Billboard>(types, "Billboard");
    RegisterComponent<PendulumAnimationController>(types, "PendulumAnimationController");
    RegisterComponent<ScalePulsator>(types, "ScalePulsator");
    RegisterComponent<AAAAA>(types, "AAAAA");
    RegisterComponent<BounceAnimationController>(types, "BounceAnimationController");
    RegisterComponent<CameraShake>(types, "CameraShake");
    RegisterComponent<PulseAnimationController>(types, "PulseAnimationController");
    RegisterComponent<ParticleSystemAutoplay>(types, "ParticleSystemAutoplay");
    RegisterComponent<RenderQueueModifier>(types, "RenderQueueModifier");
    RegisterComponent<Rotator>(types, "Rotator");
    RegisterComponent<RotatorController>(types, "RotatorController");
    RegisterComponent<Tilter>(types, "Tilter");
    RegisterComponent<TilterAnimator>(types, "TilterAnimator");
    RegisterComponent<TilterController>(types, "TilterController");
    RegisterComponent<SinRot>(types, "SinRot");
    RegisterComponent<TestCompression>(types, "TestCompression");
}

}  // namespace rotfang
