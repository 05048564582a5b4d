#pragma once

#include "data/sound/audio_clip_fx_pack.hpp"
#include "engine/content/fields.hpp"
#include "engine/core/event.hpp"
#include "engine/scene/component.hpp"
#include "missions/rooms/room_type.hpp"

namespace rotfang {

/// A doorway's trigger, which the player walks through to leave a room once it is open. It reports each
/// subscription once: whoever listens subscribes again after each report.
class Door : public Component {
public:
    static void Describe(Fields<Door>& fields);

    /// Plays the doorway's opening.
    void Open();
    void OnTriggerEnter(Collider& other) override;
    void OnDestroy() override;

    DirectionType Direction() const { return _direction; }
    void SetDirection(DirectionType direction) { _direction = direction; }

    Event<> OnPlayerEntered;

private:
    void ReportPlayerEntered();
    Routine ReportPlayerAlreadyInside();

    DirectionType _direction = DirectionType::Up;
    AudioClipFxPack _enterClip;
};

/// Whether a collider belongs to the player: the player's body and its children stand on the player's
/// layers.
bool IsPlayerCollider(const Collider& collider);

}  // namespace rotfang
