#pragma once

#include "data/catalogues/stat_type.hpp"
#include "engine/content/fields.hpp"
#include "engine/scene/component.hpp"

namespace rotfang {

class Cooldown;
class ParticleSystem;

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

}  // namespace rotfang
