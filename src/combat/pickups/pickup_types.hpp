#pragma once

namespace rotfang {

class TypeRegistry;

/// Files the pickups under their authored names.
void RegisterPickupTypes(TypeRegistry& types);

}  // namespace rotfang
