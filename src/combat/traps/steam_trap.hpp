#pragma once

#include "engine/content/fields.hpp"
#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace rotfang {

class ParticleSystem;
class ITimeIndication;

/// A vent that warns, scalds whoever stands in its steam, and rests, until the room is cleared.
class SteamTrap : public Component {
public:
    static void Describe(Fields<SteamTrap>& fields);

    void Awake() override;

private:
    Routine Cycle();

    Ref<ParticleSystem> _steamFx;
    Ref<SceneObject> _scaleTransform;  ///< Scaled to the range: the steam's volume.
    Ref<SceneObject> _damageTrigger;
    Ref<ITimeIndication> _flickeringRenderers;
    Vec3 _range{3, 10, 3};
    float _inactiveTime = 2;  ///< Includes the warning.
    float _activeTime = 3;
    float _flickerTime = 1.5f;
    float _startupDelay = 0;
    float _damageActivationDelay = 0.15f;  ///< From the first steam to the first hurt.
    bool _stopOnRoomClear = true;
    Ref<ParticleSystem> _warningFx;
};

}  // namespace rotfang
