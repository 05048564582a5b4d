/*
 * Hands one registry to six registration functions in turn, one for each area of the engine, so
 * that a single call files all their types in the same place.
 */
#include "engine/scene/engine_types.hpp"

#include "engine/animation/animation_types.hpp"
#include "engine/audio/audio_types.hpp"
#include "engine/behaviour_tree/behaviour_tree_types.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/render/render_types.hpp"
#include "engine/ui/ui_types.hpp"

namespace rotfang {

void RegisterEngineTypes(TypeRegistry& types) {
    RegisterPhysicsTypes(types);
    RegisterBehaviourTreeTypes(types);
    RegisterAudioTypes(types);
    RegisterAnimationTypes(types);
    RegisterRenderTypes(types);
    RegisterUiTypes(types);
}

}  // namespace rotfang
