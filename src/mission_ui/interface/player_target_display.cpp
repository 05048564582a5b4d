/*
 * Subscribes once to the player's target changes, remembers the target's scene object, and moves
 * to it every update while it exists.
 */
#include "mission_ui/interface/player_target_display.hpp"

#include "combat/units/base_unit.hpp"
#include "combat/units/player.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"

namespace rotfang {

void PlayerTargetDisplay::OnEnabled() {
    if (_listening) {
        return;
    }
    Player* player = Player::Instance();
    if (player == nullptr) {
        return;
    }
    // Set only once a player was found, so enabling without one leaves a later enabling free to
    // try again, while repeated enabling adds no second listener.
    _listening = true;
    player->TargetChanged.Add(this, [this](BaseUnit* target) { OnTargetChanged(target); });
    // Hidden by its children, so that this keeps listening while there is nothing to mark.
    for (const auto& child : GetSceneObject().Children()) {
        child->SetActive(false);
    }
}

void PlayerTargetDisplay::OnTargetChanged(BaseUnit* target) {
    _following = target != nullptr ? Ref<SceneObject>(target->GetSceneObject()) : Ref<SceneObject>();
    for (const auto& child : GetSceneObject().Children()) {
        child->SetActive(target != nullptr);
    }
}

void PlayerTargetDisplay::Update() {
    if (const SceneObject* target = _following.Get()) {
        const Vec3 at = target->GetTransform().Position();
        // Only x and z follow: a target at (3, 1, 5) puts this at (3, 0.01, 5).
        GetTransform().SetPosition({at.x, Height, at.z});
    }
}

}  // namespace rotfang
