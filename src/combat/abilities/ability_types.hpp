#pragma once

namespace rotfang {

class TypeRegistry;

/// The abilities of a mission, the drone and the survivors' perks.
void RegisterAbilityTypes(TypeRegistry& types);

}  // namespace rotfang
