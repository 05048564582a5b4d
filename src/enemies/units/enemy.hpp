#pragma once

#include "combat/units/base_unit.hpp"
#include "engine/core/event.hpp"
#include "engine/physics/collision.hpp"

namespace rotfang {

class BehaviourTree;
class NavigationUnit;

/// The unit of every zombie, monster and boss. Its behaviour tree decides everything and is ticked by
/// the enemy once per physics step, also while the enemy is busy; touching the player hurts and pushes
/// it; it can rise out of the ground; and on death it rolls one loot drop, lies still, sinks into the
/// floor and is removed.
class Enemy : public BaseUnit {
public:
    static constexpr float PushbackMultiplier = 2;
    /// What the body lies and sinks for when no room's spawner says otherwise.
    static constexpr float DefaultBodyDecayDelayTime = 5;
    static constexpr float DefaultBodyDecayAnimationTime = 2;
    static constexpr float BodyDecayDepth = 2;
    /// A body that stays against the player, pinned with it on a wall or pressed on by a crowd behind, bites
    /// again this often.
    static constexpr float LastingTouchInterval = 0.5f;

    static void Describe(Fields<Enemy>& fields);

    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionStay(const Collision& collision) override;

    bool IsEnemy() const override { return true; }
    void AssertSetupValidity() override;

    /// Rises out of the ground one unit ahead, untouchable and busy for twice the emerge time.
    void Emerge();
    /// Stops the enemy's navigation unit, when it has one.
    void StopNavigation();
    /// The enemy's navigation, taken when it starts; null for enemies that move by their tree alone.
    NavigationUnit* Navigation() const { return _navigationUnit.Get(); }

    /// Rolls the death drop once; a second call does nothing.
    void TrySpawnDeathLoot();

    int SpawnRarity() const { return _spawnRarity; }
    /// The muzzle of shots and the start of the aim line; the enemy itself when none was authored.
    Transform& FiringPoint() const;
    float EmergeTime() const { return _emergeTime; }
    /// The touch damage after the enemy's attack power.
    float ScaledTouchDamage();
    BehaviourTree* Tree() const { return _tree.Get(); }
    bool DidSpawnDeathLoot() const { return _didSpawnDeathLoot; }
    /// The floating health bar bound when the enemy started; null without the mission's bar factory.
    Component* UnitBar() const { return _unitBar.Get(); }

    /// Every contact of the enemy's body; walls bounce wanderers and stop charges.
    Event<const Collision&> Collided;

    /// Asked for each death drop with the position and radius; the mission's loot listens.
    static Event<Vec3, float>& ZombieDeathLootRequested();

protected:
    void AwakeInternal() override;
    void StartInternal() override;
    void FixedUpdateInternal() override;
    void UpgradeStatInternal(StatType /*stat*/, float /*newValue*/) override {}
    void OnDied(Damageable& damageable) override;
    void ClearEventListeners() override;

private:
    void FacePlayer();
    /// Hurts and pushes the player when the contact is with it.
    void TouchPlayer(const Collision& collision);
    Routine AwakeAfterEmergance();
    Routine DecayBody();

    int _touchDamage = 2;
    float _touchPushbackForce = 5;
    float _emergeTime = 1;
    bool _shouldSpawnLootOnDeath = true;
    Ref<SceneObject> _firingPoint;
    int _spawnRarity = 0;

    Ref<BehaviourTree> _tree;
    Ref<NavigationUnit> _navigationUnit;
    Ref<Component> _unitBar;
    bool _didSpawnDeathLoot = false;
    double _nextLastingTouchTime = 0;  ///< On the physics clock.
};

}  // namespace rotfang
