#pragma once

namespace rotfang {

class TypeRegistry;

/// Files the units, their parts and the follow camera under their authored names.
void RegisterUnitTypes(TypeRegistry& types);

}  // namespace rotfang
