/*
 * Ties each unit component class to the string that names it in authored content, and hands the
 * same registry on so that abilities are added in the one call.
 */
#include "combat/units/unit_types.hpp"

#include "combat/abilities/ability_types.hpp"
#include "combat/units/navigation_grid.hpp"
#include "combat/units/navigation_unit.hpp"
#include "combat/units/player.hpp"
#include "combat/units/player_camera_controller.hpp"
#include "combat/units/player_marker.hpp"
#include "combat/units/riot_shield.hpp"
#include "combat/units/survivor.hpp"
#include "combat/units/zombie_pushback.hpp"
#include "engine/scene/component_types.hpp"

namespace rotfang {

// The strings are looked up by content and not by the compiler, so renaming a class here leaves
// its string alone, while changing a string breaks the content that still uses the old one.
void RegisterUnitTypes(TypeRegistry& types) {
    RegisterComponent<Player>(types, "Player");
    RegisterComponent<Survivor>(types, "Survivor");
    RegisterComponent<PlayerCameraController>(types, "PlayerCameraController");
    RegisterComponent<NavigationGrid>(types, "NavigationGrid");
    RegisterComponent<PathfinderNavigationUnit>(types, "PathfinderNavigationUnit");
    RegisterComponent<FlowFieldNavigationUnit>(types, "FlowFieldNavigationUnit");
    RegisterComponent<WanderNavigationUnit>(types, "WanderNavigationUnit");
    RegisterComponent<PlayerMarker>(types, "PlayerMarker");
    RegisterComponent<ZombiePushback>(types, "ZombiePushback");
    RegisterComponent<RiotShield>(types, "RiotShield");
    RegisterAbilityTypes(types);
}

}  // namespace rotfang
