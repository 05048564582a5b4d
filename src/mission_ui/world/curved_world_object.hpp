#pragma once

#include "toolkit/core/mono_singleton.hpp"

namespace rotfang {

/// The reference point of the world's curve: it stays at the centre of the current room, a fixed
/// distance ahead of the player along z, so that the far end of the room bends away from the camera.
///
///     CurvedWorldObject: {offset: 5}
class CurvedWorldObject final : public MonoSingleton<CurvedWorldObject> {
public:
    static void Describe(Fields<CurvedWorldObject>& fields);

    void LateUpdate() override;

    /// The mission gives each new room's centre once the room is built.
    void SetRoomCenter(Vec3 center) { _roomCenter = center; }
    /// The player's unit gives itself when it starts.
    void SetPlayer(Transform& player) { _player = player.GetSceneObject(); }
    Vec3 RoomCenter() const { return _roomCenter; }

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}

private:
    float _offset = 5;
    Vec3 _roomCenter{0};
    Ref<SceneObject> _player;
};

}  // namespace rotfang
