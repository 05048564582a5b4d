#pragma once

namespace rotfang {

class TypeRegistry;

/// The scene components of the economy: the survivor rules of the menu.
void RegisterEconomyTypes(TypeRegistry& types);

}  // namespace rotfang
