#pragma once

namespace rotfang {

class TypeRegistry;

/// Files every authored type of the fighting under its name.
void RegisterCombatTypes(TypeRegistry& types);

}  // namespace rotfang
