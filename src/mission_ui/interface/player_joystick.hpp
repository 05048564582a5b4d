#pragma once

#include "toolkit/core/mono_singleton.hpp"

namespace rotfang {

class Joystick;

/// Where the player's movement is read from: the on-screen stick of the mission interface, which the
/// keys drive as well while no finger holds it.
class PlayerJoystick : public MonoSingleton<PlayerJoystick> {
public:
    static void Describe(Fields<PlayerJoystick>& fields);

    /// Null when the object carries no stick.
    Joystick* GetJoystick() const { return _joystick.Get(); }
    /// Lets the scene's stick move the player, or holds it still; nothing when there is no stick.
    static void SetStickEnabled(bool enabled);

protected:
    void InternalInit() override;
    void InternalOnDestroy() override {}

private:
    Ref<Joystick> _joystick;
};

}  // namespace rotfang
