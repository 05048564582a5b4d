#pragma once

#include "toolkit/core/mono_singleton.hpp"

namespace rotfang {

class ParticleSystem;
class RoomInstance;

/// The mission's one shell emitter: every gun with a shell point throws its shells from it, one particle
/// per shot, so that shells cost no objects. A new room sweeps the floor clean of them.
///
///     WeaponShellFx: {}   # on an object with the shell ParticleSystem, simulated in world space
class WeaponShellFx final : public MonoSingleton<WeaponShellFx> {
public:
    static void Describe(Fields<WeaponShellFx>& fields);

    void Start() override;

    /// Moves to the emitter's position and rotation and throws exactly one shell.
    void Play(const Transform& emitter);
    /// Stops the shells and takes those on the floor away.
    void ClearShells();

    ParticleSystem* Particles() const { return _particleSystem.Get(); }

protected:
    void InternalInit() override;
    void InternalOnDestroy() override {}

private:
    Ref<ParticleSystem> _particleSystem;
};

}  // namespace rotfang
