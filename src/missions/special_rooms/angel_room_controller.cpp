/*
 * Runs the angel's room: it dresses the plinth when set up, then waits for the player to touch the
 * collider. That contact opens the ability picker, marks the room finished and raises Finished, in
 * that order.
 */
#include "missions/special_rooms/angel_room_controller.hpp"

#include "engine/core/log.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "mission_ui/pickers/angel_ability_picker.hpp"
#include "missions/mission_controller.hpp"
#include "missions/rooms/player_world_collider.hpp"
#include "missions/rooms/room_asset_pack.hpp"
#include "missions/rooms/room_instance.hpp"
#include "missions/rooms/room_provider.hpp"
#include "toolkit/core/safe_invoke.hpp"

namespace rotfang {

void AngelRoomController::Describe(Fields<AngelRoomController>& fields) {
    fields.Inherit<MonoSingleton<AngelRoomController>>();
    fields.Required("playerWorldCollider", &AngelRoomController::_playerWorldCollider);
    fields.Add("renderer", &AngelRoomController::_renderer);
}

void AngelRoomController::InternalInit() {
    // Subscribed ahead of the early return below, so a missing renderer, mission or room costs
    // only the floor material and not the room's function.
    _playerWorldCollider->OnPlayerCollided.Add(this, &AngelRoomController::OnPlayerCollided);
    MeshRenderer* renderer = _renderer.Get();
    const MissionController* mission = MissionController::Instance();
    const RoomInstance* room = RoomProvider::CurrentRoom();
    if (renderer == nullptr || mission == nullptr || room == nullptr) {
        return;
    }
    // The angel's plinth wears the floor of the road it stands on; the room being built is not current
    // yet, so that is the tier the player came from.
    if (const RoomAssetPack* pack = RoomAssetPack::LoadWorldAssetPack(mission->WorldNumber())) {
        // Without a pack or a material for the difficulty, the plinth keeps the material it was
        // made with.
        if (Material* floor = pack->GetFloorMaterialByDifficulty(room->CurrentDifficulty())) {
            renderer->SetSharedMaterial(AssetRef<Material>(floor->Name(), floor));
        }
    }
}

void AngelRoomController::OnPlayerCollided() {
    if (AngelAbilityPicker* picker = AngelAbilityPicker::Instance()) {
        picker->Show();
    } else {
        Log::Error("The angel has no picker to offer its gifts with");
    }
    // Reached with or without a picker, so a missing one does not hold the room up. The flag comes
    // before the event so that listeners already find the room finished.
    _isFinished = true;
    SafeInvoke(Finished);
}

}  // namespace rotfang
