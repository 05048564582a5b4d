/*
 * Ties the C++ classes of the mission's interface to the names that authored content uses for
 * them. One function makes a RegisterComponent call per class, handing over the registry it was
 * given; it creates no objects and keeps no state. What an authored entry may set then comes from
 * the class's own Describe, such as targetFov for ScaleByTargetCameraFov.
 */
#include "mission_ui/interface/mission_interface_types.hpp"

#include "engine/scene/component_types.hpp"
#include "mission_ui/interface/chat_canvas.hpp"
#include "mission_ui/interface/game_ui_controller.hpp"
#include "mission_ui/interface/player_joystick.hpp"
#include "mission_ui/interface/player_target_display.hpp"
#include "mission_ui/interface/scale_by_target_camera_fov.hpp"
#include "mission_ui/pickers/angel_ability_picker.hpp"
#include "mission_ui/pickers/picker_button.hpp"
#include "mission_ui/pickers/pickers.hpp"
#include "mission_ui/pickers/slot_display.hpp"
#include "mission_ui/screens/game_over_screen.hpp"
#include "mission_ui/screens/pause_screen.hpp"
#include "mission_ui/screens/revival_screen.hpp"

namespace rotfang {

// The registry belongs to the caller and is only filled here. A new interface component needs its
// include above and a line in this list.
void RegisterMissionInterfaceTypes(TypeRegistry& types) {
    RegisterComponent<PlayerJoystick>(types, "PlayerJoystick");
    RegisterComponent<PlayerTargetDisplay>(types, "PlayerTargetDisplay");
    // The string is the key content is written with, as in `ScaleByTargetCameraFov: {targetFov:
    // 24}`. It is separate from the class in angle brackets, so a mistyped string still compiles.
    RegisterComponent<ScaleByTargetCameraFov>(types, "ScaleByTargetCameraFov");
    RegisterComponent<ChatCanvas>(types, "ChatCanvas");
    RegisterComponent<GameUiController>(types, "GameUiController");
    RegisterComponent<SlotDisplay>(types, "SlotDisplay");
    RegisterComponent<AbilityPickerButton>(types, "AbilityPickerButton");
    RegisterComponent<WeaponPickerButton>(types, "WeaponPickerButton");
    RegisterComponent<AbilityPickerScreen>(types, "AbilityPickerScreen");
    RegisterComponent<WeaponPickerScreen>(types, "WeaponPickerScreen");
    RegisterComponent<MetaPerkPickerButton>(types, "MetaPerkPickerButton");
    RegisterComponent<MetaPerkPickerScreen>(types, "MetaPerkPickerScreen");
    RegisterComponent<RerollButton>(types, "RerollButton");
    RegisterComponent<AngelAbilityButton>(types, "AngelAbilityButton");
    RegisterComponent<AngelAbilityPicker>(types, "AngelAbilityPicker");
    RegisterComponent<PauseScreen>(types, "PauseScreen");
    RegisterComponent<AbilityDisplay>(types, "AbilityDisplay");
    RegisterComponent<GameOverScreen>(types, "GameOverScreen");
    RegisterComponent<RevivalScreen>(types, "RevivalScreen");
}

}  // namespace rotfang
