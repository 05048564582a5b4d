#pragma once

namespace rotfang {

class TypeRegistry;

/// Files the guns, the bullets and their companions under their authored names.
void RegisterWeaponTypes(TypeRegistry& types);

}  // namespace rotfang
