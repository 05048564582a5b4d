#pragma once

#include <string>
#include <vector>

namespace rotfang {

class AssetLibrary;

/// Enemy shots fly level from the muzzle, so a muzzle above the top of the player's body sends every
/// straight shot over the player's head: a fight that looks dangerous and can't hurt. The player's
/// height is read from the player's own collider.
class ShotHeightCheck {
public:
    static constexpr const char* PlayerTemplate = "Units/Player";
    static constexpr const char* EnemiesFolder = "Enemies";

    /// One line for each enemy template under the enemies folder whose muzzle stands above the top of
    /// the player's body, or under the floor, as it stands when built.
    static std::vector<std::string> FindShotsThatMissThePlayer(AssetLibrary& assets);
};

}  // namespace rotfang
