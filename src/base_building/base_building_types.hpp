#pragma once

namespace rotfang {

class TypeRegistry;

/// Files every authored type of the base-building mode under its name.
void RegisterBaseBuildingTypes(TypeRegistry& types);

}  // namespace rotfang
