#pragma once

#include "engine/content/fields.hpp"
#include "engine/core/event.hpp"
#include "engine/scene/call_list.hpp"
#include "engine/scene/component.hpp"

namespace rotfang {

/// A trigger that calls its authored wiring when the player walks into it: once, or every time.
class PlayerWorldCollider : public Component {
public:
    static void Describe(Fields<PlayerWorldCollider>& fields);

    void Awake() override;
    void OnTriggerEnter(Collider& other) override;

    /// Raised after the authored calls, each time the wiring runs.
    Event<> OnPlayerCollided;

private:
    bool _isOneTime = true;
    CallList _onPlayerCollided;
    bool _didCollide = false;
};

}  // namespace rotfang
