#pragma once

#include "engine/core/math.hpp"
#include "engine/core/routine.hpp"

namespace rotfang {

/// Flashes an object's renderers as a countdown, each flash shorter than the last; the mission's
/// effects provide it. A trap finds it on the object it names and waits on the flash.
class ITimeIndication {
public:
    virtual ~ITimeIndication() = default;
    /// Lasts about the countdown.
    virtual Routine Flash(float countdownTime) = 0;
};

/// Tints the renderers of an object, for a trap's idle blink.
class IRendererTint {
public:
    virtual ~IRendererTint() = default;
    virtual void SetColor(Color color) = 0;
};

}  // namespace rotfang
