#pragma once

namespace rotfang {

class TypeRegistry;

/// Files the authored types of the toolkit's core (components and the earlier framework's assets) under
/// their names.
void RegisterToolkitCoreTypes(TypeRegistry& types);

}  // namespace rotfang
