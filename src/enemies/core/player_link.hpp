#pragma once

#include "engine/core/event.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

namespace rotfang {

class BaseUnit;
class Enemy;

/// The player as the enemies see it: the unit they chase, aim at and touch. The player's unit enters
/// itself when it comes to life, so that enemy code never needs the player's own class.
class PlayerLink {
public:
    /// The scene's player, or null outside missions.
    static BaseUnit* Player();
    static void SetPlayer(BaseUnit* player);
    /// Forgets the player, only when it is still the one given.
    static void ClearPlayer(const BaseUnit* player);

    static bool Exists() { return Player() != nullptr; }
    static Vec3 Position();

    /// Raised when an enemy's body touches the player and hurts it (the player's touched-by-zombie event).
    static Event<Enemy&>& TouchedByZombie();
};

}  // namespace rotfang
