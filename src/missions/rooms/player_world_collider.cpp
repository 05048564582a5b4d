/*
 * Turns its object into a trigger on waking and answers the player's entry by running the authored
 * calls, then the code event. Entries by anything else are ignored and do not use up a one-time
 * trigger.
 */
#include "missions/rooms/player_world_collider.hpp"

#include "combat/units/layers.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/scene_object.hpp"
#include "missions/rooms/door.hpp"
#include "toolkit/core/safe_invoke.hpp"

namespace rotfang {

void PlayerWorldCollider::Describe(Fields<PlayerWorldCollider>& fields) {
    fields.Add("isOneTime", &PlayerWorldCollider::_isOneTime);
    fields.Add("onPlayerCollided", &PlayerWorldCollider::_onPlayerCollided);
}

void PlayerWorldCollider::Awake() {
    if (auto* collider = GetComponent<Collider>()) {
        collider->SetTrigger(true);
    }
    GetSceneObject().SetLayer(Layers::EnemyProjectiles);
}

void PlayerWorldCollider::OnTriggerEnter(Collider& other) {
    if ((_isOneTime && _didCollide) || !IsPlayerCollider(other)) {
        return;
    }
    // Set before the calls, so a one-time trigger entered again while they run does not fire
    // twice. Nothing here sets it back.
    _didCollide = true;
    _onPlayerCollided.Invoke();
    SafeInvoke(OnPlayerCollided);
}

}  // namespace rotfang
