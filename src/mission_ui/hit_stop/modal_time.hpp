#pragma once

#include "engine/core/ref.hpp"

namespace rotfang {

class Object;

/// The game's clock under the mission's modal screens. Each screen that stops the game (a picker, the
/// pause, the found chest, a room's banner) holds time still while it is up, whatever opens or closes
/// meanwhile, and time runs at 1 again only when the last one lets go. Holding cancels a running hit-stop,
/// and no hit-stop starts or writes the time scale while time is held.
class ModalTime {
public:
    /// Time scale 0 until every holder has let go; holding twice counts once.
    static void Hold(const Object& holder);
    /// Time scale 1 when this was the last holder; a holder that never held changes nothing.
    static void Release(const Object& holder);
    /// Some live screen holds time; a holder destroyed without letting go no longer counts.
    static bool IsHeld();
};

}  // namespace rotfang
