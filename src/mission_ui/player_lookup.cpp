/*
 * Finds the player's health in a scene, trying the player unit first and falling back to a search
 * by tag up the parent chain.
 */
#include "mission_ui/player_lookup.hpp"

#include "combat/health/damageable.hpp"
#include "combat/units/player.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"

namespace rotfang {

bool BelongsToPlayer(const SceneObject& object) {
    for (const SceneObject* at = &object; at != nullptr; at = at->Parent()) {
        if (at->CompareTag(PlayerTag)) {
            return true;
        }
    }
    return false;
}

Damageable* FindPlayerHealth(const Scene& scene) {
    // The instance may stand in another scene than the one asked about, in which case only the tag
    // search counts.
    if (Player* player = Player::Instance(); player != nullptr && player->GetSceneObject().GetScene() == &scene) {
        if (Damageable* health = player->GetDamageable()) {
            return health;
        }
    }
    for (Damageable* health : scene.FindAll<Damageable>()) {
        if (BelongsToPlayer(health->GetSceneObject())) {
            return health;
        }
    }
    return nullptr;
}

}  // namespace rotfang
