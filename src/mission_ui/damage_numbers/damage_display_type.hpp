#pragma once

#include <cstdint>

namespace rotfang {

/// What a floating number tells: each kind has its own colour, size and pop time.
enum class DamageDisplayType : std::int32_t {
    Regular,
    Critical,
    Heal,
    Armor,
};

}  // namespace rotfang
