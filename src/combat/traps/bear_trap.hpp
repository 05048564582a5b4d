#pragma once

#include "combat/traps/activation_trap.hpp"

namespace rotfang {

class AudioSource;

/// Jaws that snap shut on the first unit to step in, and stay shut.
class BearTrap : public ActivationTrap {
public:
    static void Describe(Fields<BearTrap>& fields);

protected:
    void ActivateTrapInternal() override;

private:
    Ref<AudioSource> _activationFx;
};

}  // namespace rotfang
