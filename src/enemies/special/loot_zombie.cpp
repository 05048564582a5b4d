/*
 * Drops gems when a loot zombie dies and lets it vanish without a drop when it is terminated. On
 * awake it finds the Enemy and the recursive splitter on its object and subscribes to the death
 * event. A death takes a pooled container, fills it according to the splitting depth, throws it a
 * short way and reports the amount through a run-long event shared by all loot zombies.
 * Termination first removes the death listeners and only then kills and destroys the object.
 */
#include "enemies/special/loot_zombie.hpp"

#include "combat/health/damageable.hpp"
#include "combat/pickups/items.hpp"
#include "enemies/core/enemy_random.hpp"
#include "enemies/special/special_enemies.hpp"
#include "enemies/units/enemy.hpp"
#include "engine/core/log.hpp"
#include "engine/core/run_long.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/scene/lifecycle.hpp"
#include "engine/scene/scene_object.hpp"
#include "missions/loot/loot_container.hpp"
#include "toolkit/core/safe_invoke.hpp"
#include "toolkit/pools/object_pool.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace rotfang {

namespace {
/// Its own kind, so that no other run-long event of the same signature is mistaken for it.
struct LootZombieGemsSpawned {
    Event<int> event;
};
}  // namespace

void LootZombie::Describe(Fields<LootZombie>& fields) {
    fields.Bounded("baseGemReward", &LootZombie::_baseGemReward, 0, 1000);
    fields.Bounded("recursionGemRewardBonus", &LootZombie::_recursionGemRewardBonus, 0, 1000);
    fields.Required("zombieDeathLootContainerTemplate", &LootZombie::_zombieDeathLootContainerTemplate);
    fields.Required("gemSpawnsByRecursionLevel", &LootZombie::_gemSpawnsByRecursionLevel);
    fields.Add("randomSpawnRadius", &LootZombie::_randomSpawnRadius);
    fields.Add("smokeFx", &LootZombie::_smokeFx);
}

Event<int>& LootZombie::GemsSpawned() {
    return RunLong<LootZombieGemsSpawned>().event;
}

void LootZombie::Awake() {
    _enemy = GetSceneObject().GetComponent<Enemy>();
    _split = GetSceneObject().GetComponent<RecursiveEnemySplitOnDeath>();
    // A missing splitter is reported but does not stop the drop: OnDied then counts the zombie as
    // depth 0.
    if (!_split) {
        Log::Error("{} needs a RecursiveEnemySplitOnDeath to know how deep a copy it is", GetSceneObject().Name());
    }
    if (_enemy && _enemy->GetDamageable() != nullptr) {
        _deathListener = _enemy->GetDamageable()->Died.Add(this, [this](Damageable&) { OnDied(); });
    }
}

void LootZombie::OnDied() {
    const int level = _split ? _split->RecursionCount() : 0;
    if (_gemSpawnsByRecursionLevel.empty() || !_zombieDeathLootContainerTemplate) {
        Log::Error("{} has no gems to drop", GetSceneObject().Name());
        return;
    }
    // Depths beyond the list use its last entry: with two templates, depth 3 takes index 1. The
    // list is known to be non-empty here, so the subtraction can't wrap round.
    const auto index = std::min(static_cast<std::size_t>(level), _gemSpawnsByRecursionLevel.size() - 1);
    Template* gem = _gemSpawnsByRecursionLevel[index].Get();
    const auto pool = ObjectPool<LootContainer>::GetOrCreatePool(*_zombieDeathLootContainerTemplate);
    LootContainer* container = pool != nullptr ? pool->Get() : nullptr;
    if (gem == nullptr || container == nullptr) {
        Log::Error("{} can't drop its gems", GetSceneObject().Name());
        return;
    }
    if (SceneObject* room = special_enemies_detail::RoomOf(*_enemy)) {
        container->GetSceneObject().SetParent(room);
    }
    container->Bind(*gem);
    const int amount = GemReward(level);
    if (auto* gems = dynamic_cast<GemItem*>(container->CarriedItem())) {
        gems->SetAmount(amount);
    }
    const Vec3 at = GetTransform().Position();
    // The height is dropped, so the container lands level with the zombie and no farther off than
    // the spawn radius.
    const Vec3 r = RandomInsideUnitSphere() * _randomSpawnRadius;
    container->Animate(at, at + Vec3{r.x, 0, r.z});
    SafeInvoke(GemsSpawned(), amount);
}

void LootZombie::PlaySmokeFx() {
    if (ParticleSystem* smoke = _smokeFx.Get()) {
        smoke->Play(true);
    }
}

// The order matters: both death listeners go before Kill, so that this death neither drops gems
// nor makes copies, and the object is destroyed last.
void LootZombie::Terminate() {
    Damageable* health = _enemy ? _enemy->GetDamageable() : nullptr;
    if (_deathListener != 0 && health != nullptr) {
        health->Died.Remove(_deathListener);
    }
    _deathListener = 0;
    if (_split) {
        _split->StopRecursion();
    }
    if (ParticleSystem* smoke = _smokeFx.Get()) {
        smoke->Play(true);
        // Detaches the smoke so that it outlasts the zombie, passing its current position to keep
        // it in place. The reference is dropped next because the effect will destroy itself.
        special_enemies_detail::PlaySplitEffect(smoke, smoke->GetTransform().Position());
        _smokeFx.Reset();
    }
    if (health != nullptr && health->IsAlive()) {
        health->Kill();
    }
    Destroy(GetSceneObject());
}

}  // namespace rotfang
