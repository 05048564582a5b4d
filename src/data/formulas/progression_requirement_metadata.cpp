/*
 * Holds the tables that assign a progression formula to each rarity, for weapon and survivor cards
 * and coins. After loading, CheckLoaded reports missing formulas against the document, while the
 * accessors look a formula up on each call and throw if there is none. Both treat an absent rarity
 * and a null formula alike.
 */
#include "data/formulas/progression_requirement_metadata.hpp"

#include "engine/core/enum_names.hpp"
#include "engine/scene/content_system.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace rotfang {

namespace {

// The table name serves only the error text. The returned reference points at a formula owned by
// the settings, so it must not outlive them.
const IProgressionFormula& FormulaOf(const ProgressionRequirementMetadata::FormulaByRarity& formulas, RarityType rarity,
                                     std::string_view table) {
    const auto found = formulas.find(rarity);
    if (found == formulas.end() || found->second == nullptr) {
        throw std::out_of_range(fmt::format("{} has no formula for {}", table, EnumName(rarity)));
    }
    return *found->second;
}

// Stops at the first missing rarity and raises a FieldError tied to the document and key, so the
// author of the content learns which table is incomplete.
void RequireRarities(const Node& document, std::string_view key,
                     const ProgressionRequirementMetadata::FormulaByRarity& formulas,
                     std::span<const RarityType> rarities) {
    for (const RarityType rarity : rarities) {
        const auto found = formulas.find(rarity);
        if (found == formulas.end() || found->second == nullptr) {
            throw FieldError(document, key, fmt::format("{} needs a formula for {}", key, EnumName(rarity)));
        }
    }
}

}  // namespace

void ProgressionRequirementMetadata::Describe(Fields<ProgressionRequirementMetadata>& fields) {
    fields.Add("weaponXpRequirements", &ProgressionRequirementMetadata::_weaponXpRequirements);
    fields.Add("survivorXpRequirements", &ProgressionRequirementMetadata::_survivorXpRequirements);
    fields.Add("weaponCoinRequirements", &ProgressionRequirementMetadata::_weaponCoinRequirements);
    fields.Add("survivorCoinRequirements", &ProgressionRequirementMetadata::_survivorCoinRequirements);
    fields.Add("playerXpRequirements", &ProgressionRequirementMetadata::_playerXpRequirements);
}

// Asks the current ContentSystem on every call and keeps no pointer here, so the result follows
// whichever system is current.
ProgressionRequirementMetadata& ProgressionRequirementMetadata::Instance() {
    return ContentSystem::Current().Load<ProgressionRequirementMetadata>(AssetPath);
}

const IProgressionFormula& ProgressionRequirementMetadata::WeaponXpRequirements(RarityType rarity) const {
    return FormulaOf(_weaponXpRequirements, rarity, "weaponXpRequirements");
}

// Loading guarantees a survivor formula for Common alone; asking for another rarity throws unless
// the content supplies one.
const IProgressionFormula& ProgressionRequirementMetadata::SurvivorXpRequirements(RarityType rarity) const {
    return FormulaOf(_survivorXpRequirements, rarity, "survivorXpRequirements");
}

const IProgressionFormula& ProgressionRequirementMetadata::WeaponCoinRequirements(RarityType rarity) const {
    return FormulaOf(_weaponCoinRequirements, rarity, "weaponCoinRequirements");
}

const IProgressionFormula& ProgressionRequirementMetadata::SurvivorCoinRequirements(RarityType rarity) const {
    return FormulaOf(_survivorCoinRequirements, rarity, "survivorCoinRequirements");
}

void ProgressionRequirementMetadata::CheckLoaded(const Node& document) const {
    // Weapons are priced by their own rarity; survivors all by the Common formulas.
    constexpr RarityType survivorRarities[] = {RarityType::Common};
    // Weapons need an entry for each value in AllRarities, so a rarity added to that list makes
    // content without a formula for it fail here.
    RequireRarities(document, "weaponXpRequirements", _weaponXpRequirements, AllRarities);
    RequireRarities(document, "weaponCoinRequirements", _weaponCoinRequirements, AllRarities);
    // Demanding only Common lets content leave out survivor formulas for the other rarities.
    // Pricing survivors by their own rarity would need this list widened too.
    RequireRarities(document, "survivorXpRequirements", _survivorXpRequirements, survivorRarities);
    RequireRarities(document, "survivorCoinRequirements", _survivorCoinRequirements, survivorRarities);
}

}  // namespace rotfang
