#pragma once

#include "engine/core/event.hpp"
#include "engine/scene/component.hpp"

namespace rotfang {

/// The base of the game's components: it reports its enabling, disabling and destruction through events
/// that other objects can watch, and through hooks for its subclasses.
class QuillBehaviour : public Component {
public:
    Event<QuillBehaviour&> Destroyed;
    Event<QuillBehaviour&> Disabled;
    Event<QuillBehaviour&> Enabled;

    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;

    virtual void OnDestroyed() {}
    virtual void OnEnabled() {}
    virtual void OnDisabled() {}
};

}  // namespace rotfang
