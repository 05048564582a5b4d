#pragma once

#include "tools/playtest/shot_player.hpp"

namespace rotfang::playtest {

/// From the menus, plays boss after boss through the planning screen until every world is cleared, opening
/// the chests won in the store between missions and bringing the survivors found in them, and
/// photographs on the way what only a long run meets: each world's menu picture and a room of it, each
/// boss's entrance and its fight under its bar, each kind of room, the screens that come now and then (a
/// found chest, a room's banner, the angel's gift, the gun store's weapon, the bonus level), the energy
/// offer and the perk picker. Once every world is cleared it leaves the finished-content popup up. False, with the
/// reason logged, when play stops.
bool TourTheWorlds(ShotPlayer& player);

}  // namespace rotfang::playtest
