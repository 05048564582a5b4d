#include "combat/combat_types.hpp"

#include "combat/health/damageable.hpp"
#include "combat/timing/cooldown.hpp"
#include "engine/scene/component_types.hpp"

namespace rotfang {

void RegisterCombatTypes(TypeRegistry& types) {
    RegisterComponent<Damageable>(types, "Damageable");
    RegisterComponent<Cooldown>(types, "Cooldown");
}

}  // namespace rotfang
