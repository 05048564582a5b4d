#pragma once

#include <cstdint>

namespace rotfang {

/// The family of a weapon. The humanoid picks its animations by it, and abilities are offered by it.
enum class WeaponType : std::int32_t { Pistol = 0, Rifle = 1, Heavy = 2, Melee = 3, HeavyMelee = 4 };

}  // namespace rotfang
