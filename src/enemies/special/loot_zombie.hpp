#pragma once

#include "engine/content/asset_ref.hpp"
#include "engine/core/event.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/template.hpp"

#include <vector>

namespace rotfang {

class Enemy;
class ParticleSystem;
class RecursiveEnemySplitOnDeath;

/// The bonus room's quarry: each time it or one of the copies it splits into dies, it throws gems out,
/// more the deeper the copy; when time runs out it vanishes in a puff of smoke and drops nothing. It
/// needs a `RecursiveEnemySplitOnDeath` on the same object.
///
///     LootZombie: {zombieDeathLootContainerTemplate: Mission/Loot/Container, gemSpawnsByRecursionLevel: [Pickups/Gem],
///                  smokeFx: Smoke}
class LootZombie : public Component {
public:
    static void Describe(Fields<LootZombie>& fields);

    void Awake() override;

    void PlaySmokeFx();
    /// The loot zombie escapes: smoke, no gems, no split, and the room counts it as dead.
    void Terminate();

    /// The gems of a drop at a depth of splitting, from 0.
    int GemReward(int level) const { return _baseGemReward + level * _recursionGemRewardBonus; }

    /// Raised with the gems of every drop of any loot zombie.
    static Event<int>& GemsSpawned();

private:
    void OnDied();

    int _baseGemReward = 1;
    int _recursionGemRewardBonus = 1;
    AssetRef<Template> _zombieDeathLootContainerTemplate;
    std::vector<AssetRef<Template>> _gemSpawnsByRecursionLevel;
    float _randomSpawnRadius = 2;
    Ref<ParticleSystem> _smokeFx;
    Ref<Enemy> _enemy;
    Ref<RecursiveEnemySplitOnDeath> _split;
    ListenerId _deathListener = 0;
};

}  // namespace rotfang
