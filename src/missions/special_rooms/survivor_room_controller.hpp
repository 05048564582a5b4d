#pragma once

#include "engine/core/event.hpp"
#include "engine/scene/component.hpp"
#include "toolkit/core/mono_singleton.hpp"

namespace rotfang {

/// The survivor room's doormat: it tells the room about the first body that steps on it, and no other.
class SurvivorRoomCollider : public Component {
public:
    static void Describe(Fields<SurvivorRoomCollider>& /*fields*/) {}

    void Awake() override;
    void OnTriggerEnter(Collider& other) override;

    bool DidFireEvent() const { return _didFireEvent; }

private:
    bool _didFireEvent = false;
};

/// The room where a survivor waits to be rescued. The rescue itself is not part of the game yet: the
/// room has its shape and its trigger, and it does nothing, so it is never finished.
///
///     SurvivorRoomController: {survivorContainer: Spot}
class SurvivorRoomController : public MonoSingleton<SurvivorRoomController> {
public:
    static void Describe(Fields<SurvivorRoomController>& fields);

    void PlaySequence() {}
    void SpawnSurvivor() {}

    bool IsFinished() const { return _isFinished; }
    Event<> Finished;

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}

private:
    Ref<SceneObject> _survivorContainer;
    bool _isFinished = false;
};

}  // namespace rotfang
