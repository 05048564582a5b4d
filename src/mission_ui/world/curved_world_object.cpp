#include "mission_ui/world/curved_world_object.hpp"

#include "engine/render/world_bend.hpp"

namespace rotfang {

void CurvedWorldObject::Describe(Fields<CurvedWorldObject>& fields) {
    fields.Inherit<MonoSingleton<CurvedWorldObject>>();
    fields.Add("offset", &CurvedWorldObject::_offset);
}

void CurvedWorldObject::LateUpdate() {
    const SceneObject* player = _player.Get();
    const float playerZ = player != nullptr ? player->GetTransform().Position().z : 0.0f;
    const Vec3 origin{_roomCenter.x, _roomCenter.y, playerZ + _offset};
    GetTransform().SetPosition(origin);
    WorldBend::SetOrigin(origin);
}

}  // namespace rotfang
