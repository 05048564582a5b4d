/*
 * Registers the survivor controller as a scene component under the name SurvivorMetaController.
 */
#include "data/economy/economy_component_types.hpp"

#include "data/economy/survivor_meta_controller.hpp"
#include "engine/scene/component_types.hpp"

namespace rotfang {

void RegisterEconomyTypes(TypeRegistry& types) {
    RegisterComponent<SurvivorMetaController>(types, "SurvivorMetaController");
}

}  // namespace rotfang
