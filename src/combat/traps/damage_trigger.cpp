/*
 * Turns trigger contacts into hits. Without repeat damage an entry deals one hit and nothing is
 * remembered. With it, each collider inside has a RepeatDamage routine listed in _damageRoutines,
 * which ends when the collider leaves, the component is disabled, or the unit dies or is gone.
 */
#include "combat/traps/damage_trigger.hpp"

#include "combat/health/damageable.hpp"
#include "combat/traps/trap_rules.hpp"
#include "combat/units/base_unit.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/collider.hpp"

namespace rotfang {

void DamageTrigger::Describe(Fields<DamageTrigger>& fields) {
    fields.Add("damage", &DamageTrigger::_damage);
    fields.Add("damageTime", &DamageTrigger::_damageTime);
    fields.Add("hasRepeatDamage", &DamageTrigger::_hasRepeatDamage);
}

void DamageTrigger::OnTriggerEnter(Collider& other) {
    if (!_hasRepeatDamage) {
        if (BaseUnit* unit = trap_rules::UnitOn(other)) {
            trap_rules::HitUnit(*unit, _damage);
        }
        return;
    }
    // A loose prop or a shell rolling through a puddle is nothing to hurt.
    if (trap_rules::UnitOn(other) == nullptr || _damageRoutines.contains(&other)) {
        return;
    }
    // Recorded before it starts: the routine may end, and forget the collider, in its first step.
    _damageRoutines[&other] = 0;
    const RoutineId id = StartRoutine(RepeatDamage(other));
    // Looked up again because a routine that ended in its first step has erased its entry; writing
    // through the subscript would put it back, and later entries of that collider would be
    // refused.
    if (const auto entry = _damageRoutines.find(&other); entry != _damageRoutines.end()) {
        entry->second = id;
    }
}

void DamageTrigger::OnTriggerExit(Collider& other) {
    const auto entry = _damageRoutines.find(&other);
    if (entry == _damageRoutines.end()) {
        return;
    }
    StopRoutine(entry->second);
    _damageRoutines.erase(entry);
}

void DamageTrigger::OnDisable() {
    for (const auto& [collider, routine] : _damageRoutines) {
        StopRoutine(routine);
    }
    _damageRoutines.clear();
}

Routine DamageTrigger::RepeatDamage(Ref<Collider> collider) {
    // Serves only as a map key and is not dereferenced, so the entry can be erased even if the
    // collider is gone by then.
    const Collider* key = collider.Get();
    Ref<BaseUnit> unit = trap_rules::UnitOn(*collider);
    if (!unit) {
        Log::Warning("Trigger entered damage trigger, could not find BaseUnit.");
        _damageRoutines.erase(key);
        co_return;
    }
    // Checked again after every wait, since the unit may die or vanish between hits. The hit comes
    // before the wait: with the default second between hits, a stay of 2.5 seconds costs three, at
    // 0, 1 and 2.
    while (unit && unit->GetDamageable() != nullptr && unit->GetDamageable()->IsAlive()) {
        trap_rules::HitUnit(*unit, _damage);
        co_yield Seconds{_damageTime};
    }
    _damageRoutines.erase(key);
}

}  // namespace rotfang
