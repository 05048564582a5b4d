#pragma once

namespace rotfang {

class TypeRegistry;

/// Registers the authored types of the mission's interface, effects and sounds.
void RegisterMissionUiTypes(TypeRegistry& types);

}  // namespace rotfang
