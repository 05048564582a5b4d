/*
 * Runs one use of a pooled damage area. Setup places it, starts its effects, damage and Decay
 * routine, and subscribes to the mission's new-room event; either the end of Decay or that event
 * recycles it. ResetObject drops the subscription, so the next Setup can make a new one.
 */
#include "combat/traps/area_of_effect_damage_trigger.hpp"

#include "combat/traps/damage_trigger.hpp"
#include "combat/traps/trap_effects.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/scene_object.hpp"
#include "missions/mission_controller.hpp"
#include "missions/rooms/room_instance.hpp"

#include <algorithm>

namespace rotfang {

namespace {

/// Yaws a pool may lie at, in whole degrees.
constexpr int YawCount = 180;

}  // namespace

void AreaOfEffectDamageTrigger::Describe(Fields<AreaOfEffectDamageTrigger>& fields) {
    fields.Add("lifetime", &AreaOfEffectDamageTrigger::_lifetime);
    fields.Add("damageTime", &AreaOfEffectDamageTrigger::_damageTime);
    fields.Add("fx", &AreaOfEffectDamageTrigger::_fx);
    fields.Add("acidDropSoundPack", &AreaOfEffectDamageTrigger::_acidDropSoundPack);
}

void AreaOfEffectDamageTrigger::Awake() {
    _damageTrigger = GetComponent<DamageTrigger>();
    // Keeps both waits in Decay from being negative, whatever times the content gives.
    _damageTime = std::clamp(_damageTime, 0.0f, _lifetime);
}

void AreaOfEffectDamageTrigger::Setup(Vec3 position) {
    const float yaw = static_cast<float>(SharedRandom().Range(0, YawCount));
    GetTransform().SetPositionAndRotation(position, Euler(0, yaw, 0));
    if (_fx) {
        _fx->Play();
    }
    StartRoutine(Decay());
    if (_acidDropSoundPack) {
        _acidDropSoundPack->Play();
    }
    if (_damageTrigger) {
        _damageTrigger->SetEnabled(true);
    }
    // An id of 0 means not subscribed; the check keeps a second Setup without a reset from adding
    // a second listener.
    if (MissionController* mission = MissionController::Instance(); mission != nullptr && _roomListener == 0) {
        _roomListener = mission->NewRoomGenerated().Add(this, &AreaOfEffectDamageTrigger::OnNewRoomGenerated);
    }
}

void AreaOfEffectDamageTrigger::OnNewRoomGenerated(RoomInstance& /*room*/) {
    Recycle();
}

void AreaOfEffectDamageTrigger::ResetObject() {
    if (_roomListener == 0) {
        return;
    }
    if (MissionController* mission = MissionController::UnsafeInstance()) {
        mission->NewRoomGenerated().Remove(_roomListener);
    }
    // Back to 0, or the next Setup would take the old id for a live subscription and not listen.
    _roomListener = 0;
}

// With the default times the area hurts for 2 seconds and then stays for 3 - 2 = 1 more.
Routine AreaOfEffectDamageTrigger::Decay() {
    co_yield Seconds{_damageTime};
    if (_damageTrigger) {
        _damageTrigger->SetEnabled(false);
    }
    co_yield Seconds{_lifetime - _damageTime};
    Recycle();
}

}  // namespace rotfang
