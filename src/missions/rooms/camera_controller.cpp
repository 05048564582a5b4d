/*
 * Fits the camera to the room the player is in. Start sets the background colour, subscribes to
 * new rooms and fits the room that already stands; from then on each new room sets the field of
 * view and moves the confining box. Refocusing is separate: it switches the virtual camera off
 * with no damping, and a routine puts both back.
 */
#include "missions/rooms/camera_controller.hpp"

#include <cmath>
#include "data/catalogues/game_worlds_metadata.hpp"
#include "data/record/player_state.hpp"
#include "data/record/player_state_controller.hpp"
#include "engine/animation/virtual_camera.hpp"
#include "engine/render/camera.hpp"
#include "missions/mission_controller.hpp"
#include "missions/rooms/room_instance.hpp"
#include "missions/rooms/room_provider.hpp"

namespace rotfang {

namespace {

constexpr float RadiansToDegrees = 57.29578f;
/// The confining box is flat across and reaches far along and up: the camera stays on the centre line.
constexpr Vec3 ConfinerSize{0, 1000, 1000};

}  // namespace

void CameraController::Describe(Fields<CameraController>& fields) {
    fields.Inherit<MonoSingleton<CameraController>>();
    fields.Required("camera", &CameraController::_camera);
    fields.Required("confiner", &CameraController::_confiner);
    fields.Required("vCam", &CameraController::_vCam);
    fields.Add("aspect", &CameraController::_aspect);
    fields.Add("roomFovBuffer", &CameraController::_roomFovBuffer);
    fields.Add("distance", &CameraController::_distance);
}

// Width over aspect gives the height that must be visible, and half of it over the distance is the
// tangent of half the angle. For width 10, buffer 0.1, aspect 0.5625 and distance 90, the height
// is 11 / 0.5625 = 19.56 and the angle about 12.4 degrees. Aspect and distance must not be zero.
float CameraController::FieldOfViewForWidth(float width, float buffer, float aspect, float distance) {
    return 2 * std::atan(width * (1 + buffer) / aspect * 0.5f / distance) * RadiansToDegrees;
}

void CameraController::Start() {
    // The mission's world, or outside a mission (the tutorial) the world the player has come to.
    const MissionController* mission = MissionController::Instance();
    const int world = mission != nullptr ? mission->WorldNumber() : PlayerStateController::GetState().CurrentWorld;
    if (const WorldMetadata* metadata = WorldController::GetWorldMetadata(world)) {
        _camera->SetClearColor(metadata->CameraBackgroundColor());
    }

    IRoomProvider* rooms = RoomProvider::Current();
    if (rooms == nullptr) {
        return;
    }
    rooms->NewRoomGenerated().Add(this, &CameraController::UpdateCameraFieldOfView);
    // A room built before this Start raised its event too early to be heard here, so it is fitted
    // by hand.
    if (RoomInstance* room = rooms->CurrentRoomInstance()) {
        UpdateCameraFieldOfView(*room);
    }
}

void CameraController::UpdateCameraFieldOfView(RoomInstance& room) {
    const Bounds& bounds = room.GetBounds();
    _vCam->SetFieldOfView(FieldOfViewForWidth(bounds.Size().x, _roomFovBuffer, _aspect, _distance));
    // The bounds are taken relative to the room, so its position is added: a centre of 2 in a room
    // standing at x 30 gives 32. Rotation and scale are not counted.
    const float centreX = bounds.center.x + room.GetTransform().Position().x;
    // The box takes half sizes: no width, which pins the camera to centreX, and 500 either way
    // from zero on the other two axes.
    _confiner->SetBox({{centreX, 0, 0}, ConfinerSize * 0.5f});
}

void CameraController::ForceRefocusOnPlayer() {
    // Leaves before the camera is touched, because only the routine started below switches it on
    // again.
    if (!GetSceneObject().ActiveInHierarchy()) {
        return;
    }
    _vCam->SetEnabled(false);
    _vCam->InvalidatePreviousState();
    // Read before it is zeroed, as the routine needs the authored value to hand back.
    const Vec3 damping = _vCam->Damping();
    _vCam->SetDamping(Vec3{0});
    StartRoutine(RestoreDamping(damping));
}

// Waits out the current frame and the whole of the next one, so the camera is still undamped and
// off throughout that next frame.
Routine CameraController::RestoreDamping(Vec3 damping) {
    co_yield EndOfFrame{};
    co_yield NextFrame{};
    co_yield EndOfFrame{};
    _vCam->SetDamping(damping);
    _vCam->SetEnabled(true);
}

}  // namespace rotfang
