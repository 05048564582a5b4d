#pragma once

#include "data/catalogues/rarity_type.hpp"
#include "data/record/economy_types.hpp"
#include "engine/content/fields.hpp"
#include "engine/content/loaded_check.hpp"

#include <map>
#include <optional>
#include <string>

namespace rotfang {

/// The pictures of the game's currencies, of each kind of card border and of each chest, wherever the
/// menus draw one. Loaded from "Sprites".
class SpriteAccess final : public Object, public LoadedCheck {
public:
    static constexpr const char* AssetPath = "Sprites";

    static void Describe(Fields<SpriteAccess>& fields);
    /// The registry, as the loader holds it.
    static SpriteAccess& Instance();

    const std::string& CoinSprite() const { return _coinSprite; }
    const std::string& GemsSprite() const { return _gemsSprite; }
    const std::string& StarsSprite() const { return _starsSprite; }
    const std::string& EnergySprite() const { return _energySprite; }
    const std::map<ProfileType, std::string>& RarityBorderSprites() const { return _rarityBorderSprites; }
    const std::map<RarityType, std::string>& ChestSprites() const { return _chestSprites; }

    /// The coin picture for Coins and the gem picture for Gems; none for Energy. Any other type is a
    /// programming error, thrown as out of range.
    std::optional<std::string> GetResourceSprite(ResourceType type) const;

    /// The border of a kind of card; the load check makes sure every kind has one.
    const std::string& BorderSprite(ProfileType kind) const;
    /// The chest of a rarity; the load check makes sure every rarity has one.
    const std::string& ChestSprite(RarityType rarity) const;

    void CheckLoaded(const Node& document) const override;

private:
    std::string _coinSprite;
    std::string _gemsSprite;
    std::string _starsSprite;
    std::string _energySprite;
    std::map<ProfileType, std::string> _rarityBorderSprites;
    std::map<RarityType, std::string> _chestSprites;
};

}  // namespace rotfang
