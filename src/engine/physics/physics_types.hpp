#pragma once

namespace rotfang {

class TypeRegistry;

/// Files the colliders and the rigidbody under their authored names.
void RegisterPhysicsTypes(TypeRegistry& types);

}  // namespace rotfang
