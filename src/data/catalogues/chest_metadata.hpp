#pragma once

#include "data/catalogues/rarity_type.hpp"
#include "data/rarity/rarity_selector.hpp"
#include "data/rarity/value_ranges.hpp"
#include "engine/content/asset_ref.hpp"

#include <map>
#include <vector>

namespace rotfang {

/// What a chest of one rarity may hold: coins, gems, and a chance for each card slot of weapons and
/// survivors, with the rarities of the weapon cards rolled by its selector.
class ChestMetadata final : public Object {
public:
    static void Describe(Fields<ChestMetadata>& fields);

    const AssetRef<RaritySelector>& RaritySelector() const { return _raritySelector; }
    const IntRange& Coins() const { return _coins; }
    const IntRange& Gems() const { return _gems; }
    /// The chance, 0 to 1, of each possible weapon card.
    const std::vector<float>& WeaponTypes() const { return _weaponTypes; }
    const std::vector<float>& SurvivorTypes() const { return _survivorTypes; }
    /// Cards per gained weapon, by the weapon's rarity.
    const std::map<RarityType, IntRange>& WeaponAmountByRarity() const { return _weaponAmountByRarity; }
    const IntRange& SurvivorAmountPerCard() const { return _survivorAmountPerCard; }

private:
    AssetRef<rotfang::RaritySelector> _raritySelector;
    IntRange _coins{100, 200};
    IntRange _gems{3, 6};
    std::vector<float> _weaponTypes;
    std::vector<float> _survivorTypes;
    std::map<RarityType, IntRange> _weaponAmountByRarity;
    IntRange _survivorAmountPerCard{1, 2};
};

}  // namespace rotfang
