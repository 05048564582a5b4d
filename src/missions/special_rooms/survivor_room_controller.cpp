/*
 * Makes the doormat's collider a trigger that calls the room's `PlaySequence` on the first
 * contact, and binds the room's one scene field.
 */
#include "missions/special_rooms/survivor_room_controller.hpp"

#include "combat/units/layers.hpp"
#include "engine/physics/collider.hpp"

namespace rotfang {

void SurvivorRoomCollider::Awake() {
    if (auto* collider = GetComponent<Collider>()) {
        collider->SetTrigger(true);
    }
    // The layer that meets the player's body and nothing of the room's.
    GetSceneObject().SetLayer(Layers::EnemyProjectiles);
}

void SurvivorRoomCollider::OnTriggerEnter(Collider& /*other*/) {
    if (_didFireEvent) {
        return;
    }
    if (SurvivorRoomController* room = SurvivorRoomController::Instance()) {
        room->PlaySequence();
    }
    // Set even when no room was found, so that contact is used up too; the doormat stays in the
    // scene and ignores the rest.
    _didFireEvent = true;
}

void SurvivorRoomController::Describe(Fields<SurvivorRoomController>& fields) {
    fields.Inherit<MonoSingleton<SurvivorRoomController>>();
    fields.Add("survivorContainer", &SurvivorRoomController::_survivorContainer);
}

}  // namespace rotfang
