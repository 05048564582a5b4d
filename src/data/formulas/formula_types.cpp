/*
 * Registers the formula classes by name, both under IProgressionFormula so that either can stand
 * behind that interface, and the settings type on its own.
 */
#include "data/formulas/formula_types.hpp"

#include "data/formulas/progression_requirement_metadata.hpp"

namespace rotfang {

void RegisterFormulaTypes(TypeRegistry& types) {
    types.Register<ProgressionFormulaMetadata, IProgressionFormula>("ProgressionFormulaMetadata");
    types.Register<ExponentialProgressionFormulaMetadata, IProgressionFormula>("ExponentialProgressionFormulaMetadata");
    types.Register<ProgressionRequirementMetadata>("ProgressionRequirementMetadata");
}

}  // namespace rotfang
