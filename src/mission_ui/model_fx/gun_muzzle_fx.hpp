#pragma once

#include "engine/content/fields.hpp"
#include "engine/scene/component.hpp"

#include <vector>

namespace rotfang {

class Light;
class ParticleSystem;

/// A weapon's muzzle flash: its particles on every shot and, with the high-quality setting on when the
/// weapon is made, a light that falls linearly from its full intensity to nothing over a tenth of a second
/// of game time. The per-frame work runs only while the light fades.
///
///     GunMuzzleFx: {muzzleParticleSystem: Flash, muzzleLight: Light, lightDuration: 0.1, maxIntensity: 5}
class GunMuzzleFx : public Component {
public:
    static void Describe(Fields<GunMuzzleFx>& fields);

    void Awake() override;
    void Update() override;

    /// Nothing to check: a flash without particles or light is allowed.
    virtual void AssertSetupValidity() {}

    void Play();
    /// Stops emitting (what is out finishes) and puts the light out.
    void Stop();

    ParticleSystem* MuzzleParticleSystem() const { return _muzzleParticleSystem.Get(); }
    Light* MuzzleLight() const { return _muzzleLight.Get(); }
    bool LightEnabled() const { return _lightEnabled; }

protected:
    Ref<ParticleSystem> _muzzleParticleSystem;
    Ref<Light> _muzzleLight;
    float _lightDuration = 0.1f;
    float _maxIntensity = 5;
    float _activeDuration = 0;
    bool _lightEnabled = false;
};

/// The flamethrower's flame: a muzzle effect whose flame cones take the weapon's spread and reach.
///
///     FlamethrowerFireFx: {muzzleParticleSystem: Flame, scaledParticleSystems: [Flame/Core], scaleModifier: 0.1}
class FlamethrowerFireFx : public GunMuzzleFx {
public:
    static void Describe(Fields<FlamethrowerFireFx>& fields);

    /// Cone angle in degrees, range in world units.
    void Scale(float angle, float range);

private:
    std::vector<Ref<ParticleSystem>> _scaledParticleSystems;
    float _scaleModifier = 0.1f;
};

}  // namespace rotfang
