#pragma once

namespace rotfang {

class TypeRegistry;

/// Files the authored component types of the toolkit's core under their names.
void RegisterToolkitCoreTypes(TypeRegistry& types);

}  // namespace rotfang
