#pragma once

namespace rotfang {

class TypeRegistry;

/// The sound service, line of sight helpers and the small motion components.
void RegisterToolkitMoreTypes(TypeRegistry& types);

}  // namespace rotfang
