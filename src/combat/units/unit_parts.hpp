#pragma once

#include "data/catalogues/stat_type.hpp"
#include "toolkit/core/mono_singleton.hpp"

namespace rotfang {

class Cooldown;
class Damageable;
class ParticleSystem;

/// Keeps the ground marker under the player.
class PlayerMarker : public MonoSingleton<PlayerMarker> {
public:
    static constexpr float Height = 0.02f;

    static void Describe(Fields<PlayerMarker>& fields);

    void LateUpdate() override;

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}
};

/// The player's touch push-back perk: when an enemy touches the player, every enemy near is shoved away.
/// It wakes once the `EnemyPushbackOnTouch` stat changes, and its cooldown paces it.
class ZombiePushback : public Component {
public:
    static void Describe(Fields<ZombiePushback>& fields);

    void Start() override;

    void OnTouchedByZombie();

private:
    void OnStatUpgraded(StatType stat, float value);

    float _radius = 6;
    float _pushForce = 20;
    Ref<ParticleSystem> _fx;
    float _fxRadiusMultiplier = 3;
    Ref<Cooldown> _cooldown;
};

/// Plays the fall of a riot shield when the enemy carrying it dies.
class RiotShield : public Component {
public:
    static void Describe(Fields<RiotShield>& /*fields*/) {}

    void Awake() override;

private:
    void OnCarrierDied(Damageable& damageable);
};

}  // namespace rotfang
