/*
 * Binds the authored roll tables to their fields and refuses them at load unless each rarity has a
 * chest, which the later lookup by rarity leans on, though it still tests for itself.
 */
#include "data/catalogues/slot_probabilities.hpp"

#include "engine/core/enum_names.hpp"
#include "engine/scene/content_system.hpp"

#include <stdexcept>

namespace rotfang {

void SlotProbabilities::Describe(Fields<SlotProbabilities>& fields) {
    fields.Required("chests", &SlotProbabilities::_chests);
    fields.Required("startingWeaponSelector", &SlotProbabilities::_startingWeaponSelector);
    fields.Required("specialWeaponRollSelector", &SlotProbabilities::_specialWeaponRollSelector);
    fields.Required("clearRoomAbilitySelector", &SlotProbabilities::_clearRoomAbilitySelector);
    fields.Required("clearStarRoomAbilitySelector", &SlotProbabilities::_clearStarRoomAbilitySelector);
    fields.Required("metaPerkAbilitySelector", &SlotProbabilities::_metaPerkAbilitySelector);
    fields.Add("firstWeaponSelection", &SlotProbabilities::_firstWeaponSelection);
}

SlotProbabilities& SlotProbabilities::Instance() {
    return ContentSystem::Current().Load<SlotProbabilities>(AssetPath);
}

const ChestMetadata& SlotProbabilities::GetChestMetadata(RarityType type) const {
    const auto found = _chests.find(type);
    // The key can be present while its reference is empty, so both are tested before the
    // dereference below.
    if (found == _chests.end() || !found->second) {
        throw std::out_of_range(fmt::format("There is no chest of rarity {}", EnumName(type)));
    }
    return *found->second;
}

void SlotProbabilities::CheckLoaded(const Node& document) const {
    // Goes by the list of rarities and not by the map's own keys, since a rarity left out has no
    // entry to visit.
    for (const RarityType rarity : AllRarities) {
        const auto found = _chests.find(rarity);
        if (found == _chests.end() || !found->second) {
            throw FieldError(document, "chests", fmt::format("chests needs a chest of rarity {}", EnumName(rarity)));
        }
    }
}

}  // namespace rotfang
