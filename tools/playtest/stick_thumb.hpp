#pragma once

#include "engine/core/math.hpp"

namespace rotfang {
class Input;
class Joystick;
}  // namespace rotfang

namespace rotfang::playtest {

/// A thumb on the movement stick: put down on it, pushed, lifted. When the stick lets go of it (the stick
/// was switched off between rooms, or the press landed on a screen laid over it) the thumb comes up for a
/// frame and goes down again on the next. Lifted and put down in one frame, the press waits behind the lift
/// for the frame after; done again every frame, each press comes a frame late and is lifted as it lands, so
/// the stick is never held.
class StickThumb {
public:
    explicit StickThumb(Input& input) : _input(input) {}

    /// Once a frame: keeps the thumb on `stick` pushed towards `direction` (a full push is of length 1,
    /// x right and y up on the screen).
    void Hold(const Joystick& stick, Vec2 direction);
    /// Takes the thumb off the screen; nothing when it is off already.
    void Lift();
    bool IsDown() const { return _down; }

private:
    Input& _input;
    bool _down = false;
    Vec2 _origin{0};
};

}  // namespace rotfang::playtest
