#pragma once

#include "engine/core/math.hpp"
#include "engine/render/particle_system.hpp"
#include "toolkit/pools/object_pool.hpp"

namespace rotfang {

/// A pooled particle effect the mission hands out by kind: scaled to a range, perhaps stopped after a
/// play time, and back in its pool once its longest particle is gone.
///
///     BaseGameEffect: {scaleFactor: 0.5}
class BaseGameEffect : public PoolableBehaviour<BaseGameEffect> {
public:
    static void Describe(Fields<BaseGameEffect>& fields);

    void Awake() override;

    /// Local scale = range x the authored scale factor on every axis.
    BaseGameEffect& Scale(float range);
    /// Stops emitting after that many seconds of game time (0 or less: the effect runs its course).
    BaseGameEffect& SetTime(float playTime);
    BaseGameEffect& SetAutoRecycle(bool autoRecycle);
    BaseGameEffect& SetParent(Transform* parent);
    BaseGameEffect& Play(Vec3 position);
    /// Stops the system and its children; with `recycle`, the effect goes back to its pool at once.
    void Stop(bool recycle, ParticleStopBehaviour behaviour = ParticleStopBehaviour::StopEmitting);
    void ResetObject() override;

    ParticleSystem* GetParticleSystem() const { return _particleSystem.Get(); }
    float MaxDuration() const { return _maxDuration; }
    /// Scale per unit of range, so that a shown ring tells its range.
    float ScaleFactor() const { return _scaleFactor; }
    float PlayTime() const { return _playTime; }
    bool AutoRecycle() const { return _autoRecycle; }

private:
    Routine StopAfterPlayTime(float playTime);

    float _scaleFactor = 1;
    Ref<ParticleSystem> _particleSystem;
    float _maxDuration = 0;
    float _playTime = 0;
    bool _autoRecycle = true;
};

/// A pooled splash that sticks to what was hit, faces out of the hit surface and goes back when its
/// particles are done.
class HitEffect : public PoolableBehaviour<HitEffect> {
public:
    static void Describe(Fields<HitEffect>& fields);

    void Awake() override;

    void Play(SceneObject& hitObject, Vec3 point, Vec3 normal);
    void ResetObject() override;

private:
    Routine PlayAndReturn();

    Ref<ParticleSystem> _particleSystem;
    Vec3 _scale{1};
    float _hitEffectWait = 0;
};

}  // namespace rotfang
