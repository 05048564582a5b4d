/*
 * Throws weapon shells from one shared particle system by moving its object to the firing gun's
 * emitter and emitting a single particle. The system is looked up once at initialisation, and both
 * throwing and clearing do nothing to particles when it is missing. Start ties the clearing to
 * room generation.
 */
#include "mission_ui/model_fx/weapon_shell_fx.hpp"

#include "engine/render/particle_system.hpp"
#include "engine/scene/scene_object.hpp"
#include "missions/rooms/room_provider.hpp"

namespace rotfang {

void WeaponShellFx::Describe(Fields<WeaponShellFx>& fields) {
    fields.Inherit<MonoSingleton<WeaponShellFx>>();
}

void WeaponShellFx::InternalInit() {
    _particleSystem = GetSceneObject().GetComponent<ParticleSystem>();
}

void WeaponShellFx::Start() {
    if (IRoomProvider* provider = RoomProvider::Current()) {
        provider->NewRoomGenerated().Add(this, [this](RoomInstance&) { ClearShells(); });
    }
}

void WeaponShellFx::Play(const Transform& emitter) {
    Transform& transform = GetTransform();
    // The move has to come before Emit, or the shell would leave from the previous gun's place.
    transform.SetPosition(emitter.Position());
    transform.SetRotation(emitter.Rotation());
    if (ParticleSystem* particles = _particleSystem.Get()) {
        particles->Emit(1);
    }
}

void WeaponShellFx::ClearShells() {
    if (ParticleSystem* particles = _particleSystem.Get()) {
        particles->Stop(true, ParticleStopBehaviour::StopEmittingAndClear);
        particles->Clear(true);
    }
}

}  // namespace rotfang
