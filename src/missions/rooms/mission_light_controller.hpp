#pragma once

#include "engine/content/fields.hpp"
#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace rotfang {

class Light;
class RoomInstance;

/// Switches the scene's sun and ambient light for each room: a room with a sun of its own turns the
/// scene's off, and a room may tint the ambient light.
class MissionLightController : public Component {
public:
    static void Describe(Fields<MissionLightController>& fields);

    void Start() override;
    void OnNewRoom(RoomInstance& room);

private:
    Ref<Light> _mainDirectionalLight;
    Color _originalColor = Color::White;
};

}  // namespace rotfang
