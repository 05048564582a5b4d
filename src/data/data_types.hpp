#pragma once

namespace rotfang {

class TypeRegistry;

/// Files every authored type of the game's data and economy under its name.
void RegisterDataTypes(TypeRegistry& types);

}  // namespace rotfang
