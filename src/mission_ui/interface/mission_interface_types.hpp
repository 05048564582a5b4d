#pragma once

namespace rotfang {

class TypeRegistry;

/// Files the parts of the mission interface root under their authored names.
void RegisterMissionInterfaceTypes(TypeRegistry& types);

}  // namespace rotfang
