#pragma once

#include "engine/content/fields.hpp"
#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "toolkit/core/mono_singleton.hpp"

namespace rotfang {

class Camera;
class CameraConfiner;
class RoomInstance;
class VirtualCamera;

/// Fits the follow camera to each room: wide enough to show the room across with a margin, and held on
/// the room's centre line across while free to move along it. It also clears the scene's camera to the
/// world's own background colour, which shows wherever no scenery is drawn.
class CameraController : public MonoSingleton<CameraController> {
public:
    static void Describe(Fields<CameraController>& fields);

    void Start() override;

    /// The vertical field of view, in degrees, that shows `width` and the margin at the distance.
    static float FieldOfViewForWidth(float width, float buffer, float aspect, float distance);

    void UpdateCameraFieldOfView(RoomInstance& room);
    /// Jumps the camera onto the player at the next frame instead of gliding there.
    void ForceRefocusOnPlayer();
    CameraConfiner* Confiner() const { return _confiner.Get(); }

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}

private:
    Routine RestoreDamping(Vec3 damping);

    Ref<Camera> _camera;
    Ref<CameraConfiner> _confiner;
    Ref<VirtualCamera> _vCam;
    float _aspect = 540.0f / 960.0f;  ///< Width over height of the picture.
    float _roomFovBuffer = 0.1f;      ///< Share of the room's width added around it.
    float _distance = 90;             ///< The camera's distance used for the fit.
};

}  // namespace rotfang
