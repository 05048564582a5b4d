/*
 * Measures the effect's length in Awake and uses it in Play to time the copy's return to its pool.
 * That return goes through the base class's delayed Recycle, which ends in ResetObject and so
 * clears the particles before the copy lies idle. Without a particle system the length stays 0,
 * and Play with automatic return on gives the copy back at once.
 */
#include "toolkit/pools/pooled_particle_system.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"

#include <algorithm>

namespace rotfang {

void PooledParticleSystem::Describe(Fields<PooledParticleSystem>& fields) {
    fields.Add("autoRecycle", &PooledParticleSystem::_autoRecycle);
}

void PooledParticleSystem::Awake() {
    ParticleSystem* system = GetComponent<ParticleSystem>();
    if (system == nullptr) {
        Log::Error("PooledParticleSystem on {} has no particle system", GetSceneObject().Name());
        return;
    }
    _particleSystem = *system;
    // While a copy is being made its children are not yet counted as active, so a child counts when it
    // and every object between it and the effect is switched on.
    _effectDuration = system->Duration();
    const SceneObject& root = GetSceneObject();
    for (const ParticleSystem* child : system->Children(true)) {
        bool switchedOn = true;
        // The walk stops short of the root, so the root's own switch doesn't count. With 2 seconds
        // for the system and 5 for a switched-on child, the effect lasts 5.
        for (const SceneObject* object = &child->GetSceneObject(); object != &root && object != nullptr;
             object = object->Parent()) {
            switchedOn = switchedOn && object->ActiveSelf();
        }
        if (switchedOn) {
            _effectDuration = std::max(_effectDuration, child->Duration());
        }
    }
}

void PooledParticleSystem::Play(std::optional<Vec3> position) {
    if (position) {
        GetSceneObject().GetTransform().SetPosition(*position);
    }
    if (ParticleSystem* system = _particleSystem.Get()) {
        system->Play(true);
    }
    if (_autoRecycle) {
        Recycle(_effectDuration);
    }
}

void PooledParticleSystem::Stop(ParticleStopBehaviour behaviour) {
    if (ParticleSystem* system = _particleSystem.Get()) {
        system->Stop(true, behaviour);
    }
}

void PooledParticleSystem::ResetObject() {
    // Clearing as well as stopping keeps old particles from showing at the next hand-out.
    Stop(ParticleStopBehaviour::StopEmittingAndClear);
}

}  // namespace rotfang
