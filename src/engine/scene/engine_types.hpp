#pragma once

namespace rotfang {

class TypeRegistry;

/// Files every authored type of the engine (physics, behaviour trees) under its name. Each
/// `ContentSystem` does this when it is made, so game code registers only its own types.
void RegisterEngineTypes(TypeRegistry& types);

}  // namespace rotfang
