#pragma once

#include "engine/core/event.hpp"

#include <cstdint>
#include <string>

namespace rotfang {

class IHittable;

enum class DamageType : std::int32_t {
    Regular,
    ExplosiveBarrel,  ///< A barrel's blast, which tears into the undead.
};

/// The one way in for all damage, whoever deals it. It drops hits that don't count, applies the factors
/// that belong to the hit (a critical, a barrel against the undead, the target's received-damage stat),
/// lets a unit's own chain have its say, lowers health and tells the game what was dealt.
class DamageController {
public:
    /// Internal damage times this is the number shown.
    static constexpr int HealthDisplayMultiplierFactor = 10;
    static constexpr float ZombieExplosiveDamageMultiplier = 3.5f;
    static constexpr float CriticalMultiplier = 2;

    /// `damageFalloff01` only tells the number how far the hit was into its falloff.
    static void Damage(IHittable* target, float baseDamage, bool isCritical, float damageFalloff01,
                       DamageType damageType);

    /// The number shown for a damage: ten times it, the fraction dropped, in groups of thousands.
    static std::string DisplayText(float damage);

    /// After every damage that counted, with the final amount; the target may already be dead.
    static Event<IHittable&, DamageType, float>& DamageDealt();
};

}  // namespace rotfang
