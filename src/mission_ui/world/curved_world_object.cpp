/*
 * Feeds the world bend its strength and, in each late update, its origin. The origin combines the
 * x and y of the current room's centre with the player's z plus the offset, so Start has to find
 * both a room and a player. The bend is state shared beyond this object, which is why destruction
 * sets its strength back to 0.
 */
#include "mission_ui/world/curved_world_object.hpp"

#include "combat/health/damageable.hpp"
#include "engine/render/world_bend.hpp"
#include "engine/scene/scene.hpp"
#include "mission_ui/player_lookup.hpp"
#include "missions/rooms/room_instance.hpp"
#include "missions/rooms/room_provider.hpp"

namespace rotfang {

void CurvedWorldObject::Describe(Fields<CurvedWorldObject>& fields) {
    fields.Inherit<MonoSingleton<CurvedWorldObject>>();
    fields.Add("offset", &CurvedWorldObject::_offset);
    fields.Bounded("strength", &CurvedWorldObject::_strength, 0.0f, 0.05f);
}

void CurvedWorldObject::InternalInit() {
    WorldBend::SetStrength(_strength);
}

void CurvedWorldObject::InternalOnDestroy() {
    WorldBend::SetStrength(0);
}

void CurvedWorldObject::Start() {
    if (IRoomProvider* provider = RoomProvider::Current()) {
        provider->NewRoomGenerated().Add(this, &CurvedWorldObject::OnNewRoomGenerated);
        // A room built before this subscription raises no event here, so it is taken up directly.
        if (RoomInstance* current = provider->CurrentRoomInstance()) {
            OnNewRoomGenerated(*current);
        }
    }
    // A player given through SetPlayer before Start is kept.
    if (const Scene* scene = GetSceneObject().GetScene(); scene != nullptr && !_player) {
        if (const Damageable* player = FindPlayerHealth(*scene)) {
            _player = player->GetSceneObject();
        }
    }
}

void CurvedWorldObject::OnNewRoomGenerated(RoomInstance& room) {
    // The bounds' centre is local to the room and has to be brought into world space.
    SetRoomCenter(room.GetTransform().TransformPoint(room.GetBounds().center));
}

void CurvedWorldObject::LateUpdate() {
    const SceneObject* player = _player.Get();
    // With no player the z falls back to 0. Otherwise, a player at z 12 with an offset of 5 puts
    // the origin at z 17, whatever the room centre's z.
    const float playerZ = player != nullptr ? player->GetTransform().Position().z : 0.0f;
    const Vec3 origin{_roomCenter.x, _roomCenter.y, playerZ + _offset};
    GetTransform().SetPosition(origin);
    WorldBend::SetOrigin(origin);
}

}  // namespace rotfang
