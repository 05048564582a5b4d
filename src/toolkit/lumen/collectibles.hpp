#pragma once

#include "engine/content/asset_ref.hpp"
#include "engine/content/fields.hpp"
#include "engine/ui/texture_cache.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace rotfang {

class Template;

/// One ball of the earlier framework's collection game: what it costs, how often it is drawn, the world
/// that offers it, its pictures and the model that shows it.
struct CollectibleBallData {
    static void Describe(Fields<CollectibleBallData>& fields);

    std::string ID;
    int Requirement = 0;
    int RarityWeight = 0;
    int WorldIndex = 0;
    std::string CharacterThumbnail;  ///< Pictures, by path under the assets folder.
    std::string CollectibleThumbnail;
    std::string WorldThumbnailAvailable;
    std::string WorldThumbnailUnavailable;
    AssetRef<Template> ModelTemplate;
};

/// The collection's pictures: every SVG or PNG in the assets' "Collectibles" folder, in name order, drawn
/// at one pixel per interface unit into the interface's textures.
class CollectibleUtils {
public:
    static constexpr std::string_view CollectiblesFolderName = "Collectibles";

    static std::vector<Sprite> GetAllCollectibles();
    /// The first of them; throws when the folder holds none.
    static Sprite GetDefaultCollectible();
    /// The picture of that name ("Red" for "Collectibles/Red.svg"); throws when there is none.
    static Sprite LoadCollectibleSprite(std::string_view collectibleName);
};

}  // namespace rotfang
