#pragma once

#include "data/catalogues/rarity_type.hpp"
#include "data/formulas/progression_formula.hpp"
#include "engine/content/loaded_check.hpp"
#include "engine/core/ref.hpp"

#include <map>
#include <memory>

namespace rotfang {

/// Which formula prices the levels of each kind and rarity of item, and the player's own levels. Loaded from
/// "Game Meta Progression Settings".
class ProgressionRequirementMetadata final : public Object, public LoadedCheck {
public:
    using FormulaByRarity = std::map<RarityType, std::unique_ptr<IProgressionFormula>>;

    static constexpr const char* AssetPath = "Game Meta Progression Settings";

    static void Describe(Fields<ProgressionRequirementMetadata>& fields);
    /// The game's settings, loaded on first use.
    static ProgressionRequirementMetadata& Instance();

    /// Each lookup throws `std::out_of_range` for a rarity without a formula; the load check makes sure the
    /// rarities that items use have one.
    const IProgressionFormula& WeaponXpRequirements(RarityType rarity) const;
    const IProgressionFormula& SurvivorXpRequirements(RarityType rarity) const;
    const IProgressionFormula& WeaponCoinRequirements(RarityType rarity) const;
    const IProgressionFormula& SurvivorCoinRequirements(RarityType rarity) const;
    const ProgressionFormulaMetadata& PlayerXpRequirements() const { return _playerXpRequirements; }

    void CheckLoaded(const Node& document) const override;

private:
    FormulaByRarity _weaponXpRequirements;
    FormulaByRarity _survivorXpRequirements;
    FormulaByRarity _weaponCoinRequirements;
    FormulaByRarity _survivorCoinRequirements;
    ProgressionFormulaMetadata _playerXpRequirements;
};

}  // namespace rotfang
