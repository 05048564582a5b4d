#pragma once

namespace rotfang {

class TypeRegistry;

/// Files the authored types of missions and rooms.
void RegisterMissionTypes(TypeRegistry& types);

}  // namespace rotfang
