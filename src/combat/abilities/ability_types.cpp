/*
 * Gives the type registry a name for each ability type listed here, in one call. Metadata types go
 * in directly through the registry, while components go through RegisterComponent. The bases
 * DroneMainAbilityExtension and BaseSurvivorAbility are left out; both have pure virtual methods,
 * so no object of them can exist on its own.
 */
#include "combat/abilities/ability_types.hpp"

#include "combat/abilities/ability_metadata.hpp"
#include "combat/abilities/drone.hpp"
#include "combat/abilities/survivor_abilities.hpp"
#include "engine/scene/component_types.hpp"

namespace rotfang {

void RegisterAbilityTypes(TypeRegistry& types) {
    // Each string repeats the type's name by hand, so renaming a class keeps the registered name
    // as it was until the string is changed too.
    types.Register<StatBoostAbilityMetadata>("StatBoostAbilityMetadata");
    types.Register<HealAbilityMetadata>("HealAbilityMetadata");
    types.Register<IncreaseMaxHealthAbilityMetadata>("IncreaseMaxHealthAbilityMetadata");
    types.Register<ArmorAbilityMetadata>("ArmorAbilityMetadata");
    types.Register<DroneAbilityMetadata>("DroneAbilityMetadata");
    types.Register<GoldenWeaponAbilityMetadata>("GoldenWeaponAbilityMetadata");
    RegisterComponent<Drone>(types, "Drone");
    RegisterComponent<DroneAbilityController>(types, "DroneAbilityController");
    RegisterComponent<DroneFireForwardAbility>(types, "DroneFireForwardAbility");
    RegisterComponent<DroneFireBackwardsAbility>(types, "DroneFireBackwardsAbility");
    RegisterComponent<DroneSplitFireAbility>(types, "DroneSplitFireAbility");
    RegisterComponent<EnrageSurvivorAbility>(types, "EnrageSurvivorAbility");
    RegisterComponent<SavePlayerFromDeathSurvivorAbility>(types, "SavePlayerFromDeathSurvivorAbility");
    RegisterComponent<HealOnRoomClearedSurvivorAbility>(types, "HealOnRoomClearedSurvivorAbility");
    RegisterComponent<SurvivorStatModifierAbility>(types, "SurvivorStatModifierAbility");
    RegisterComponent<LevelUpSurvivorAbility>(types, "LevelUpSurvivorAbility");
}

}  // namespace rotfang
