/*
 * Finds the Joystick on its own object once, at initialisation, and lets static callers switch it
 * through the singleton.
 */
#include "mission_ui/interface/player_joystick.hpp"

#include "engine/ui/joystick.hpp"

namespace rotfang {

void PlayerJoystick::Describe(Fields<PlayerJoystick>& fields) {
    fields.Inherit<MonoSingleton<PlayerJoystick>>();
}

void PlayerJoystick::InternalInit() {
    _joystick = GetComponent<Joystick>();
    // A missing stick is only logged; the reference stays empty and SetStickEnabled passes over
    // it.
    if (!_joystick) {
        Log::Error("{} has no Joystick", GetSceneObject().ToString());
    }
}

void PlayerJoystick::SetStickEnabled(bool enabled) {
    const PlayerJoystick* holder = Instance();
    if (Joystick* stick = holder != nullptr ? holder->GetJoystick() : nullptr) {
        stick->SetEnabled(enabled);
    }
}

}  // namespace rotfang
