/*
 * Leaves pooled damage areas on the ground beneath a unit, on a timer, until the unit dies. Awake
 * hooks the death event and fetches the pool before it may start the routine, whose loop calls
 * Drop to take one puddle and set it up at the unit's position. The routine id doubles as the
 * running flag, with zero meaning stopped.
 */
#include "enemies/special/trail_drop_unit.hpp"

#include "combat/health/damageable.hpp"
#include "combat/traps/area_of_effect_damage_trigger.hpp"
#include "combat/units/base_unit.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/template.hpp"
#include "toolkit/pools/object_pool.hpp"

namespace rotfang {

void TrailDropUnit::Describe(Fields<TrailDropUnit>& fields) {
    fields.Add("trailTemplate", &TrailDropUnit::_trailTemplate);
    fields.Bounded("dropTime", &TrailDropUnit::_dropTime, 0.05f, 1000.0f);
    fields.Add("autoStart", &TrailDropUnit::_autoStart);
}

void TrailDropUnit::Awake() {
    _unit = GetSceneObject().GetComponent<BaseUnit>();
    if (Damageable* health = GetSceneObject().GetComponent<Damageable>()) {
        health->Died.Add(this, [this](Damageable&) { StopDropping(); });
    }
    if (_trailTemplate) {
        _pool = ObjectPool<AreaOfEffectDamageTrigger>::GetOrCreatePool(*_trailTemplate, 0, 0, false, this);
    } else {
        Log::Error("{} drops a trail of nothing", GetSceneObject().Name());
    }
    if (_autoStart) {
        StartDropping();
    }
}

void TrailDropUnit::OnDestroy() {
    if (_pool) {
        _pool->RemoveOwner(this);
    }
}

void TrailDropUnit::StartDropping() {
    // Stopping first keeps one loop per unit; otherwise a second call would overwrite the id of a
    // loop still running, and StopDropping could no longer reach it.
    StopDropping();
    // Only the first wait is randomised: with a dropTime of 3 it lasts 2.7 to 3.3 seconds.
    _repeat = StartRoutine(Repeat(_dropTime * SharedRandom().Range(0.9f, 1.1f)));
}

void TrailDropUnit::StopDropping() {
    if (_repeat != 0) {
        StopRoutine(_repeat);
        _repeat = 0;
    }
}

Routine TrailDropUnit::Repeat(float firstDelay) {
    co_yield Seconds{firstDelay};
    while (true) {
        Drop();
        co_yield Seconds{_dropTime};
    }
}

void TrailDropUnit::Drop() {
    // A pool that has been cleaned is replaced before anything is taken from it.
    if (_pool && _pool->IsCleaned() && _trailTemplate) {
        _pool = ObjectPool<AreaOfEffectDamageTrigger>::GetOrCreatePool(*_trailTemplate, 0, 0, false, this);
    }
    AreaOfEffectDamageTrigger* puddle = _pool ? _pool->Get() : nullptr;
    if (puddle == nullptr) {
        return;
    }
    puddle->GetSceneObject().SetParent(nullptr);
    puddle->Setup(Flat(GetTransform().Position()));
}

}  // namespace rotfang
