/*
 * Stops game time for a moment when the player is hurt or dies, or when an enemy dies. The
 * handlers set up in Start go through Freeze, which decides whether a request may replace the
 * running freeze and starts FreezeRoutine on the host object. Each freeze carries a number taken
 * from _freezeCount, so that an outdated one cannot clear the handle of its successor. ModalTime
 * has precedence: while it is held, no freeze starts and none gives time back.
 */
#include "mission_ui/hit_stop/freeze_frame_fx_controller.hpp"

#include "combat/health/damageable.hpp"
#include "enemies/units/enemy.hpp"
#include "engine/core/time.hpp"
#include "engine/scene/scene.hpp"
#include "mission_ui/hit_stop/modal_time.hpp"
#include "mission_ui/player_lookup.hpp"
#include "missions/enemies/room_enemy_controller.hpp"
#include "toolkit/core/mono_helper.hpp"
#include "toolkit/tweens/fast_tween.hpp"

namespace rotfang {

void FreezeFrameFxController::Describe(Fields<FreezeFrameFxController>& fields) {
    fields.Inherit<MonoSingleton<FreezeFrameFxController>>();
    fields.Add("enemyDeathFreezeFrameAmount", &FreezeFrameFxController::_enemyDeathFreezeFrameAmount);
    fields.Add("playerHitFreezeFrrameTime", &FreezeFrameFxController::_playerHitFreezeFrrameTime);
    fields.Add("playerDiedFreezeFrrameTime", &FreezeFrameFxController::_playerDiedFreezeFrrameTime);
}

void FreezeFrameFxController::Start() {
    if (const Scene* scene = GetSceneObject().GetScene()) {
        if (Damageable* player = FindPlayerHealth(*scene)) {
            WatchPlayer(*player);
        }
    }
    if (RoomEnemyController* enemies = RoomEnemyController::Instance()) {
        enemies->EnemyRegistered.Add(this, [this](Enemy& enemy) {
            if (Damageable* health = enemy.GetDamageable()) {
                WatchEnemy(*health);
            }
        });
    }
}

void FreezeFrameFxController::WatchPlayer(Damageable& player) {
    player.Damaged.Add(this, [this](Damageable&, float amount) {
        if (amount > 0) {
            Freeze(_playerHitFreezeFrrameTime, true, true, false);
        }
    });
    player.Died.Add(this, [this](Damageable&) { Freeze(_playerDiedFreezeFrrameTime, true, true, false); });
}

void FreezeFrameFxController::WatchEnemy(Damageable& enemy) {
    // The amount is a number of physics steps, as the last argument says, not seconds. The freeze
    // is unimportant, so it gives way to those of the player.
    enemy.Died.Add(
        this, [this](Damageable&) { Freeze(static_cast<float>(_enemyDeathFreezeFrameAmount), false, false, true); });
}

void FreezeFrameFxController::Freeze(float time, bool fadeFreeze, bool isImportant, bool useActualFrames) {
    // A modal screen holds time: a hit-stop would end by starting it again under the screen.
    if (time <= 0 || ModalTime::IsHeld()) {
        return;
    }
    QvMonoHelperConcrete& host = QvMonoHelper::HelperObject();
    if (_freezeRoutine) {
        // An enemy's death during the player's hit freeze is dropped, while a second hit on the
        // player replaces the first and starts its ramp again from 0.
        if (_isImportantFreezeRunning && !isImportant) {
            return;
        }
        // The stopped routine no longer reaches the line that sets the scale back to 1; the new
        // one takes over that duty.
        host.StopRoutine(*_freezeRoutine);
    }
    _isImportantFreezeRunning = isImportant;
    _isFadeFreeze = fadeFreeze;
    _useActualFrames = useActualFrames;
    const std::uint64_t freeze = ++_freezeCount;
    // Starting runs the routine to its first wait; only then is there a handle to keep.
    _freezeRoutine.reset();
    const RoutineId id = host.StartRoutine(FreezeRoutine(*this, freeze, time, fadeFreeze, useActualFrames));
    // A different count means that another freeze or a cancel came in while this routine was
    // starting. Its id is then outdated and must not overwrite what they left.
    if (_freezeCount == freeze) {
        _freezeRoutine = id;
    }
}

void FreezeFrameFxController::CancelAllFreezeFrames() {
    if (!_freezeRoutine) {
        return;
    }
    QvMonoHelper::HelperObject().StopRoutine(*_freezeRoutine);
    _freezeRoutine.reset();
    // Moving the count on makes the number of the cancelled freeze outdated, so the check after
    // StartRoutine in Freeze does not store its id.
    _freezeCount++;
}

void FreezeFrameFxController::InternalOnDestroy() {
    // A running freeze is left to finish on the host: it still restores the time scale.
    _freezeRoutine.reset();
}

// Static, with its settings passed by value, because the routine can outlive the controller; it
// reaches the controller only through owner, tested at the end.
Routine FreezeFrameFxController::FreezeRoutine(Ref<FreezeFrameFxController> owner, std::uint64_t freeze, float time,
                                               bool fadeFreeze, bool useActualFrames) {
    GameTime().SetTimeScale(0);
    if (fadeFreeze) {
        co_yield FastTween::Tween(
            0.0f, 1.0f, time,
            [](float scale) {
                // Once the controller is destroyed its handle is gone and ModalTime::Hold cannot
                // cancel this routine, so each step of the ramp checks for itself.
                if (!ModalTime::IsHeld()) {
                    GameTime().SetTimeScale(scale);
                }
            },
            EaseType::linear, {}, true);
    } else {
        // The wait is unscaled because scaled time stands still at a scale of 0. Steps become
        // seconds here: 2 steps of 0.02 seconds would wait 0.04.
        co_yield FastTween::WaitForUnscaledSeconds(useActualFrames ? time * Time::FixedDeltaTime : time);
    }
    if (!ModalTime::IsHeld()) {
        GameTime().SetTimeScale(1);
    }
    if (FreezeFrameFxController* controller = owner.Get()) {
        controller->Finished(freeze);
    }
}

void FreezeFrameFxController::Finished(std::uint64_t freeze) {
    if (freeze == _freezeCount) {
        _freezeRoutine.reset();
    }
}

}  // namespace rotfang
