#pragma once

#include "engine/core/event.hpp"
#include "toolkit/core/mono_singleton.hpp"

namespace rotfang {

class MeshRenderer;
class PlayerWorldCollider;

/// The angel room: no fight, only a gift. When the player reaches the angel, the angel's picker offers a
/// heal or an ability, and the room counts as done at once. It exists only while its room is built.
///
///     AngelRoomController: {playerWorldCollider: Angel/Reach, renderer: Floor}
class AngelRoomController : public MonoSingleton<AngelRoomController> {
public:
    static void Describe(Fields<AngelRoomController>& fields);

    void OnPlayerCollided();

    bool IsFinished() const { return _isFinished; }
    Event<> Finished;

protected:
    void InternalInit() override;
    void InternalOnDestroy() override {}

private:
    Ref<PlayerWorldCollider> _playerWorldCollider;
    Ref<MeshRenderer> _renderer;
    bool _isFinished = false;
};

}  // namespace rotfang
