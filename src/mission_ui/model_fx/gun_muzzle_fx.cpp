/*
 * Plays a weapon's muzzle particles together with a light that fades out over a set time. Play
 * starts both and enables the component, Update dims the light and disables the component when the
 * time is up, and Stop cuts the light early. The flamethrower variant adds sizing of its flame to
 * an angle and a range.
 */
#include "mission_ui/model_fx/gun_muzzle_fx.hpp"

#include "data/record/player_state_controller.hpp"
#include "data/record/settings_state.hpp"
#include "engine/core/time.hpp"
#include "engine/render/light.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/scene_object.hpp"

namespace rotfang {

void GunMuzzleFx::Describe(Fields<GunMuzzleFx>& fields) {
    fields.Add("muzzleParticleSystem", &GunMuzzleFx::_muzzleParticleSystem);
    fields.Add("muzzleLight", &GunMuzzleFx::_muzzleLight);
    // The light's intensity is its remaining time over this one.
    fields.Bounded("lightDuration", &GunMuzzleFx::_lightDuration, 0.001f, 10.0f);
    fields.Bounded("maxIntensity", &GunMuzzleFx::_maxIntensity, 0.0f, 100.0f);
}

void GunMuzzleFx::Awake() {
    if (Light* light = _muzzleLight.Get()) {
        light->SetEnabled(false);
        // Read once: switching quality later in the mission leaves this weapon as it was made.
        _lightEnabled = PlayerStateController::GetState().Settings().IsHighQuality;
        // Nothing to fade until Play enables the component again.
        SetEnabled(false);
    }
}

void GunMuzzleFx::Play() {
    if (ParticleSystem* particles = _muzzleParticleSystem.Get()) {
        particles->Play(true);
    }
    if (_lightEnabled) {
        SetEnabled(true);
        // Playing again during a fade starts it over at full length.
        _activeDuration = _lightDuration;
        if (Light* light = _muzzleLight.Get()) {
            light->SetEnabled(true);
        }
    }
}

void GunMuzzleFx::Update() {
    Light* light = _muzzleLight.Get();
    if (light == nullptr || _activeDuration <= 0) {
        SetEnabled(false);
        if (light != nullptr) {
            light->SetEnabled(false);
        }
        return;
    }
    // Written before the time is taken off, so the first update shows full intensity. With a
    // duration of 0.5, a maximum of 4 and steps of 0.25, it gives 4, then 2, and the third update
    // switches the light off.
    light->SetIntensity(_activeDuration / _lightDuration * _maxIntensity);
    _activeDuration -= GameTime().DeltaTime();
}

void GunMuzzleFx::Stop() {
    if (ParticleSystem* particles = _muzzleParticleSystem.Get()) {
        // Particles already out live on to their end. The remaining time is not reset, so Update
        // runs on until it expires, but it never switches the light back on.
        particles->Stop(true, ParticleStopBehaviour::StopEmitting);
    }
    if (Light* light = _muzzleLight.Get()) {
        light->SetEnabled(false);
    }
}

void FlamethrowerFireFx::Describe(Fields<FlamethrowerFireFx>& fields) {
    fields.Inherit<GunMuzzleFx>();
    fields.Add("scaledParticleSystems", &FlamethrowerFireFx::_scaledParticleSystems);
    fields.Add("scaleModifier", &FlamethrowerFireFx::_scaleModifier);
}

void FlamethrowerFireFx::Scale(float angle, float range) {
    for (const Ref<ParticleSystem>& entry : _scaledParticleSystems) {
        if (ParticleSystem* particles = entry.Get()) {
            particles->Shape().angle = angle;
            // Sets the scale outright, so repeated calls do not add up: range 6 with a modifier of
            // 0.5 gives 3 on each axis.
            particles->GetTransform().SetLocalScale(Vec3(1) * range * _scaleModifier);
        }
    }
}

}  // namespace rotfang
