#pragma once

#include "data/catalogues/chest_metadata.hpp"
#include "data/catalogues/progression_item_metadata.hpp"
#include "data/rarity/rarity_selector.hpp"
#include "engine/content/loaded_check.hpp"

#include <map>
#include <vector>

namespace rotfang {

/// The roll tables of the game's offers: the chest of each rarity, the selectors of the weapon, ability
/// and perk pickers, and the weapons a new player is offered. Loaded from "Slot probabilities".
class SlotProbabilities final : public Object, public LoadedCheck {
public:
    static constexpr const char* AssetPath = "Slot probabilities";

    static void Describe(Fields<SlotProbabilities>& fields);
    static SlotProbabilities& Instance();

    /// The chest table of a rarity; the load check makes sure every rarity has one.
    const ChestMetadata& GetChestMetadata(RarityType type) const;

    const RaritySelector& StartingWeaponSelector() const { return *_startingWeaponSelector; }
    const RaritySelector& SpecialWeaponRollSelector() const { return *_specialWeaponRollSelector; }
    const RaritySelector& ClearRoomAbilitySelector() const { return *_clearRoomAbilitySelector; }
    const RaritySelector& ClearStarRoomAbilitySelector() const { return *_clearStarRoomAbilitySelector; }
    const RaritySelector& MetaPerkAbilitySelector() const { return *_metaPerkAbilitySelector; }
    const std::vector<AssetRef<WeaponMetadata>>& FirstWeaponSelection() const { return _firstWeaponSelection; }

    void CheckLoaded(const Node& document) const override;

private:
    std::map<RarityType, AssetRef<ChestMetadata>> _chests;
    AssetRef<RaritySelector> _startingWeaponSelector;
    AssetRef<RaritySelector> _specialWeaponRollSelector;
    AssetRef<RaritySelector> _clearRoomAbilitySelector;
    AssetRef<RaritySelector> _clearStarRoomAbilitySelector;
    AssetRef<RaritySelector> _metaPerkAbilitySelector;
    std::vector<AssetRef<WeaponMetadata>> _firstWeaponSelection;
};

}  // namespace rotfang
