/*
 * Starts and ends a bullet's glow on request; with no particle system assigned, both calls do
 * nothing.
 */
#include "mission_ui/model_fx/bullet_trail.hpp"

#include "engine/render/particle_system.hpp"

namespace rotfang {

void BulletTrail::Describe(Fields<BulletTrail>& fields) {
    fields.Add("glowParticleSystem", &BulletTrail::_glowParticleSystem);
}

void BulletTrail::ResetTrail() {
    if (ParticleSystem* glow = _glowParticleSystem.Get()) {
        glow->Play(true);
    }
}

void BulletTrail::Hit() {
    if (ParticleSystem* glow = _glowParticleSystem.Get()) {
        // Clears particles already out, where GunMuzzleFx::Stop only ends the emission.
        glow->Stop(true, ParticleStopBehaviour::StopEmittingAndClear);
    }
}

}  // namespace rotfang
