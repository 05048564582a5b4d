/*
 * Binds a perk's authored fields, passes the loaded perk to the id check, and decides from the
 * player's record whether it may still be offered.
 */
#include "data/catalogues/meta_perk_metadata.hpp"

#include "data/catalogues/required_id.hpp"

namespace rotfang {

void MetaPerkMetadata::Describe(Fields<MetaPerkMetadata>& fields) {
    fields.Inherit<IdentifiableAsset>();
    fields.Add("name", &MetaPerkMetadata::_name);
    fields.Add("rarity", &MetaPerkMetadata::_rarity);
    fields.Add("stat", &MetaPerkMetadata::_stat);
    // A step of 0 or less would never reach the maximum, and the perk would be offered for ever.
    fields.Bounded("upgradeAmount", &MetaPerkMetadata::_upgradeAmount, 0.001f, 10.0f);
    fields.Add("maxAmount", &MetaPerkMetadata::_maxAmount);
    fields.Add("sprite", &MetaPerkMetadata::_sprite);
}

void MetaPerkMetadata::CheckLoaded(const Node& document) const {
    RequireId(*this, document);
}

const std::string& MetaPerkMetadata::DisplayName() const {
    return _name.empty() ? Name() : _name;
}

bool MetaPerkMetadata::IsValidForPicking(const PickRecord& record) const {
    // The sum is tested before the next step is added, so the last pick may overshoot: with the
    // default step 0.03 and maximum 1, a sum of 0.99 still passes and ends at 1.02.
    return record.GetPerkEffects(Id()) < _maxAmount;
}

bool MetaPerkMetadata::IsValidForPicking(const PickContext& context, std::span<const IPickable* const>) const {
    return IsValidForPicking(context.record);
}

}  // namespace rotfang
