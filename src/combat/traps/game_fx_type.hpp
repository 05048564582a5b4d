#pragma once

#include <cstdint>

namespace rotfang {

/// The kinds of pooled effect that the mission's effect provider hands out.
enum class GameFxType : std::int32_t {
    Explosion,
    RangeWarningIndicator,
    BarrelParts,
    DeathIndicator,
};

}  // namespace rotfang
