#include "combat/traps/activation_trap.hpp"

#include "combat/traps/trap_rules.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/scene_object.hpp"

namespace rotfang {

void ActivationTrap::Describe(Fields<ActivationTrap>& fields) {
    fields.Add("damage", &ActivationTrap::_damage);
}

void ActivationTrap::OnTriggerEnter(Collider& other) {
    if (_didActivate) {
        return;
    }
    BaseUnit* unit = trap_rules::UnitOn(other);
    if (unit == nullptr) {
        return;
    }
    // Set first: the damage may kill, and a death handler may step on something else.
    _didActivate = true;
    ApplyDamageOnUnit(*unit);
    if (Collider* own = GetComponent<Collider>()) {
        own->SetEnabled(false);
    }
    ActivateTrapInternal();
}

void ActivationTrap::ApplyDamageOnUnit(BaseUnit& unit) {
    trap_rules::HitUnit(unit, _damage);
}

}  // namespace rotfang
