/*
 * Adapts the view and lighting to each new room and reports when the player touches a trigger. The
 * camera and light controllers subscribe in Start to the scene provider's NewRoomGenerated, then
 * set field of view, confinement, sun and ambient colour from the room they are given.
 * PlayerWorldCollider works apart from them, on physics contacts.
 */
#include "missions/rooms/room_view.hpp"

#include "combat/units/layers.hpp"
#include "engine/animation/virtual_camera.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/light.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/scene_object.hpp"
#include "missions/rooms/door.hpp"
#include "missions/rooms/room_instance.hpp"
#include "missions/rooms/room_provider.hpp"
#include "toolkit/core/safe_invoke.hpp"

#include <cmath>

namespace rotfang {

namespace {

constexpr float RadiansToDegrees = 57.29578f;
/// The confining box is flat across and reaches far along and up: the camera stays on the centre line.
constexpr Vec3 ConfinerSize{0, 1000, 1000};

IRoomProvider* SceneRooms() {
    RoomProvider* provider = RoomProvider::Instance();
    return provider != nullptr ? provider->Provider() : nullptr;
}

}  // namespace

void CameraController::Describe(Fields<CameraController>& fields) {
    fields.Inherit<MonoSingleton<CameraController>>();
    fields.Required("confiner", &CameraController::_confiner);
    fields.Required("vCam", &CameraController::_vCam);
    fields.Add("aspect", &CameraController::_aspect);
    fields.Add("roomFovBuffer", &CameraController::_roomFovBuffer);
    fields.Add("distance", &CameraController::_distance);
}

// Gives the vertical angle, in degrees, at which the width plus its buffer fills the view at the
// given distance. Dividing by aspect turns width into height: width 15, no buffer, aspect 0.5 and
// distance 15 need a height of 30, half of which over 15 is 1, so the angle is 90.
float CameraController::FieldOfViewForWidth(float width, float buffer, float aspect, float distance) {
    return 2 * std::atan(width * (1 + buffer) / aspect * 0.5f / distance) * RadiansToDegrees;
}

void CameraController::Start() {
    IRoomProvider* rooms = SceneRooms();
    if (rooms == nullptr) {
        return;
    }
    rooms->NewRoomGenerated().Add(this, &CameraController::UpdateCameraFieldOfView);
    // A room made before this subscription would otherwise not reach the camera, so it is applied
    // directly.
    if (RoomInstance* room = rooms->CurrentRoomInstance()) {
        UpdateCameraFieldOfView(*room);
    }
}

void CameraController::UpdateCameraFieldOfView(RoomInstance& room) {
    const Bounds& bounds = room.GetBounds();
    _vCam->SetFieldOfView(FieldOfViewForWidth(bounds.Size().x, _roomFovBuffer, _aspect, _distance));
    const float centreX = bounds.center.x + room.GetTransform().Position().x;
    _confiner->SetBox({{centreX, 0, 0}, ConfinerSize * 0.5f});
}

// The inactive case returns before anything is changed, because the routine started at the end is
// what switches the camera back on and restores its damping.
void CameraController::ForceRefocusOnPlayer() {
    if (!GetSceneObject().ActiveInHierarchy()) {
        return;
    }
    _vCam->SetEnabled(false);
    _vCam->InvalidatePreviousState();
    // The damping must be read before it is zeroed, as this copy is what RestoreDamping puts back.
    const Vec3 damping = _vCam->Damping();
    _vCam->SetDamping(Vec3{0});
    StartRoutine(RestoreDamping(damping));
}

// Waits out the current frame and the whole of the next, so the camera stays off through a full
// frame before following with damping again.
Routine CameraController::RestoreDamping(Vec3 damping) {
    co_yield EndOfFrame{};
    co_yield NextFrame{};
    co_yield EndOfFrame{};
    _vCam->SetDamping(damping);
    _vCam->SetEnabled(true);
}

void MissionLightController::Describe(Fields<MissionLightController>& fields) {
    fields.Required("mainDirectionalLight", &MissionLightController::_mainDirectionalLight);
}

void MissionLightController::Start() {
    if (Renderer* renderer = Renderer::Current()) {
        // Taken before the subscription, so that it holds the scene's own sky colour and not a
        // room's tint.
        _originalColor = renderer->Ambient().sky;
    }
    if (IRoomProvider* rooms = SceneRooms()) {
        rooms->NewRoomGenerated().Add(this, &MissionLightController::OnNewRoom);
    }
}

// A room with an enabled sun of its own turns the main light off, and the next room without one
// turns it on again. White stands for no override, so it brings back the colour saved in Start.
void MissionLightController::OnNewRoom(RoomInstance& room) {
    bool roomHasSun = false;
    for (const Light* light : room.GetSceneObject().GetComponentsInChildren<Light>()) {
        roomHasSun = roomHasSun || (light->Kind() == LightKind::Sun && light->IsActiveAndEnabled());
    }
    _mainDirectionalLight->GetSceneObject().SetActive(!roomHasSun);
    if (Renderer* renderer = Renderer::Current()) {
        const Color tint = room.AmbientLightColorOverride();
        renderer->Ambient().sky = tint != Color::White ? tint : _originalColor;
    }
}

void PlayerWorldCollider::Describe(Fields<PlayerWorldCollider>& fields) {
    fields.Add("isOneTime", &PlayerWorldCollider::_isOneTime);
    fields.Add("onPlayerCollided", &PlayerWorldCollider::_onPlayerCollided);
}

void PlayerWorldCollider::Awake() {
    // Contacts arrive through OnTriggerEnter, which needs the collider to be a trigger.
    if (auto* collider = GetComponent<Collider>()) {
        collider->SetTrigger(true);
    }
    GetSceneObject().SetLayer(Layers::EnemyProjectiles);
}

void PlayerWorldCollider::OnTriggerEnter(Collider& other) {
    if ((_isOneTime && _didCollide) || !IsPlayerCollider(other)) {
        return;
    }
    // Set before the events are raised, so a one-time collider ignores any contact that a handler
    // causes. Without the one-time setting the flag blocks nothing.
    _didCollide = true;
    _onPlayerCollided.Invoke();
    SafeInvoke(OnPlayerCollided);
}

}  // namespace rotfang
