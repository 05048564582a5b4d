#pragma once

namespace rotfang {

class TypeRegistry;

/// Files the `BehaviourTree` component and the standard tasks under their authored names.
void RegisterBehaviourTreeTypes(TypeRegistry& types);

}  // namespace rotfang
