/*
 * Enabling and disabling notify watchers before the subclass hook; destruction runs the hook
 * first, then notifies and drops the watchers.
 */
#include "toolkit/core/quill_behaviour.hpp"

namespace rotfang {

void QuillBehaviour::OnEnable() {
    Enabled.Raise(*this);
    OnEnabled();
}

void QuillBehaviour::OnDisable() {
    Disabled.Raise(*this);
    OnDisabled();
}

void QuillBehaviour::OnDestroy() {
    OnDestroyed();
    Destroyed.Raise(*this);
    Destroyed.Clear();
    Disabled.Clear();
    Enabled.Clear();
}

}  // namespace rotfang
