#pragma once

#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/render/particle_system.hpp"
#include "toolkit/pools/object_pool.hpp"

#include <optional>

namespace rotfang {

/// A pooled effect: a particle system that plays where it is asked to and, unless told otherwise, goes
/// back to its pool once its longest part has run.
///
///     PooledParticleSystem: {autoRecycle: true}
class PooledParticleSystem : public PoolableBehaviour<PooledParticleSystem> {
public:
    static void Describe(Fields<PooledParticleSystem>& fields);

    void Awake() override;

    /// Plays the system with its children, first moving to `position` in the world when one is given;
    /// with automatic return on, the copy goes back to its pool after `EffectDuration` seconds.
    void Play(std::optional<Vec3> position = std::nullopt);
    void Stop(ParticleStopBehaviour behaviour = ParticleStopBehaviour::StopEmitting);
    /// Stops the system and its children and clears their particles.
    void ResetObject() override;

    /// The longest duration over the system and its active children, found when the copy is made.
    float EffectDuration() const { return _effectDuration; }
    ParticleSystem* System() const { return _particleSystem.Get(); }

private:
    bool _autoRecycle = true;
    float _effectDuration = 0;
    Ref<ParticleSystem> _particleSystem;
};

}  // namespace rotfang
