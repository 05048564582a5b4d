/*
 * Keeps one shared record of the player's unit and the touch event, reached through static calls.
 * A lookup prefers the linked unit and falls back on the player's own instance.
 */
#include "enemies/core/player_link.hpp"

#include "combat/units/base_unit.hpp"
#include "combat/units/player.hpp"
#include "engine/core/run_long.hpp"
#include "engine/scene/scene_object.hpp"

namespace rotfang {
namespace {
struct PlayerLinkState {
    Ref<BaseUnit> player;
    Event<Enemy&> touched;
};

PlayerLinkState& State() {
    return RunLong<PlayerLinkState>();
}
}  // namespace

BaseUnit* PlayerLink::Player() {
    if (BaseUnit* linked = State().player.Get()) {
        return linked;
    }
    return rotfang::Player::Instance();
}

void PlayerLink::SetPlayer(BaseUnit* player) {
    State().player = player;
}

void PlayerLink::ClearPlayer(const BaseUnit* player) {
    // The comparison keeps a departing unit from unlinking a successor that has already
    // registered.
    if (State().player.Get() == player) {
        State().player.Reset();
    }
}

Vec3 PlayerLink::Position() {
    BaseUnit* player = Player();
    // Without a player, distances are measured to the world origin.
    return player != nullptr ? player->GetTransform().Position() : Vec3{0};
}

Event<Enemy&>& PlayerLink::TouchedByZombie() {
    return State().touched;
}

}  // namespace rotfang
