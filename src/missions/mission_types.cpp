/*
 * Gives the mission scene's types their names in a type registry, so that code holding only a name
 * can get at the C++ type behind it. A single function receives the registry from its caller, adds
 * the entries one after another and then hands the same registry to the tutorial's own
 * registration. Nothing is kept here between calls: all the results live in the registry passed
 * in.
 */
#include "missions/mission_types.hpp"

#include "engine/scene/component_types.hpp"
#include "missions/death/player_death_controller.hpp"
#include "missions/loot/loot_container.hpp"
#include "missions/loot/loot_generation_controller.hpp"
#include "missions/mission_controller.hpp"
#include "missions/mission_warm_up.hpp"
#include "missions/mission_xp_controller.hpp"
#include "missions/objectives/bonus_room_controller.hpp"
#include "missions/objectives/loot_room_controller.hpp"
#include "missions/objectives/mission_objective_tracker.hpp"
#include "missions/objectives/room_objective_controller.hpp"
#include "missions/pickers/picker_draws.hpp"
#include "missions/rooms/camera_controller.hpp"
#include "missions/rooms/door.hpp"
#include "missions/rooms/manhole_spawn.hpp"
#include "missions/rooms/mission_light_controller.hpp"
#include "missions/rooms/player_world_collider.hpp"
#include "missions/rooms/preset_room_controller.hpp"
#include "missions/rooms/room_asset_pack.hpp"
#include "missions/rooms/room_enemy_cluster_definition.hpp"
#include "missions/rooms/room_instance.hpp"
#include "missions/rooms/room_map.hpp"
#include "missions/rooms/room_pathfinder.hpp"
#include "missions/rooms/room_provider.hpp"
#include "missions/special_rooms/angel_room_controller.hpp"
#include "missions/special_rooms/gun_store_controller.hpp"
#include "missions/special_rooms/survivor_room_controller.hpp"
#include "missions/survivors/survivors_mission_controller.hpp"
#include "missions/tutorial/tutorial_types.hpp"

namespace rotfang {

// Each entry pairs a C++ type, given as the template argument, with a string written out by hand.
// The compiler doesn't check one against the other, so renaming a class leaves its string as it
// was, and a mistyped string still builds. A new mission type needs its header included above and
// its own line here, since nothing in this function finds types by itself.
void RegisterMissionTypes(TypeRegistry& types) {
    // Goes straight to the registry's own `Register`, unlike the entries below, which pass through
    // the `RegisterComponent` helper.
    types.Register<RoomAssetPack>("RoomAssetPack");
    RegisterComponent<RoomInstance>(types, "RoomInstance");
    RegisterComponent<BossRoomInstance>(types, "BossRoomInstance");
    RegisterComponent<Door>(types, "Door");
    RegisterComponent<RoomMap>(types, "RoomMap");
    RegisterComponent<RoomEnemyClusterDefinition>(types, "RoomEnemyClusterDefinition");
    RegisterComponent<RoomProvider>(types, "RoomProvider");
    RegisterComponent<RoomPathfinder>(types, "RoomPathfinder");
    RegisterComponent<PresetRoomController>(types, "PresetRoomController");
    // Only the controller itself is entered. The `MissionObjectiveTracker` it owns through a
    // `unique_ptr` has no entry in this list.
    RegisterComponent<MissionController>(types, "MissionController");
    RegisterComponent<MissionXpController>(types, "MissionXpController");
    RegisterComponent<MissionCompletionController>(types, "MissionCompletionController");
    RegisterComponent<PlayerDeathController>(types, "PlayerDeathController");
    RegisterComponent<SurvivorsMissionController>(types, "SurvivorsMissionController");
    RegisterComponent<RoomObjectiveController>(types, "RoomObjectiveController");
    RegisterComponent<RegularRoomObjectiveController>(types, "RegularRoomObjectiveController");
    RegisterComponent<BossRoomController>(types, "BossRoomController");
    RegisterComponent<LootRoomController>(types, "LootRoomController");
    RegisterComponent<ManholeSpawn>(types, "ManholeSpawn");
    RegisterComponent<BonusRoomController>(types, "BonusRoomController");
    RegisterComponent<AngelRoomController>(types, "AngelRoomController");
    RegisterComponent<GunStoreController>(types, "GunStoreController");
    RegisterComponent<GunStoreCollider>(types, "GunStoreCollider");
    RegisterComponent<SurvivorRoomController>(types, "SurvivorRoomController");
    RegisterComponent<SurvivorRoomCollider>(types, "SurvivorRoomCollider");
    RegisterComponent<CameraController>(types, "CameraController");
    RegisterComponent<MissionLightController>(types, "MissionLightController");
    RegisterComponent<MissionWarmUp>(types, "MissionWarmUp");
    RegisterComponent<PlayerWorldCollider>(types, "PlayerWorldCollider");
    RegisterComponent<RandomMetaPerkPicker>(types, "RandomMetaPerkPicker");
    RegisterComponent<LootGenerationController>(types, "LootGenerationController");
    RegisterComponent<LootContainer>(types, "LootContainer");
    RegisterComponent<AutoCollectedLootContainer>(types, "AutoCollectedLootContainer");
    // The tutorial keeps its own list but fills the same registry, so a caller of this function
    // gets both sets with one call and its names share the registry with those above.
    RegisterTutorialTypes(types);
}

}  // namespace rotfang
