#pragma once

#include "engine/content/type_registry.hpp"

namespace rotfang {

/// Files the sound's components and assets under their authored names.
void RegisterAudioTypes(TypeRegistry& types);

}  // namespace rotfang
