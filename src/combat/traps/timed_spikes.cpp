/*
 * Alternates spikes between raised and lowered in one looping routine, moving the model by tween
 * and switching a separate damage object on and off. Raise starts a side routine that arms the
 * damage after a delay, and Lower cancels it before disarming. The stop condition is checked
 * between phases, and the spikes always finish lowered.
 */
#include "combat/traps/timed_spikes.hpp"

#include "combat/traps/trap_rules.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/scene/scene_object.hpp"
#include "toolkit/tweens/fast_tween.hpp"

namespace rotfang {

void TimedSpikes::Describe(Fields<TimedSpikes>& fields) {
    fields.Required("activeTime", &TimedSpikes::_activeTime);
    fields.Required("inactiveTime", &TimedSpikes::_inactiveTime);
    fields.Add("startDelay", &TimedSpikes::_startDelay);
    fields.Add("damageActivationDelay", &TimedSpikes::_damageActivationDelay);
    fields.Add("startActive", &TimedSpikes::_startActive);
    fields.Add("spikeLowerAmount", &TimedSpikes::_spikeLowerAmount);
    fields.Required("spikesModel", &TimedSpikes::_spikesModel);
    fields.Add("spikeMoveTime", &TimedSpikes::_spikeMoveTime);
    fields.Add("moveSfx", &TimedSpikes::_moveSfx);
    fields.Required("damageTrigger", &TimedSpikes::_damageTrigger);
    fields.Add("stopOnRoomClear", &TimedSpikes::_stopOnRoomClear);
}

void TimedSpikes::Awake() {
    StartRoutine(Cycle());
}

Routine TimedSpikes::Cycle() {
    // Spikes that start raised are dangerous at once, without the arming delay, and their first
    // move after the start delay is down.
    bool raised = _startActive;
    SetDangerous(raised);
    _spikesModel->GetTransform().SetLocalPosition({0, raised ? 0 : _spikeLowerAmount, 0});
    co_yield Seconds{_startDelay};

    while (!trap_rules::ShouldStop(_stopOnRoomClear)) {
        if (raised) {
            co_yield Lower();
        } else {
            co_yield Raise();
        }
        raised = !raised;
    }
    // The loop can stop after a Raise; this last Lower keeps the spikes from staying up and
    // hurting for good.
    if (raised) {
        co_yield Lower();
    }
}

Routine TimedSpikes::Raise() {
    if (_moveSfx) {
        _moveSfx->Play();
    }
    // Runs beside the movement instead of being awaited, so the delay counts from the start of the
    // rise. The id is kept for Lower to stop.
    _arming = StartRoutine(ArmAfterDelay());
    co_yield MoveSpikes(_spikeLowerAmount, 0);
    // The move counts towards the phase: an active time of 2 with a move of 0.2 leaves 1.8 to
    // wait.
    co_yield Seconds{_activeTime - _spikeMoveTime};
}

Routine TimedSpikes::Lower() {
    // A phase shorter than the arming delay must not leave the spikes hurting while down.
    StopRoutine(_arming);
    // Disarmed before the spikes start to sink, so they do not hurt on the way down.
    SetDangerous(false);
    if (_moveSfx) {
        _moveSfx->Play();
    }
    co_yield MoveSpikes(0, _spikeLowerAmount);
    co_yield Seconds{_inactiveTime - _spikeMoveTime};
}

Routine TimedSpikes::ArmAfterDelay() {
    co_yield Seconds{_damageActivationDelay};
    SetDangerous(true);
}

Routine TimedSpikes::MoveSpikes(float fromHeight, float toHeight) {
    co_yield FastTween::Tween(Vec3{0, fromHeight, 0}, Vec3{0, toHeight, 0}, _spikeMoveTime,
                              [this](Vec3 position) { _spikesModel->GetTransform().SetLocalPosition(position); });
}

void TimedSpikes::SetDangerous(bool dangerous) {
    _damageTrigger->SetActive(dangerous);
}

}  // namespace rotfang
