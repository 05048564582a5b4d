/*
 * Gives three attack steps their bodies: a physics cast that deals damage, a summon of minions and
 * a scatter of spawned objects. The two spawning steps make a particle effect once, when the step
 * binds to its enemy, and replay it before each start delay, so it shows while the attack charges.
 * The summon limits its living minions with a shared counter that their death handlers lower. The
 * scatter can pause between objects, so it has to check that its enemy still exists.
 */
#include "enemies/actions/attack_steps.hpp"

#include "combat/damage/damage_controller.hpp"
#include "combat/damage/hittable.hpp"
#include "combat/health/damageable.hpp"
#include "combat/traps/area_of_effect_damage_trigger.hpp"
#include "combat/units/layers.hpp"
#include "enemies/core/enemy_random.hpp"
#include "enemies/special/special_enemies.hpp"
#include "enemies/units/enemy.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/template.hpp"
#include "missions/enemies/room_enemy_controller.hpp"
#include "missions/rooms/room_instance.hpp"
#include "missions/rooms/room_provider.hpp"
#include "toolkit/physics/collision_util.hpp"
#include "toolkit/pools/object_pool.hpp"
#include "toolkit/pools/pooled_particle_system.hpp"

namespace rotfang {

namespace {
// Gives an empty reference when no template is set or the instance has no particle system on its
// root object; callers then play nothing. As a child of the enemy the effect moves along with it.
Ref<ParticleSystem> MakeChargeEffect(const AssetRef<Template>& effect, Enemy& enemy) {
    if (!effect) {
        return {};
    }
    SceneObject& object = effect->Instantiate(ContentSystem::Current().Assets(), {.parent = &enemy.GetSceneObject()});
    object.GetTransform().SetLocalPosition(axis::Up * 0.1f);
    ParticleSystem* system = object.GetComponent<ParticleSystem>();
    return system != nullptr ? Ref<ParticleSystem>(*system) : Ref<ParticleSystem>();
}
}  // namespace

void PhysicalAttackData::Describe(Fields<PhysicalAttackData>& fields) {
    fields.Inherit<BaseAttackData>();
    fields.Add("physicsCastData", &PhysicalAttackData::_physicsCastData);
}

void PhysicalAttackData::ScanAndDamage(Enemy& enemy) {
    const auto found = _physicsCastData.Cast(enemy.GetTransform().Position(), enemy.GetTransform().Rotation(),
                                             Masks::FriendlyDamageables);
    if (!found) {
        return;
    }
    // Base damage 10 with an attack power of 1.5 deals 15. The modifier is read at the moment of
    // the hit, so a change during the start delay counts.
    const float damage = _baseDamage * enemy.StatController().GetStatModifier(StatType::AttackPower);
    for (Collider* collider : *found) {
        // The mask picks colliders by layer alone, so one without a hittable component on its own
        // object is passed over.
        if (IHittable* hittable = collider->GetSceneObject().GetComponent<IHittable>()) {
            DamageController::Damage(hittable, damage, false, 0, DamageType::Regular);
        }
    }
}

// The scan happens at once when the start delay ends; this body has no waits, and the co_return is
// what makes it a routine.
Routine PhysicalAttackData::PerformActionInternal(Enemy& enemy) {
    ScanAndDamage(enemy);
    co_return;
}

// The counter of living minions is not described, so a clone does not take over the count of the
// step it was made from.
void SummonActionData::Describe(Fields<SummonActionData>& fields) {
    fields.Inherit<BaseActionData>();
    fields.Add("summonEnemy", &SummonActionData::_summonEnemy);
    fields.Bounded("summonAmount", &SummonActionData::_summonAmount, 0, 100);
    fields.Add("scaleSpawnAmountByDifficulty", &SummonActionData::_scaleSpawnAmountByDifficulty);
    fields.Add("maxSummonDistance", &SummonActionData::_maxSummonDistance);
    fields.Bounded("maxMinionSummonCount", &SummonActionData::_maxMinionSummonCount, 0, 1000);
    fields.Add("summonEffectTemplate", &SummonActionData::_summonEffectTemplate);
    fields.Add("spawnEffectTemplate", &SummonActionData::_spawnEffectTemplate);
}

void SummonActionData::AssertSetupValidity() {
    if (!_summonEnemy) {
        Log::Error("A summon has no minion");
        return;
    }
    // Reads the minion's prototype, so its setup is checked without spawning one.
    if (auto* minion = _summonEnemy->Prototype(ContentSystem::Current().Assets()).GetComponent<Enemy>()) {
        minion->AssertSetupValidity();
    }
}

void SummonActionData::InitInternal(Enemy& enemy) {
    _summonEffectInstance = MakeChargeEffect(_summonEffectTemplate, enemy);
}

void SummonActionData::OnBeforeStartDelay() {
    // The same instance is played again on every run, since InitInternal makes it only once.
    if (ParticleSystem* effect = _summonEffectInstance.Get()) {
        effect->Play(true);
    }
}

std::optional<Vec3> SummonActionData::FindCollisionFreeRandomPosition(const Transform& transform) const {
    // The free space must fit the minion: its capsule's radius is used, or 0.5 when the template
    // has no capsule.
    float radius = 0.5f;
    if (_summonEnemy) {
        if (auto* capsule =
                _summonEnemy->Prototype(ContentSystem::Current().Assets()).GetComponent<CapsuleCollider>()) {
            radius = capsule->Radius();
        }
    }
    constexpr int blockers = LayerBit(Layers::Enemies) | Masks::Obstacles | Masks::Runners |
                             Masks::MovementOnlyObstacles | Masks::EnemiesNoClip | Masks::CompleteObstacle;
    RoomInstance* room = RoomProvider::CurrentRoom();
    // A try is spent both when no free spot turns up and when the spot lies outside the room.
    // After MaxAttemptCount tries the caller gets nothing and uses its own fallback.
    for (int attempt = 0; attempt < MaxAttemptCount; ++attempt) {
        const auto found = CollisionUtil::FindCollisionFreeRandomPosition(transform.Position(), _maxSummonDistance,
                                                                          radius, blockers, 50);
        if (!found) {
            continue;
        }
        // With no current room there are no bounds to respect, so the first free spot is taken.
        if (room == nullptr) {
            return found;
        }
        const Bounds& bounds = room->GetBounds();
        // The bounds are relative to the room, so its position is added: -10 to 10 in a room at x
        // = 30 means 20 to 40, and a spot at x = 45 is turned down. Height is not compared.
        const Vec3 low = bounds.Min() + room->GetTransform().Position();
        const Vec3 high = bounds.Max() + room->GetTransform().Position();
        if (found->x >= low.x && found->x <= high.x && found->z >= low.z && found->z <= high.z) {
            return found;
        }
    }
    return std::nullopt;
}

Routine SummonActionData::PerformActionInternal(Enemy& enemy) {
    RoomEnemyController* spawner = RoomEnemyController::Instance();
    SceneObject* room = special_enemies_detail::RoomOf(enemy);
    if (spawner == nullptr || room == nullptr || !_summonEnemy) {
        co_return;
    }
    const int count =
        _scaleSpawnAmountByDifficulty ? special_enemies_detail::SpawnAmount(_summonAmount) : _summonAmount;
    // The cap grows by the same rule as the amount, so scaling one does not leave the other
    // behind.
    const int cap = _scaleSpawnAmountByDifficulty ? special_enemies_detail::SpawnAmount(_maxMinionSummonCount)
                                                  : _maxMinionSummonCount;
    // The living count is tested before each spawn and includes minions from earlier runs. With an
    // amount of 4, a cap of 5 and 3 alive, two are spawned.
    for (int i = 0; i < count && *_liveMinionCount < cap; ++i) {
        const Transform& at = enemy.GetTransform();
        // When the search finds nothing, the minion appears straight ahead of the summoner at the
        // full summon distance.
        const Vec3 position =
            FindCollisionFreeRandomPosition(at).value_or(at.Position() + at.Forward() * _maxSummonDistance);
        Enemy& minion = spawner->SpawnEnemy(*_summonEnemy, position, std::nullopt, *room);
        minion.Emerge();
        if (_spawnEffectTemplate) {
            if (auto pool = ObjectPool<PooledParticleSystem>::GetOrCreatePool(*_spawnEffectTemplate)) {
                if (PooledParticleSystem* effect = pool->Get()) {
                    effect->Play(position);
                }
            }
        }
        ++*_liveMinionCount;
        // The handler must not own the counter or capture the step, because a minion can outlive
        // both. Once the counter is gone the lock fails and the death changes nothing.
        std::weak_ptr<int> counter = _liveMinionCount;
        if (Damageable* health = minion.GetDamageable()) {
            // The summoner may be long gone: the count dies with the step.
            health->Died.Add([counter](Damageable&) {
                if (auto live = counter.lock()) {
                    --*live;
                }
            });
        }
    }
}

void SpawnItemActionData::Describe(Fields<SpawnItemActionData>& fields) {
    fields.Inherit<BaseActionData>();
    fields.Add("objectToSpawn", &SpawnItemActionData::_objectToSpawn);
    fields.Bounded("spawnAmount", &SpawnItemActionData::_spawnAmount, 0, 100);
    fields.Bounded("delayBetweenSpawns", &SpawnItemActionData::_delayBetweenSpawns, 0.0f, 100.0f);
    fields.Add("maxSpawnDistance", &SpawnItemActionData::_maxSpawnDistance);
    fields.Add("spawnEffectTemplate", &SpawnItemActionData::_spawnEffectTemplate);
}

void SpawnItemActionData::InitInternal(Enemy& enemy) {
    // Here the spawn effect template is the charge effect on the enemy itself, whereas the summon
    // plays its own spawn effect at each minion's position.
    _summonEffectInstance = MakeChargeEffect(_spawnEffectTemplate, enemy);
}

void SpawnItemActionData::OnBeforeStartDelay() {
    if (ParticleSystem* effect = _summonEffectInstance.Get()) {
        effect->Play(true);
    }
}

void SpawnItemActionData::SpawnOne(Template& asset, Vec3 position) {
    // A puddle goes back to a pool when it dries up, so it must come from one.
    if (asset.Prototype(ContentSystem::Current().Assets()).GetComponent<AreaOfEffectDamageTrigger>() != nullptr) {
        const auto pool = ObjectPool<AreaOfEffectDamageTrigger>::GetOrCreatePool(asset);
        // Without a pool or a free puddle nothing is spawned; the return below keeps a puddle from
        // ever being instantiated outside a pool.
        if (AreaOfEffectDamageTrigger* puddle = pool ? pool->Get() : nullptr) {
            // Taken out of any parent, so that the puddle stays where it is placed.
            puddle->GetSceneObject().SetParent(nullptr);
            puddle->Setup(position);
        }
        return;
    }
    SceneObject& object =
        asset.Instantiate(ContentSystem::Current().Assets(), {.position = position, .rotation = Identity});
    object.SetActive(true);  // a pooled kind is authored idle
}

Routine SpawnItemActionData::PerformActionInternal(Enemy& enemy) {
    if (!_objectToSpawn) {
        co_return;
    }
    // The enemy can be destroyed while the routine waits between objects, which would leave the
    // plain reference dangling. The loop tests this one before each spawn, so the remaining
    // objects are dropped with their owner.
    Ref<Enemy> owner(enemy);
    // The amount always goes through SpawnAmount here, while the summon does so only when its
    // scaling flag is set.
    const int count = special_enemies_detail::SpawnAmount(_spawnAmount);
    for (int i = 0; i < count && owner; ++i) {
        const Vec3 r = RandomInsideUnitSphere() * _maxSpawnDistance;
        // Dropping the height turns the random point in a ball into one on a flat disc level with
        // the enemy. The position is read again for each object, so a moving enemy leaves them
        // along its way.
        const Vec3 position = owner->GetTransform().Position() + Vec3{r.x, 0, r.z};
        SpawnOne(*_objectToSpawn, position);
        // A delay of 0.4 at attack speed 2 waits 0.2 seconds. The wait also follows the last
        // object, so three objects take 0.6 seconds before the end delay starts. With no delay
        // they all appear at once.
        const float wait = _delayBetweenSpawns / owner->StatController().GetStatModifier(StatType::AttackSpeed);
        if (wait > 0) {
            co_yield Seconds{wait};
        }
    }
}

}  // namespace rotfang
