/*
 * Ties the string names used for base-building types to the C++ classes behind them. One function
 * files the building metadata, the scene components and the logic states in the registry it is
 * given. It keeps no state of its own and creates no objects.
 */
#include "base_building/base_building_types.hpp"

#include "base_building/buildings/base_building.hpp"
#include "base_building/buildings/base_building_metadata.hpp"
#include "base_building/buildings/player_base.hpp"
#include "base_building/editing/building_mover.hpp"
#include "base_building/flow_field/flow_field_agent.hpp"
#include "base_building/flow_field/flow_field_pathfinder.hpp"
#include "base_building/interface/base_loader.hpp"
#include "base_building/interface/base_logic_states.hpp"
#include "base_building/interface/base_panels.hpp"
#include "base_building/turrets/base_turret.hpp"
#include "base_building/turrets/enemy_detector.hpp"
#include "engine/scene/component_types.hpp"

namespace rotfang {

// The strings stand apart from the class names: renaming a class here leaves its filed name as it
// was, while changing a string changes the name that the type is found under.
void RegisterBaseBuildingTypes(TypeRegistry& types) {
    // Metadata is an asset and not a component, so it goes to the registry directly.
    types.Register<BaseBuildingMetadata>("BaseBuildingMetadata");
    RegisterComponent<PlayerBase>(types, "PlayerBase");
    // The concrete buildings are filed, not their shared base BaseBuilding; its fields reach them
    // through Inherit in their Describe.
    RegisterComponent<BaseWall>(types, "BaseWall");
    RegisterComponent<BaseResourceGeneratingBuilding>(types, "BaseResourceGeneratingBuilding");
    RegisterComponent<FlowFieldPathfinder>(types, "FlowFieldPathfinder");
    RegisterComponent<FlowFieldAgent>(types, "FlowFieldAgent");
    RegisterComponent<BuildingMover>(types, "BuildingMover");
    RegisterComponent<SelectedBuildingWorldUi>(types, "SelectedBuildingWorldUi");
    RegisterComponent<BaseTurret>(types, "BaseTurret");
    RegisterComponent<EnemyDetector>(types, "EnemyDetector");
    RegisterComponent<EnemyDetectorAgent>(types, "EnemyDetectorAgent");
    RegisterComponent<EnemyDetectorJobManager>(types, "EnemyDetectorJobManager");
    RegisterComponent<BaseOverlayUi>(types, "BaseOverlayUi");
    RegisterComponent<BaseBuildMenuUi>(types, "BaseBuildMenuUi");
    RegisterComponent<BuildMenuItem>(types, "BuildMenuItem");
    RegisterComponent<PlayerBaseBuildConfirmUi>(types, "PlayerBaseBuildConfirmUi");
    RegisterComponent<GlobalState>(types, "GlobalState");
    RegisterComponent<PlayerBaseInputController>(types, "PlayerBaseInputController");
    RegisterComponent<BaseLoader>(types, "BaseLoader");
    // The logic machine's states.
    types.Register<DefaultState, StateMachineBehaviour>("DefaultState");
    // States name StateMachineBehaviour as a second type, unlike the metadata above, which is
    // filed with its own type alone.
    types.Register<BuildingSelectedState, StateMachineBehaviour>("BuildingSelectedState");
    types.Register<MovingSelectedBuildingState, StateMachineBehaviour>("MovingSelectedBuildingState");
    types.Register<BuildMenuState, StateMachineBehaviour>("BuildMenuState");
    types.Register<BuildBuildingState, StateMachineBehaviour>("BuildBuildingState");
}

}  // namespace rotfang
