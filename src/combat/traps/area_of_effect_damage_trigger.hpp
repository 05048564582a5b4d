#pragma once

#include "engine/content/fields.hpp"
#include "engine/core/event.hpp"
#include "engine/core/math.hpp"
#include "toolkit/pools/object_pool.hpp"

namespace rotfang {

class AudioSource;
class DamageTrigger;
class ParticleSystem;
class RoomInstance;

/// A pool of acid that enemies and some bullets leave where they land: it hurts for a while, lies
/// harmless a little longer, and goes back to its pool, or at once when the mission builds its next room.
class AreaOfEffectDamageTrigger : public PoolableBehaviour<AreaOfEffectDamageTrigger> {
public:
    static void Describe(Fields<AreaOfEffectDamageTrigger>& fields);

    void Awake() override;

    /// Lays the pool at a point, with a turn of its own.
    void Setup(Vec3 position);
    void ResetObject() override;

private:
    Routine Decay();
    void OnNewRoomGenerated(RoomInstance& room);

    float _lifetime = 3;
    float _damageTime = 2;  ///< Seconds it hurts, at most its lifetime.
    Ref<ParticleSystem> _fx;
    Ref<AudioSource> _acidDropSoundPack;
    Ref<DamageTrigger> _damageTrigger;
    ListenerId _roomListener = 0;
};

}  // namespace rotfang
