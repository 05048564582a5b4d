#pragma once

#include "toolkit/core/mono_singleton.hpp"

namespace rotfang {

class RoomInstance;

/// The reference point of the world's curve: it stays at the centre of the current room, a fixed
/// distance ahead of the player along z, so that the far end of the room bends away from the camera.
///
///     CurvedWorldObject: {offset: 5, strength: 0.004}
class CurvedWorldObject final : public MonoSingleton<CurvedWorldObject> {
public:
    static void Describe(Fields<CurvedWorldObject>& fields);

    /// Follows the player of the scene unless one was given, and the rooms of the scene's room provider.
    void Start() override;
    void LateUpdate() override;

    /// Moves to the centre of each new room as the room provider builds it.
    void OnNewRoomGenerated(RoomInstance& room);
    void SetRoomCenter(Vec3 center) { _roomCenter = center; }
    /// The unit whose z the point keeps ahead of.
    void SetPlayer(Transform& player) { _player = player.GetSceneObject(); }
    Vec3 RoomCenter() const { return _roomCenter; }

protected:
    /// Bends the world by the authored strength while the mission lasts.
    void InternalInit() override;
    /// Leaves the world flat behind it.
    void InternalOnDestroy() override;

private:
    float _offset = 5;
    /// How fast the ground falls away past the point: the drop is this times the square of the distance.
    float _strength = 0;
    Vec3 _roomCenter{0};
    Ref<SceneObject> _player;
};

}  // namespace rotfang
