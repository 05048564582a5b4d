/*
 * Late in each frame the marker takes the player's x and z but keeps its own fixed height; without
 * a player it stays put.
 */
#include "combat/units/player_marker.hpp"

#include "combat/units/player.hpp"

namespace rotfang {

void PlayerMarker::Describe(Fields<PlayerMarker>& fields) {
    fields.Inherit<MonoSingleton<PlayerMarker>>();
}

void PlayerMarker::LateUpdate() {
    if (Player* player = Player::Instance()) {
        const Vec3 at = player->GetTransform().Position();
        GetTransform().SetPosition({at.x, Height, at.z});
    }
}

}  // namespace rotfang
