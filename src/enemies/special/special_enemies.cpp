/*
 * Gives special enemies their behaviour around death, shielding and aiming: a delayed explosion,
 * one-time and recursive splitting, shields for other enemies and a turret that follows the
 * player. Most of it hangs on the Died event of an enemy's Damageable, to which the components
 * subscribe in Awake or Start. Splitting and shielding go through the room's enemy controller,
 * which spawns the copies and lists the live enemies. Small helpers choose the room, scale amounts
 * by difficulty and detach effects so that they outlive their enemy.
 */
#include "enemies/special/special_enemies.hpp"

#include "combat/damage/explosion_controller.hpp"
#include "combat/health/damageable.hpp"
#include "combat/units/layers.hpp"
#include "enemies/core/enemy_random.hpp"
#include "enemies/core/player_link.hpp"
#include "engine/core/log.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/lifecycle.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/template.hpp"
#include "mission_ui/game_fx/base_game_effect.hpp"
#include "mission_ui/game_fx/game_fx_provider.hpp"
#include "mission_ui/renderer_fx/renderer_flashes.hpp"
#include "missions/difficulty/game_difficulty_controller.hpp"
#include "missions/enemies/room_enemy_controller.hpp"
#include "missions/rooms/room_instance.hpp"
#include "missions/rooms/room_provider.hpp"

