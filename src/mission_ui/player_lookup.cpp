#include "mission_ui/player_lookup.hpp"

#include "combat/health/damageable.hpp"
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
    for (Damageable* health : scene.FindAll<Damageable>()) {
        if (BelongsToPlayer(health->GetSceneObject())) {
            return health;
        }
    }
    return nullptr;
}

}  // namespace rotfang
