#pragma once

#include "toolkit/core/mono_singleton.hpp"

#include <cstdint>
#include <optional>

namespace rotfang {

class Damageable;

/// Hit-stop: gives weight to hits by stopping game time for a moment, then giving it back at once or in
/// a ramp from 0 to 1. One freeze runs at a time, on the persistent host object, so that it outlives this
/// controller and its scene and always ends at a time scale of 1.
///
///     FreezeFrameFxController: {enemyDeathFreezeFrameAmount: 2, playerHitFreezeFrrameTime: 0.2}
class FreezeFrameFxController final : public MonoSingleton<FreezeFrameFxController> {
public:
    static void Describe(Fields<FreezeFrameFxController>& fields);

    /// Watches the player of the scene, when there is one, and every enemy the room registers.
    void Start() override;

    /// Freezes for `time` seconds (physics steps when `useActualFrames`), ramping time back when
    /// `fadeFreeze`. An unimportant request never cuts an important freeze short; any other replaces the
    /// running one.
    void Freeze(float time, bool fadeFreeze, bool isImportant, bool useActualFrames);
    /// Stops the running freeze where it is, leaving the time scale to the caller.
    void CancelAllFreezeFrames();

    /// Hurts and the death of the player freeze time.
    void WatchPlayer(Damageable& player);
    /// Each enemy's death freezes time briefly.
    void WatchEnemy(Damageable& enemy);

    bool IsFreezing() const { return _freezeRoutine.has_value(); }
    bool IsImportantFreezeRunning() const { return IsFreezing() && _isImportantFreezeRunning; }

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override;

private:
    static Routine FreezeRoutine(Ref<FreezeFrameFxController> owner, std::uint64_t freeze, float time, bool fadeFreeze,
                                 bool useActualFrames);
    void Finished(std::uint64_t freeze);

    int _enemyDeathFreezeFrameAmount = 2;
    float _playerHitFreezeFrrameTime = 0.2f;
    float _playerDiedFreezeFrrameTime = 1;
    std::optional<RoutineId> _freezeRoutine;
    std::uint64_t _freezeCount = 0;
    bool _isImportantFreezeRunning = false;
    bool _isFadeFreeze = false;
    bool _useActualFrames = false;
};

}  // namespace rotfang
