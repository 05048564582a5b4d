/*
 * Adjusts the scene's lighting whenever a new room is generated. Start remembers the ambient sky
 * colour and subscribes; each room then decides whether the main sun is on and which ambient
 * colour applies. Both are set afresh every time, so nothing carries over from the room before.
 */
#include "missions/rooms/mission_light_controller.hpp"

#include "engine/render/light.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/scene_object.hpp"
#include "missions/rooms/room_instance.hpp"
#include "missions/rooms/room_provider.hpp"

namespace rotfang {

void MissionLightController::Describe(Fields<MissionLightController>& fields) {
    fields.Required("mainDirectionalLight", &MissionLightController::_mainDirectionalLight);
}

void MissionLightController::Start() {
    if (Renderer* renderer = Renderer::Current()) {
        // Read before this controller has tinted anything, since it is the colour every untinted
        // room goes back to.
        _originalColor = renderer->Ambient().sky;
    }
    if (IRoomProvider* rooms = RoomProvider::Current()) {
        rooms->NewRoomGenerated().Add(this, &MissionLightController::OnNewRoom);
    }
}

void MissionLightController::OnNewRoom(RoomInstance& room) {
    bool roomHasSun = false;
    for (const Light* light : room.GetSceneObject().GetComponentsInChildren<Light>()) {
        // A sun that is disabled or inactive does not count, so such a room keeps the scene's own.
        roomHasSun = roomHasSun || (light->Kind() == LightKind::Sun && light->IsActiveAndEnabled());
    }
    _mainDirectionalLight->GetSceneObject().SetActive(!roomHasSun);
    if (Renderer* renderer = Renderer::Current()) {
        const Color tint = room.AmbientLightColorOverride();
        // White stands for no override, so a room cannot ask for a pure white ambient this way.
        renderer->Ambient().sky = tint != Color::White ? tint : _originalColor;
    }
}

}  // namespace rotfang
