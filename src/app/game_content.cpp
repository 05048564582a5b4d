/*
 * Finds the folder of the game's assets and connects its contents to an application.
 * FindAssetsFolder comes first and yields the path that AddGameContent takes; that call then
 * registers types and checks, the build list, the layer matrix, the catalogues and the load hooks,
 * in that order. It has to be done before the first scene is loaded.
 */
#include "app/game_content.hpp"

#include "base_building/base_building_types.hpp"
#include "combat/combat_types.hpp"
#include "combat/pickups/pickup_types.hpp"
#include "combat/units/unit_types.hpp"
#include "data/data_types.hpp"
#include "data/economy/energy_controller.hpp"
#include "data/economy/game_catalogue.hpp"
#include "data/quests/quest_controller.hpp"
#include "enemies/enemy_types.hpp"
#include "engine/physics/layer_collision_matrix.hpp"
#include "engine/physics/physics.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/load_hooks.hpp"
#include "menus/menus_types.hpp"
#include "mission_ui/displays/display_types.hpp"
#include "mission_ui/interface/mission_interface_types.hpp"
#include "mission_ui/mission_ui_types.hpp"
#include "missions/mission_types.hpp"
#include "services/services_types.hpp"
#include "toolkit/assets/identifiable_asset.hpp"
#include "toolkit/core/toolkit_core_types.hpp"
#include "toolkit/interface/interface_types.hpp"
#include "toolkit/pools/pool_types.hpp"
#include "toolkit/promises/promise_utils.hpp"
#include "toolkit/toolkit_more_types.hpp"

#include <fmt/format.h>

namespace rotfang {

namespace {

/// What a folder must hold to be the game's assets.
constexpr const char* BuildListFile = "Build.yaml";

/// Which layers pass through each other.
constexpr const char* LayerMatrixAsset = "Physics";

/// Where `cmake --install` puts the assets, under the install prefix.
constexpr const char* InstalledAssetsFolder = "share/rotfang/assets";

}  // namespace

// Passes one registry through every module in turn. A module with authored types of its own needs
// its call here for a content system to learn them.
void RegisterGameTypes(TypeRegistry& types) {
    RegisterToolkitCoreTypes(types);
    RegisterPoolTypes(types);
    RegisterToolkitMoreTypes(types);
    RegisterInterfaceTypes(types);
    RegisterDataTypes(types);
    RegisterCombatTypes(types);
    RegisterUnitTypes(types);
    RegisterPickupTypes(types);
    RegisterMissionInterfaceTypes(types);
    RegisterMissionDisplayTypes(types);
    RegisterEnemyTypes(types);
    RegisterMissionUiTypes(types);
    RegisterMissionTypes(types);
    RegisterBaseBuildingTypes(types);
    RegisterServiceTypes(types);
    RegisterMenuTypes(types);
}

// Exactly one of path and problem is filled in the result. The file queries take an error code, so
// a missing folder becomes a message and not an exception.
AssetsFolder FindAssetsFolder(const std::filesystem::path& program) {
    std::error_code error;
    // On Linux this link names the running program itself, whatever folder or search path it was
    // started from. Only when it cannot be read is the given program path used, made absolute from
    // the current folder.
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        self = std::filesystem::absolute(program, error);
    }
    // A built program sits in the build folder beside the sources' assets; an installed one in bin/, with
    // its assets under share/.
    const std::filesystem::path prefix = self.parent_path().parent_path();
    // For /usr/local/bin/rotfang the prefix is /usr/local and the assets are in
    // /usr/local/share/rotfang/assets; for /src/build/rotfang the folder is /src/assets.
    const bool installed = self.parent_path().filename() == "bin";
    std::filesystem::path folder = prefix / "assets";
    // An installed program takes the shared folder even if it is missing, so that the message
    // below names the place it belongs. Any other program turns to it only when it exists.
    if (installed || !std::filesystem::is_directory(folder, error)) {
        const std::filesystem::path shared = prefix / InstalledAssetsFolder;
        if (installed || std::filesystem::is_directory(shared, error)) {
            folder = shared;
        }
    }
    if (!std::filesystem::is_directory(folder, error)) {
        return {{}, fmt::format("The assets folder {} is missing", folder.string())};
    }
    if (!std::filesystem::is_regular_file(folder / BuildListFile, error)) {
        return {{}, fmt::format("The assets folder {} is damaged: it has no {}", folder.string(), BuildListFile)};
    }
    return {folder, {}};
}

// Looks for physics once, at the call: physics created later gets no matrix from here.
void UseGameLayerMatrix(ContentSystem& content) {
    if (Physics::Exists()) {
        content.Load<LayerCollisionMatrix>(LayerMatrixAsset).Apply();
    }
}

// Needs no application and touches no scenes or hooks, so a content system can be given the types
// and checks alone.
void AddGameTypesAndChecks(ContentSystem& content) {
    RegisterGameTypes(content.Types());
    content.AddLibraryCheck(CheckIdentifiableAssetIds);
}

ContentSystem& AddGameContent(Application& application, const std::filesystem::path& assets) {
    ContentSystem& content = application.AddSystem<ContentSystem>(assets);
    // Comes before the first asset is loaded, which happens in UseGameLayerMatrix.
    AddGameTypesAndChecks(content);
    content.UseBuildList(application.Scenes());
    UseGameLayerMatrix(content);
    UseGameCatalogues();
    EnergyController::AddLoadHook();
    QuestController::AddLoadHook();
    AddMenuLoadHooks();
    LoadHooks::Add("Promises", &PromiseUtils::ListenToUnhandledPromiseExceptions);
    return content;
}

}  // namespace rotfang
