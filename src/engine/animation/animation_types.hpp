#pragma once

#include "engine/content/type_registry.hpp"

namespace rotfang {

/// Files the animation's authored types: clips, controllers, timelines and their tracks and markers,
/// and the animator, timeline player and camera components.
void RegisterAnimationTypes(TypeRegistry& types);

}  // namespace rotfang
