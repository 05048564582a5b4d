/*
 * Fills the passed type registry with the components of the fighting: health, cooldowns, the
 * hittable map and the traps, each paired with a text name. Weapons and props have registration
 * functions of their own, and the single entry point here calls them last, so one call covers the
 * whole set. No state is kept in this code; every result goes into the registry given.
 */
#include "combat/combat_types.hpp"

#include "combat/damage/hittable_controller.hpp"
#include "combat/health/damageable.hpp"
#include "combat/props/prop_types.hpp"
#include "combat/stats/projectile_temporal_stat_modifier.hpp"
#include "combat/timing/cooldown.hpp"
#include "combat/traps/area_of_effect_damage_trigger.hpp"
#include "combat/traps/bear_trap.hpp"
#include "combat/traps/damage_trigger.hpp"
#include "combat/traps/land_mine.hpp"
#include "combat/traps/saw_trap.hpp"
#include "combat/traps/steam_trap.hpp"
#include "combat/traps/timed_spikes.hpp"
#include "combat/weapons/weapon_types.hpp"
#include "engine/scene/component_types.hpp"
#include "missions/difficulty/game_difficulty_controller.hpp"

namespace rotfang {

void RegisterCombatTypes(TypeRegistry& types) {
    // The string is the key, separate from the C++ class name: a class can be renamed freely, but
    // content that uses the string depends on it staying as it is.
    RegisterComponent<Damageable>(types, "Damageable");
    RegisterComponent<Cooldown>(types, "Cooldown");
    RegisterComponent<HittableController>(types, "HittableController");
    RegisterComponent<ProjectileTemporalStatModifier>(types, "ProjectileTemporalStatModifier");
    RegisterComponent<DamageTrigger>(types, "DamageTrigger");
    RegisterComponent<BearTrap>(types, "BearTrap");
    RegisterComponent<LandMine>(types, "LandMine");
    RegisterComponent<TimedSpikes>(types, "TimedSpikes");
    RegisterComponent<SteamTrap>(types, "SteamTrap");
    RegisterComponent<SawTrap>(types, "SawTrap");
    RegisterComponent<AreaOfEffectDamageTrigger>(types, "AreaOfEffectDamageTrigger");
    // The traps' difficulty comes from the mission's controller, which lives with the missions.
    RegisterComponent<GameDifficultyController>(types, "GameDifficultyController");
    RegisterWeaponTypes(types);
    RegisterPropTypes(types);
}

}  // namespace rotfang
