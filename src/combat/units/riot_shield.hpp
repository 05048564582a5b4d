#pragma once

#include "engine/content/fields.hpp"
#include "engine/scene/component.hpp"

namespace rotfang {

class Damageable;

/// Plays the fall of a riot shield when the enemy carrying it dies.
class RiotShield : public Component {
public:
    static void Describe(Fields<RiotShield>& /*fields*/) {}

    void Awake() override;

private:
    void OnCarrierDied(Damageable& damageable);
};

}  // namespace rotfang
