#pragma once

#include "engine/content/asset_ref.hpp"
#include "engine/scene/template.hpp"
#include "toolkit/assets/identifiable_asset.hpp"

#include <span>
#include <string>
#include <vector>

namespace rotfang {

class BaseBuilding;

/// A kind of building the player can put on the base: its name and the template it is made from.
class BaseBuildingMetadata final : public IdentifiableAsset {
public:
    static void Describe(Fields<BaseBuildingMetadata>& fields);

    const std::string& Name() const { return _name; }
    const AssetRef<Template>& BuildingTemplate() const { return _buildingTemplate; }

    /// A copy of the template under the base's object, bound to this kind; null when there is no base or
    /// the template carries no building.
    BaseBuilding* CreateInstance();

private:
    std::string _name;
    AssetRef<Template> _buildingTemplate;
};

/// Every building kind, as authored under "Base/Metadata/Buildings", loaded on first use.
class BaseMetadataController {
public:
    static constexpr std::string_view Folder = "Base/Metadata/Buildings";

    static std::span<BaseBuildingMetadata* const> BuildingsMetadata();
    /// The first kind with that id, or null.
    static BaseBuildingMetadata* GetBuildingMetadata(const Guid& id);
};

}  // namespace rotfang
