#pragma once

namespace rotfang {

class TypeRegistry;

/// Files the two kinds of progression formula and the settings that assign them.
void RegisterFormulaTypes(TypeRegistry& types);

}  // namespace rotfang
