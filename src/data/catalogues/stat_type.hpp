#pragma once

namespace rotfang {

/// The stats of a unit that perks, weapon levels, abilities and pickups raise. A value is a multiplier for
/// the scaling stats (1 = unchanged) and a count or chance for the others (0 = none).
enum class StatType {
    MovementSpeed = 0,
    AttackSpeed = 1,
    AttackPower = 2,
    DamageOverTime = 3,
    ReloadSpeed = 4,
    PushbackForce = 5,
    ClipSize = 6,
    MaxHealth = 7,
    BulletPenetration = 8,
    CriticalChance = 9,
    InstantKillChance = 10,
    BulletBounce = 11,
    StartingUpgrade = 12,
    ExtraBulletsPerShotChance = 13,
    BulletSpeed = 14,
    ExplodingBullets = 15,
    XpGainSpeed = 16,
    EnemyPushbackOnTouch = 17,
    ReceivedDamage = 18,
    LootModifier = 19,
    AttackRange = 20,
    AdrenalineRush = 21,
    StartingArmor = 22,
};

inline constexpr int StatTypeCount = 23;

}  // namespace rotfang
