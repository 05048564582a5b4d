/*
 * Adds only sound and animation to the one-time activation in ActivationTrap, which has already
 * dealt the damage and disabled the trap's own collider when ActivateTrapInternal runs.
 */
#include "combat/traps/bear_trap.hpp"

#include "engine/animation/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/scene/scene_object.hpp"

namespace rotfang {

void BearTrap::Describe(Fields<BearTrap>& fields) {
    fields.Inherit<ActivationTrap>();
    fields.Add("activationFx", &BearTrap::_activationFx);
}

void BearTrap::ActivateTrapInternal() {
    if (_activationFx) {
        _activationFx->Play();
    }
    if (Animator* animator = GetComponent<Animator>()) {
        animator->SetTrigger("Triggered");
    }
}

}  // namespace rotfang
