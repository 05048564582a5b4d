/*
 * Takes one hit from raw damage to lost health, a shown number and an event. The hit is first
 * checked for a target that can take it, then multiplied by the factors that apply, and then goes
 * either through the unit's own damage method or straight to the health component. The amount left
 * at the end is what both the number and the listeners get. The only lasting state is the event,
 * held in one shared object.
 */
#include "combat/damage/damage_controller.hpp"

#include "combat/damage/hittable.hpp"
#include "combat/health/damageable.hpp"
#include "combat/units/base_unit.hpp"
#include "engine/core/number_format.hpp"
#include "engine/core/run_long.hpp"
#include "mission_ui/damage_numbers/damage_indicator_controller.hpp"
#include "toolkit/core/safe_invoke.hpp"

#include <cmath>

namespace rotfang {

namespace {

struct DamageEvents {
    Event<IHittable&, DamageType, float> dealt;
};

}  // namespace

Event<IHittable&, DamageType, float>& DamageController::DamageDealt() {
    return RunLong<DamageEvents>().dealt;
}

void DamageController::Damage(IHittable* target, float baseDamage, bool isCritical, float damageFalloff01,
                              DamageType damageType) {
    // Written as a negated comparison so that NaN is dropped along with zero and negative damage.
    if (target == nullptr || !(baseDamage > 0)) {
        return;
    }
    BaseUnit* unit = target->HitUnit();
    if (unit != nullptr && unit->IsInvincible()) {
        return;
    }
    Damageable* damageable = target->GetDamageable();
    if (damageable == nullptr) {
        return;
    }

    // The factors multiply: a critical barrel hit of 10 on an enemy with a received-damage stat of
    // 0.5 gives 10 * 2 * 3.5 * 0.5 = 35, shown as 350.
    float damage = isCritical ? baseDamage * CriticalMultiplier : baseDamage;
    if (unit != nullptr) {
        if (damageType == DamageType::ExplosiveBarrel && unit->IsEnemy()) {
            damage *= ZombieExplosiveDamageMultiplier;
        }
        damage *= unit->StatController().GetStatModifier(StatType::ReceivedDamage);
        // The unit returns what it really took, which replaces the computed amount; zero or less
        // ends the hit with no number and no event.
        damage = unit->Damage(damage);
        if (damage <= 0) {
            return;
        }
    } else {
        // A prop's health ignores it when already spent; the hit is told all the same.
        damageable->Damage(damage);
    }

    if (DamageIndicatorController* numbers = DamageIndicatorController::Instance()) {
        numbers->Display(target->HitTransform(), DisplayText(damage),
                         isCritical ? DamageDisplayType::Critical : DamageDisplayType::Regular, damageFalloff01);
    }
    SafeInvoke(DamageDealt(), *target, damageType, damage);
}

std::string DamageController::DisplayText(float damage) {
    // The fraction is cut before formatting, so that 1.29 becomes 12.9 and shows as 12, not
    // rounded up to 13.
    return FormatNumber(std::trunc(damage * static_cast<float>(HealthDisplayMultiplierFactor)), "N0");
}

}  // namespace rotfang
