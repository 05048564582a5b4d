/*
 * On waking, the shield finds the unit above it in the hierarchy and subscribes to its death,
 * which then triggers the shield's own animator.
 */
#include "combat/units/riot_shield.hpp"

#include "combat/health/damageable.hpp"
#include "combat/units/base_unit.hpp"
#include "engine/animation/animator.hpp"
#include "engine/scene/scene_object.hpp"

namespace rotfang {

void RiotShield::Awake() {
    if (BaseUnit* unit = GetSceneObject().GetComponentInParent<BaseUnit>()) {
        if (Damageable* health = unit->GetDamageable()) {
            // Without a carrier or its health nothing is subscribed, so the fall never plays.
            health->Died.Add(this, &RiotShield::OnCarrierDied);
        }
    }
}

void RiotShield::OnCarrierDied(Damageable& /*damageable*/) {
    if (Animator* animator = GetComponent<Animator>()) {
        animator->SetTrigger("Died");
    }
}

}  // namespace rotfang
