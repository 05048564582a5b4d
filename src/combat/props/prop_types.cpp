/*
 * Maps the prop components to the names that content uses for them, so each string must match the
 * authored data.
 */
#include "combat/props/prop_types.hpp"

#include "combat/props/physical_prop.hpp"
#include "combat/props/piano.hpp"
#include "engine/scene/component_types.hpp"

namespace rotfang {

void RegisterPropTypes(TypeRegistry& types) {
    RegisterComponent<PhysicalProp>(types, "PhysicalProp");
    RegisterComponent<ExplodingBarrel>(types, "ExplodingBarrel");
    RegisterComponent<PianoNote>(types, "PianoNote");
    RegisterComponent<Piano>(types, "Piano");
}

}  // namespace rotfang
