/*
 * Enters the pickup items and the two spawners in the type registry by name. The strings must
 * match the authored data, so renaming a class should leave its string alone, and a new component
 * needs its own line.
 */
#include "combat/pickups/pickup_types.hpp"

#include "combat/pickups/coin_spawner.hpp"
#include "combat/pickups/items.hpp"
#include "combat/pickups/medkit_spawn_logic.hpp"
#include "engine/scene/component_types.hpp"

namespace rotfang {

void RegisterPickupTypes(TypeRegistry& types) {
    RegisterComponent<CoinsItem>(types, "CoinsItem");
    RegisterComponent<GemItem>(types, "GemItem");
    RegisterComponent<ChestLootItem>(types, "ChestLootItem");
    RegisterComponent<HealthPack>(types, "HealthPack");
    RegisterComponent<StatUpgradeItem>(types, "StatUpgradeItem");
    RegisterComponent<MedkitSpawnLogic>(types, "MedkitSpawnLogic");
    RegisterComponent<CoinSpawner>(types, "CoinSpawner");
}

}  // namespace rotfang
