#include "mission_ui/interface/mission_interface_types.hpp"

#include "engine/scene/component_types.hpp"
#include "mission_ui/interface/player_joystick.hpp"

namespace rotfang {

void RegisterMissionInterfaceTypes(TypeRegistry& types) {
    RegisterComponent<PlayerJoystick>(types, "PlayerJoystick");
}

}  // namespace rotfang
