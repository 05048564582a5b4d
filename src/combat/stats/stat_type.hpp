#pragma once

#include "engine/content/fields.hpp"

#include <cstdint>

namespace rotfang {

/// Everything about a unit that its tuning is scaled by. A scaling stat is a multiplier (1 leaves the
/// tuning as authored); the others are counts or chances (0 is none).
enum class StatType : std::int32_t {
    MovementSpeed,
    AttackSpeed,
    AttackPower,
    DamageOverTime,
    ReloadSpeed,
    PushbackForce,
    ClipSize,
    MaxHealth,
    BulletPenetration,
    CriticalChance,
    InstantKillChance,
    BulletBounce,
    StartingUpgrade,
    ExtraBulletsPerShotChance,
    BulletSpeed,
    ExplodingBullets,
    XpGainSpeed,
    EnemyPushbackOnTouch,
    ReceivedDamage,
    LootModifier,
    AttackRange,
    AdrenalineRush,
    StartingArmor,
};

inline constexpr int StatTypeCount = 23;

/// An amount to add to one stat: a perk, a level, a pickup, a slow.
struct StatModifier {
    static void Describe(Fields<StatModifier>& fields);

    StatType type = StatType::MovementSpeed;
    float amount = 0;
};

}  // namespace rotfang
