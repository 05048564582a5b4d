#pragma once

#include "engine/content/type_registry.hpp"

namespace rotfang {

/// The authored types of the platform services.
void RegisterServiceTypes(TypeRegistry& types);

}  // namespace rotfang
