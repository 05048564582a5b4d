#pragma once

#include "enemies/actions/action_data.hpp"
#include "engine/content/asset_ref.hpp"
#include "toolkit/physics/physics_casting.hpp"

#include <memory>

namespace rotfang {

class ParticleSystem;
class Template;
class Transform;

/// A melee or slam hit: everything of the player's side inside the shape takes the damage once.
class PhysicalAttackData final : public ActionStep<PhysicalAttackData, BaseAttackData> {
public:
    static void Describe(Fields<PhysicalAttackData>& fields);
    PhysicalAttackData() { _baseDamage = 15; }

    float GetRange(Enemy& /*enemy*/) override { return _physicsCastData.ActualRange(); }
    void ScanAndDamage(Enemy& enemy);

protected:
    Routine PerformActionInternal(Enemy& enemy) override;

    PhysicsCastData _physicsCastData;
};

/// Raises minions round the summoner, up to a cap of its own minions alive at once.
class SummonActionData final : public ActionStep<SummonActionData> {
public:
    static void Describe(Fields<SummonActionData>& fields);
    static constexpr int MaxAttemptCount = 10;

    void AssertSetupValidity() override;
    std::optional<Vec3> FindCollisionFreeRandomPosition(const Transform& transform) const;
    int LiveMinionCount() const { return *_liveMinionCount; }

protected:
    void InitInternal(Enemy& enemy) override;
    void OnBeforeStartDelay() override;
    Routine PerformActionInternal(Enemy& enemy) override;

    AssetRef<Template> _summonEnemy;
    int _summonAmount = 1;
    bool _scaleSpawnAmountByDifficulty = true;
    float _maxSummonDistance = 2.5f;
    int _maxMinionSummonCount = 10;
    AssetRef<Template> _summonEffectTemplate;
    AssetRef<Template> _spawnEffectTemplate;

private:
    Ref<ParticleSystem> _summonEffectInstance;
    /// Shared with the minions' death handlers, which may outlive this step.
    std::shared_ptr<int> _liveMinionCount = std::make_shared<int>(0);
};

/// Scatters hazards (acid pools and the like) round the enemy.
class SpawnItemActionData final : public ActionStep<SpawnItemActionData> {
public:
    static void Describe(Fields<SpawnItemActionData>& fields);

protected:
    void InitInternal(Enemy& enemy) override;
    void OnBeforeStartDelay() override;
    Routine PerformActionInternal(Enemy& enemy) override;

    AssetRef<Template> _objectToSpawn;
    int _spawnAmount = 1;
    float _delayBetweenSpawns = 0;
    float _maxSpawnDistance = 2.5f;
    AssetRef<Template> _spawnEffectTemplate;

private:
    static void SpawnOne(Template& asset, Vec3 position);

    Ref<ParticleSystem> _summonEffectInstance;
};

}  // namespace rotfang
