/*
 * Makes buildings from their authored kinds and looks kinds up by id. CreateInstance copies the
 * template and binds the copy to its kind, which is how a saved building later knows its type id.
 * The list of kinds is loaded from the assets once and then shared by both lookups.
 */
#include "base_building/buildings/base_building_metadata.hpp"

#include "base_building/buildings/base_building.hpp"
#include "base_building/buildings/player_base.hpp"
#include "engine/core/run_long.hpp"
#include "engine/scene/content_system.hpp"

#include <optional>

namespace rotfang {

void BaseBuildingMetadata::Describe(Fields<BaseBuildingMetadata>& fields) {
    fields.Inherit<IdentifiableAsset>();
    fields.Add("name", &BaseBuildingMetadata::_name);
    fields.Required("buildingTemplate", &BaseBuildingMetadata::_buildingTemplate);
}

// The caller gets a building that is bound but not yet placed: it holds no cells and is not in the
// base's list.
BaseBuilding* BaseBuildingMetadata::CreateInstance() {
    Template* buildingTemplate = _buildingTemplate.Get();
    if (buildingTemplate == nullptr) {
        return nullptr;
    }
    Placement placement;
    if (PlayerBase* base = PlayerBase::Instance()) {
        placement.parent = &base->GetSceneObject();
    }
    SceneObject& copy = buildingTemplate->Instantiate(ContentSystem::Current().Assets(), placement);
    BaseBuilding* building = copy.GetComponent<BaseBuilding>();
    if (building == nullptr) {
        Log::Error("Building template {} carries no building", _buildingTemplate.Path());
        // The copy already exists at this point, so it is destroyed rather than left behind
        // without a building.
        Destroy(copy);
        return nullptr;
    }
    building->Bind(this);
    return building;
}

namespace {

struct LoadedMetadata {
    // Empty means not loaded yet; a folder without kinds gives a present but empty list, so it is
    // not loaded again.
    std::optional<std::vector<BaseBuildingMetadata*>> all;
};

}  // namespace

std::span<BaseBuildingMetadata* const> BaseMetadataController::BuildingsMetadata() {
    LoadedMetadata& loaded = RunLong<LoadedMetadata>();
    if (!loaded.all) {
        loaded.all = ContentSystem::Current().Assets().LoadFolder<BaseBuildingMetadata>(Folder);
    }
    return *loaded.all;
}

BaseBuildingMetadata* BaseMetadataController::GetBuildingMetadata(const Guid& id) {
    for (BaseBuildingMetadata* metadata : BuildingsMetadata()) {
        if (metadata->Id() == id) {
            return metadata;
        }
    }
    return nullptr;
}

}  // namespace rotfang
