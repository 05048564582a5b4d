#pragma once

#include "combat/stats/unit_stat_controller.hpp"
#include "data/sound/audio_clip_fx_pack.hpp"
#include "enemies/units/enemy.hpp"
#include "engine/content/asset_ref.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/template.hpp"

#include <vector>

namespace rotfang {

class ParticleSystem;

/// Blows up a moment after it dies: it stands flashing without colliders, warns with a ring, then the
/// blast hurts the player and other enemies alike. Only then does its body lie down.
class ExplodingEnemy : public Enemy {
public:
    static void Describe(Fields<ExplodingEnemy>& fields);
    bool IsExploding() const { return _isExploding; }

protected:
    void OnDied(Damageable& damageable) override;

private:
    Routine BeginExploding(Ref<Damageable> health);

    float _explosionRadius = 5;
    float _explosionDelay = 1.5f;
    float _explosionDamage = 15;
    float _explosionPushback = 25;
    AudioClipFxPack _explosionIndicationAudioPack;  ///< Stretched over the delay.
    AudioClipFxPack _explosionAudioPack;
    bool _isExploding = false;
};

/// Enemy kinds of their own type; they add nothing to the enemy.
class ChargingEnemy : public Enemy {
public:
    static void Describe(Fields<ChargingEnemy>& fields) { fields.Inherit<Enemy>(); }
};
class SummonerZombie : public Enemy {
public:
    static void Describe(Fields<SummonerZombie>& fields) { fields.Inherit<Enemy>(); }
};
class RangedEnemy : public Enemy {
public:
    static void Describe(Fields<RangedEnemy>& fields) { fields.Inherit<Enemy>(); }
};
class JumperZombie : public RangedEnemy {
public:
    static void Describe(Fields<JumperZombie>& fields) { fields.Inherit<RangedEnemy>(); }
};
class TeleportingEnemy : public RangedEnemy {
public:
    static void Describe(Fields<TeleportingEnemy>& fields) { fields.Inherit<RangedEnemy>(); }
};

namespace special_enemies_detail {
/// The room the enemy stands in: its parent, or the mission's current room.
SceneObject* RoomOf(const Enemy& enemy);
/// Enemies per spawn at the mission's difficulty; the base amount without a difficulty.
int SpawnAmount(int baseAmount);
/// Plays the effect where the enemy died, detached from it, and removes it after its main duration.
void PlaySplitEffect(ParticleSystem* effect, Vec3 position);
}  // namespace special_enemies_detail

/// Splits into other enemies when it dies, once.
///
///     EnemySplitOnDeath: {splitTo: Enemies/Blob, splitAmount: 3}
class EnemySplitOnDeath : public Component {
public:
    static void Describe(Fields<EnemySplitOnDeath>& fields);
    void Start() override;

private:
    void OnDied();

    AssetRef<Template> _splitTo;
    int _splitAmount = 0;
    Ref<ParticleSystem> _splitEffect;
    Ref<Enemy> _enemy;
};

/// Splits into smaller copies of its own template, level after level.
class RecursiveEnemySplitOnDeath : public Component {
public:
    static void Describe(Fields<RecursiveEnemySplitOnDeath>& fields);
    void Awake() override;

    /// The template this enemy was made from; the room's spawner sets it.
    void SetupTemplate(Template& enemyTemplate) { _originalTemplate = &enemyTemplate; }
    /// Makes this enemy a child one level below its parent: smaller, and with the level's stat changes.
    void SetupSplit(int parentLevel);
    /// The enemy no longer splits when it dies.
    void StopRecursion();
    int RecursionCount() const { return _recursionCount; }
    int ScaledRecursions() const { return _scaledRecursions; }

private:
    void OnDied();

    int _splitAmount = 2;
    int _recursions = 2;
    float _splitScaleChange = 0.2f;
    Ref<ParticleSystem> _splitEffect;
    bool _scaleAmountByDifficulty = true;
    bool _scaleRecursionsByDifficulty = true;
    std::vector<StatModifier> _statModifiersScaling;
    int _recursionCount = 0;
    Ref<Template> _originalTemplate;
    Ref<Enemy> _enemy;
    int _scaledRecursions = 0;
    int _scaledSpawnAmount = 0;
    Vec3 _templateScale{1};
    ListenerId _deathListener = 0;
};

/// The line from a shield bearer to an enemy it shields.
class ZombieShieldEffect : public Component {
public:
    static void Describe(Fields<ZombieShieldEffect>& fields);
    void Bind(Enemy& shielder, Enemy& shielded);
    void Update() override;

private:
    Ref<LineRenderer> _lineRenderer;
    Ref<Enemy> _shielding;
    Ref<Enemy> _shielder;
};

/// While it lives, the enemies of the room that were alive when it came are invincible (up to a
/// number of them); its death ends every enemy's invincibility.
class ShieldingZombie : public Component {
public:
    static void Describe(Fields<ShieldingZombie>& fields);
    void Start() override;

private:
    void Shield();
    void OnDied();

    AssetRef<Template> _zombieShieldEffectTemplate;
    int _maxShields = 3;
    Ref<Enemy> _enemy;
};

/// A turret part that keeps turning toward the player while its enemy lives.
class TankCommanderTurret : public Component {
public:
    static void Describe(Fields<TankCommanderTurret>& fields);
    void Awake() override;
    void Update() override;

private:
    float _rotationSpeed = 90;
    Ref<Enemy> _owner;
};

}  // namespace rotfang