namespace rotfang {

namespace special_enemies_detail {
// Prefers the current room and falls back to the enemy's parent. The result is null for an enemy
// without a parent outside a current room, so callers have to check it.
SceneObject* RoomOf(const Enemy& enemy) {
    if (RoomInstance* room = RoomProvider::CurrentRoom()) {
        return &room->GetSceneObject();
    }
    return enemy.GetSceneObject().Parent();
}

// Without a difficulty controller the base amount is used unchanged.
int SpawnAmount(int baseAmount) {
    const GameDifficultyController* difficulty = GameDifficultyController::Instance();
    return difficulty != nullptr ? difficulty->GetEnemySpawnAmount(baseAmount) : baseAmount;
}

// Accepts null, as the effect is optional for its callers. It takes the effect's object out of the
// enemy's hierarchy before placing it, so destroying the enemy does not cut it short. The object
// is spent afterwards: it is destroyed once the effect's duration has passed.
void PlaySplitEffect(ParticleSystem* effect, Vec3 position) {
    if (effect == nullptr) {
        return;
    }
    SceneObject& object = effect->GetSceneObject();
    object.SetParent(nullptr);
    object.GetTransform().SetPosition(position);
    effect->Play(true);
    Ref<SceneObject> alive(object);
    // Cleared by whoever outlives it: the effect goes after its main duration.
    effect->Invoke(
        [alive] {
            if (SceneObject* live = alive.Get()) {
                Destroy(*live);
            }
        },
        effect->Duration());
}
}  // namespace special_enemies_detail

void ExplodingEnemy::Describe(Fields<ExplodingEnemy>& fields) {
    fields.Inherit<Enemy>();
    fields.Add("explosionRadius", &ExplodingEnemy::_explosionRadius);
    fields.Bounded("explosionDelay", &ExplodingEnemy::_explosionDelay, 0.0f, 100.0f);
    fields.Add("explosionDamage", &ExplodingEnemy::_explosionDamage);
    fields.Add("explosionPushback", &ExplodingEnemy::_explosionPushback);
    fields.Add("explosionIndicationAudioPack", &ExplodingEnemy::_explosionIndicationAudioPack);
    fields.Add("explosionAudioPack", &ExplodingEnemy::_explosionAudioPack);
}

// Holds back the base class's death handling, which BeginExploding calls once the blast is over.
// Until then the colliders are off and navigation is stopped, so the body stays where it fell. The
// death loot is tried at once and does not wait for the explosion.
void ExplodingEnemy::OnDied(Damageable& damageable) {
    DisableColliders();
    TrySpawnDeathLoot();
    _isExploding = true;
    StopNavigation();
    SetEnabled(false);  // no longer ticked, no longer moves
    StartRoutine(BeginExploding(Ref<Damageable>(damageable)));
}

// The health comes as a Ref because the wait spans frames and it may be gone at the end; the base
// death handling is then skipped.
Routine ExplodingEnemy::BeginExploding(Ref<Damageable> health) {
    // Taken once, so that the warning, the blast effect and the damage share the same centre.
    const Vec3 at = GetTransform().Position();
    _explosionIndicationAudioPack.Play(at, _explosionDelay);
    if (GameFxProvider* effects = GameFxProvider::Instance()) {
        if (BaseGameEffect* ring = effects->GetFxInstance(GameFxType::RangeWarningIndicator)) {
            ring->Scale(_explosionRadius).SetTime(_explosionDelay).Play(at + axis::Up * 0.1f);
        }
    }
    // The flash routine stands in for the wait and is given the same delay. Without a flash
    // component and with a delay of 0 there is no yield at all, and the blast follows immediately.
    if (auto* flash = GetSceneObject().GetComponent<FlashRenderersTimeIndication>()) {
        co_yield flash->Flash(_explosionDelay);
    } else if (_explosionDelay > 0) {
        co_yield Seconds{_explosionDelay};
    }
    if (GameFxProvider* effects = GameFxProvider::Instance()) {
        if (BaseGameEffect* blast = effects->GetFxInstance(GameFxType::Explosion)) {
            blast->Scale(_explosionRadius).Play(at);
        }
    }
    _explosionAudioPack.Play(at);
    ExplosionController::Explode(at, _explosionRadius, _explosionDamage, Masks::AllUnits, false, this,
                                 _explosionPushback, 0, DamageType::Regular);
    // Cleared before the base handling runs, so that code there already sees the explosion as
    // finished.
    _isExploding = false;
    if (Damageable* live = health.Get()) {
        Enemy::OnDied(*live);
    }
}

void EnemySplitOnDeath::Describe(Fields<EnemySplitOnDeath>& fields) {
    fields.Add("splitTo", &EnemySplitOnDeath::_splitTo);
    fields.Bounded("splitAmount", &EnemySplitOnDeath::_splitAmount, 0, 100);
    fields.Add("splitEffect", &EnemySplitOnDeath::_splitEffect);
}

void EnemySplitOnDeath::Start() {
    _enemy = GetSceneObject().GetComponent<Enemy>();
    if (_enemy && _enemy->GetDamageable() != nullptr) {
        _enemy->GetDamageable()->Died.Add(this, [this](Damageable&) { OnDied(); });
    }
}

// Splits once: if the enemy, the spawner, the room or the template is missing it returns quietly,
// otherwise it spawns the scaled number of children, plays the effect and removes itself.
void EnemySplitOnDeath::OnDied() {
    Enemy* enemy = _enemy.Get();
    RoomEnemyController* spawner = RoomEnemyController::Instance();
    SceneObject* room = enemy != nullptr ? special_enemies_detail::RoomOf(*enemy) : nullptr;
    if (enemy == nullptr || spawner == nullptr || room == nullptr || !_splitTo) {
        return;
    }
    const Vec3 at = enemy->GetTransform().Position();
    const int count = special_enemies_detail::SpawnAmount(_splitAmount);
    for (int i = 0; i < count; ++i) {
        // A point on the unit sphere with its height dropped puts each child at most one unit from
        // the parent, on the same level.
        const Vec3 u = RandomOnUnitSphere();
        Enemy& child = spawner->SpawnEnemy(*_splitTo, at + Vec3{u.x, 0, u.z}, std::nullopt, *room);
        // The short invincibility keeps damage still landing on the spot from hitting the new
        // child at once.
        child.SetInvincible(0.25f);
    }
    special_enemies_detail::PlaySplitEffect(_splitEffect.Get(), at);
    // Removes only this component and not the enemy's object, so a later death event can't split
    // it again.
    Destroy(*this);
}

void RecursiveEnemySplitOnDeath::Describe(Fields<RecursiveEnemySplitOnDeath>& fields) {
    fields.Bounded("splitAmount", &RecursiveEnemySplitOnDeath::_splitAmount, 0, 100);
    fields.Bounded("recursions", &RecursiveEnemySplitOnDeath::_recursions, 0, 10);
    fields.Bounded("splitScaleChange", &RecursiveEnemySplitOnDeath::_splitScaleChange, 0.0f, 1.0f);
    fields.Add("splitEffect", &RecursiveEnemySplitOnDeath::_splitEffect);
    fields.Add("scaleAmountByDifficulty", &RecursiveEnemySplitOnDeath::_scaleAmountByDifficulty);
    fields.Add("scaleRecursionsByDifficulty", &RecursiveEnemySplitOnDeath::_scaleRecursionsByDifficulty);
    fields.Add("statModifiersScaling", &RecursiveEnemySplitOnDeath::_statModifiersScaling);
}

void RecursiveEnemySplitOnDeath::Awake() {
    _enemy = GetSceneObject().GetComponent<Enemy>();
    // Remembered before SetupSplit shrinks the object, as the later scale is worked out from this
    // one. Awake must therefore have run before SetupSplit is called.
    _templateScale = GetTransform().LocalScale();
    if (_enemy && _enemy->GetDamageable() != nullptr) {
        _deathListener = _enemy->GetDamageable()->Died.Add(this, [this](Damageable&) { OnDied(); });
    }
    _scaledRecursions = _scaleRecursionsByDifficulty ? special_enemies_detail::SpawnAmount(_recursions) : _recursions;
    _scaledSpawnAmount = _scaleAmountByDifficulty ? special_enemies_detail::SpawnAmount(_splitAmount) : _splitAmount;
}

// Depth counts from 0 for the first zombie. The scale always starts from the template's, so
// shrinking is linear and does not compound: with a change of 0.2, depth 1 has 0.8 of the size and
// depth 2 has 0.6.
void RecursiveEnemySplitOnDeath::SetupSplit(int parentLevel) {
    _recursionCount = parentLevel + 1;
    GetTransform().SetLocalScale(_templateScale * (1 - _splitScaleChange * static_cast<float>(_recursionCount)));
    if (Enemy* enemy = _enemy.Get()) {
        enemy->SetInvincible(0.25f);
        enemy->StatController().ModifyStat(_statModifiersScaling, static_cast<float>(_recursionCount));
    }
}

// Ends splitting for this copy alone. The listener id is cleared, so a repeated call does nothing;
// LootZombie uses this before it kills its enemy.
void RecursiveEnemySplitOnDeath::StopRecursion() {
    if (_deathListener != 0 && _enemy && _enemy->GetDamageable() != nullptr) {
        _enemy->GetDamageable()->Died.Remove(_deathListener);
    }
    _deathListener = 0;
}

void RecursiveEnemySplitOnDeath::OnDied() {
    Enemy* enemy = _enemy.Get();
    // With 2 recursions and 2 copies for each split, depth 0 makes two copies, each of those makes
    // two more, and depth 2 dies for good: 1 + 2 + 4 = 7 zombies in all.
    if (enemy == nullptr || _recursionCount >= _scaledRecursions) {
        return;
    }
    RoomEnemyController* spawner = RoomEnemyController::Instance();
    SceneObject* room = special_enemies_detail::RoomOf(*enemy);
    if (spawner == nullptr || room == nullptr || !_originalTemplate) {
        Log::Error("{} can't split: no spawner, room or template", GetSceneObject().Name());
        return;
    }
    const Vec3 at = enemy->GetTransform().Position();
    for (int i = 0; i < _scaledSpawnAmount; ++i) {
        const Vec3 u = RandomOnUnitSphere();
        Enemy& child = spawner->SpawnEnemy(*_originalTemplate, at + Vec3{u.x, 0, u.z}, std::nullopt, *room);
        if (auto* split = child.GetSceneObject().GetComponent<RecursiveEnemySplitOnDeath>()) {
            // Handing the template on builds each generation from the same source and not from an
            // already shrunken copy. A copy without a template could not split further.
            split->_originalTemplate = _originalTemplate;
            split->SetupSplit(_recursionCount);
        }
        child.SetBusy(0.2f);
    }
    special_enemies_detail::PlaySplitEffect(_splitEffect.Get(), at);
    // The effect is now detached and due to be destroyed, so the component lets go of it.
    _splitEffect.Reset();
}

void ZombieShieldEffect::Describe(Fields<ZombieShieldEffect>& fields) {
    fields.Add("lineRenderer", &ZombieShieldEffect::_lineRenderer);
}

// Hangs the link on the shielded enemy and ends it with the shielder: the death handler destroys
// the link's object, through a Ref in case it has already gone.
void ZombieShieldEffect::Bind(Enemy& shielder, Enemy& shielded) {
    _shielder = shielder;
    _shielding = shielded;
    GetSceneObject().SetParent(&shielded.CenterOfMass().GetSceneObject(), false);
    GetTransform().SetLocalPosition(Vec3{0});
    if (Damageable* health = shielder.GetDamageable()) {
        Ref<SceneObject> self(GetSceneObject());
        health->Died.Add(this, [self](Damageable&) {
            if (SceneObject* live = self.Get()) {
                Destroy(*live);
            }
        });
    }
    if (_lineRenderer) {
        // The object moves along with the shielded enemy, while Update supplies world positions
        // for both ends.
        _lineRenderer->SetWorldSpace(true);
        _lineRenderer->SetPositionCount(2);
    }
}

void ZombieShieldEffect::Update() {
    if (!_shielder || !_shielding || !_lineRenderer) {
        return;
    }
    _lineRenderer->SetPosition(0, _shielder->CenterOfMass().Position());
    _lineRenderer->SetPosition(1, _shielding->CenterOfMass().Position());
}

void ShieldingZombie::Describe(Fields<ShieldingZombie>& fields) {
    fields.Add("zombieShieldEffectTemplate", &ShieldingZombie::_zombieShieldEffectTemplate);
    fields.Add("maxShields", &ShieldingZombie::_maxShields);
}

// Shields are handed out once, here, so enemies that join the room later get none from this
// zombie.
void ShieldingZombie::Start() {
    _enemy = GetSceneObject().GetComponent<Enemy>();
    if (!_enemy || _enemy->GetDamageable() == nullptr) {
        return;
    }
    _enemy->GetDamageable()->Died.Add(this, [this](Damageable&) { OnDied(); });
    Shield();
}

void ShieldingZombie::Shield() {
    RoomEnemyController* spawner = RoomEnemyController::Instance();
    if (spawner == nullptr) {
        return;
    }
    int count = 0;
    // Works on a copy of the list, so changes to the live enemies during the loop don't disturb
    // it.
    const std::vector<Ref<Enemy>> live = spawner->LiveEnemies();
    for (const Ref<Enemy>& other : live) {
        Enemy* enemy = other.Get();
        // Other shielders are passed over; otherwise two of them could keep each other invincible,
        // with neither able to be killed first.
        if (enemy == nullptr || enemy == _enemy.Get() || enemy->GetSceneObject().GetComponent<ShieldingZombie>()) {
            continue;
        }
        // Long enough to last until OnDied sets it back to zero.
        enemy->SetInvincible(10000.0f);
        if (_zombieShieldEffectTemplate) {
            SceneObject& link = _zombieShieldEffectTemplate->Instantiate(ContentSystem::Current().Assets());
            if (auto* effect = link.GetComponent<ZombieShieldEffect>()) {
                effect->Bind(*_enemy, *enemy);
            }
        }
        ++count;
        // A maximum below 1 means no limit. With 3, the first three eligible enemies in the list
        // are shielded, whether or not a link could be drawn.
        if (_maxShields >= 1 && count >= _maxShields) {
            break;
        }
    }
}

void ShieldingZombie::OnDied() {
    RoomEnemyController* spawner = RoomEnemyController::Instance();
    if (spawner == nullptr) {
        return;
    }
    // Every shield ends, whoever gave it.
    const std::vector<Ref<Enemy>> live = spawner->LiveEnemies();
    for (const Ref<Enemy>& other : live) {
        if (Enemy* enemy = other.Get(); enemy != nullptr && enemy != _enemy.Get()) {
            enemy->SetInvincible(0.0f);
        }
    }
}

void TankCommanderTurret::Describe(Fields<TankCommanderTurret>& fields) {
    fields.Add("rotationSpeed", &TankCommanderTurret::_rotationSpeed);
}

// A turret without an owning enemy above it reports the problem and removes just its own
// component. When the owner dies it is disabled, which ends its turning.
void TankCommanderTurret::Awake() {
    _owner = GetSceneObject().GetComponentInParent<Enemy>();
    if (!_owner) {
        Log::Error("turret can't find owner in parent");
        Destroy(*this);
        return;
    }
    if (Damageable* health = _owner->GetDamageable()) {
        health->Died.Add(this, [this](Damageable&) { SetEnabled(false); });
    }
}

void TankCommanderTurret::Update() {
    if (!_owner || !PlayerLink::Exists()) {
        return;
    }
    // Flattened, so the turret turns only about the vertical axis and does not tilt toward a
    // higher or lower player.
    const Vec3 towards = Flat(PlayerLink::Position() - GetTransform().Position());
    // With the player directly above or below there is no direction to normalise, so the turret
    // keeps its rotation.
    if (glm::length(towards) <= TinyLength) {
        return;
    }
    const Quat goal = LookRotation(Normalized(towards));
    // The turn is limited by speed and frame time: a speed of 90 and a frame of 0.02 allow a step
    // of 1.8, and the rest follows in later frames.
    GetTransform().SetRotation(RotateTowards(GetTransform().Rotation(), goal, _rotationSpeed * GameTime().DeltaTime()));
}

}  // namespace rotfang
