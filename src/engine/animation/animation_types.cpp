/*
 * Registers the animation's assets, tracks, markers and components with the given registry, under
 * the names written here as strings. Tracks and markers are registered with a second type that
 * groups them, and components go through RegisterComponent.
 */
#include "engine/animation/animation_types.hpp"

#include "engine/animation/animator.hpp"
#include "engine/animation/timeline_player.hpp"
#include "engine/animation/virtual_camera.hpp"
#include "engine/scene/component_types.hpp"

namespace rotfang {

void RegisterAnimationTypes(TypeRegistry& types) {
    types.Register<AnimationClip>("AnimationClip");
    types.Register<AnimatorController>("AnimatorController");
    types.Register<Timeline>("Timeline");

    types.Register<AnimationTrack, TimelineTrack>("AnimationTrack");
    types.Register<ActivationTrack, TimelineTrack>("ActivationTrack");
    types.Register<ControlTrack, TimelineTrack>("ControlTrack");
    types.Register<BehaviourTrack, TimelineTrack>("BehaviourTrack");
    types.Register<MarkerTrack, TimelineTrack>("MarkerTrack");
    // Marker is its own second type, so the plain marker and Signal fall into the same group.
    types.Register<Marker, Marker>("Marker");
    types.Register<Signal, Marker>("Signal");

    RegisterComponent<Animator>(types, "Animator");
    RegisterComponent<TimelinePlayer>(types, "TimelinePlayer");
    RegisterComponent<VirtualCamera>(types, "VirtualCamera");
    RegisterComponent<CameraConfiner>(types, "CameraConfiner");
    RegisterComponent<CameraBrain>(types, "CameraBrain");
    RegisterComponent<ImpulseSource>(types, "ImpulseSource");
}

}  // namespace rotfang
