#pragma once

#include "engine/content/fields.hpp"
#include "engine/scene/component.hpp"

namespace rotfang {

class AudioSource;

/// Spikes that punch up through the floor and sink back on a fixed beat, hurting whoever stands on them
/// while they are up, until the room is cleared.
class TimedSpikes : public Component {
public:
    static void Describe(Fields<TimedSpikes>& fields);

    void Awake() override;

private:
    Routine Cycle();
    Routine Raise();
    Routine Lower();
    Routine ArmAfterDelay();
    Routine MoveSpikes(float fromHeight, float toHeight);
    void SetDangerous(bool dangerous);

    float _activeTime = 0;    ///< Seconds up, the rise included.
    float _inactiveTime = 0;  ///< Seconds down, the sinking included.
    float _startDelay = 0;
    float _damageActivationDelay = 0.15f;  ///< From the start of the rise to the first hurt.
    bool _startActive = false;
    float _spikeLowerAmount = -1;  ///< Local height of the sunken spikes; raised they stand at 0.
    Ref<SceneObject> _spikesModel;
    float _spikeMoveTime = 0.2f;
    Ref<AudioSource> _moveSfx;
    Ref<SceneObject> _damageTrigger;  ///< Active while the spikes hurt.
    bool _stopOnRoomClear = true;

    RoutineId _arming = 0;
};

}  // namespace rotfang
