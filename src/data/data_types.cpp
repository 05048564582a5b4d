/*
 * Passes one registry through the rarity, formula, catalogue and economy registrations in turn, so
 * that a single call files them all.
 */
#include "data/data_types.hpp"

#include "data/catalogues/catalogue_types.hpp"
#include "data/economy/economy_component_types.hpp"
#include "data/formulas/formula_types.hpp"
#include "data/rarity/rarity_types.hpp"

namespace rotfang {

void RegisterDataTypes(TypeRegistry& types) {
    RegisterRarityTypes(types);
    RegisterFormulaTypes(types);
    RegisterCatalogueTypes(types);
    RegisterEconomyTypes(types);
}

}  // namespace rotfang
