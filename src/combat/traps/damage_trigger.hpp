#pragma once

#include "engine/content/fields.hpp"
#include "engine/scene/component.hpp"

#include <unordered_map>

namespace rotfang {

/// A volume that hurts the units that enter it: once per entry, or again and again while they stay.
/// Spikes, steam, saws and acid pools all hurt through one.
class DamageTrigger : public Component {
public:
    static void Describe(Fields<DamageTrigger>& fields);

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnDisable() override;

    float Damage() const { return _damage; }

private:
    Routine RepeatDamage(Ref<Collider> collider);

    float _damage = 5;      ///< A hit, before the difficulty.
    float _damageTime = 1;  ///< Seconds between hits of a unit that stays.
    bool _hasRepeatDamage = false;
    std::unordered_map<const Collider*, RoutineId> _damageRoutines;
};

}  // namespace rotfang
