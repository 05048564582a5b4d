#pragma once

#include "engine/behaviour_tree/shared_variable.hpp"
#include "engine/behaviour_tree/task.hpp"
#include "engine/content/asset_ref.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

namespace rotfang {

class ActionData;
class Enemy;

/// The enemy's view of the player, made anew each time its tree computes it.
struct EnemyData {
    static void Describe(Fields<EnemyData>& fields);

    Vec3 Position{0};
    /// Player position minus enemy position, height included.
    Vec3 DeltaFromPlayer{0};
    float Distance = 0;
    /// Within 80 % of the attack's reach, or the attack has no reach.
    bool InAttackDistance = false;
    /// Whether a record has been computed at all.
    bool IsSet = false;
};

/// What a line-of-fire test sweeps: nothing, the enemy's own body or the attack's projectile.
enum class CollisionCheckType { None = 0, SelfCollider = 1, ProjectileCollider = 2 };

/// The tree variable every enemy task shares its view of the player through, unless told another.
inline constexpr const char* EnemyDataVariable = "enemyData";

using SharedEnemyData = SharedVariable<EnemyData>;

namespace enemy_task_detail {
/// The enemy on the tree's object, and the tree's view of the player declared when missing.
Enemy* Wake(Task& task, SharedEnemyData& data);
}  // namespace enemy_task_detail

/// The base of the game's enemy tasks, over an action or a conditional: the owner is the enemy whose tree
/// runs the task, and the tree's view of the player is shared by all of its tasks.
template <typename Base>
class EnemyTask : public Base {
public:
    static void Describe(Fields<EnemyTask>& fields) {
        fields.template Inherit<Task>();
        fields.Add("data", &EnemyTask::_data);
    }

    void OnAwake() override { _owner = enemy_task_detail::Wake(*this, _data); }

    Enemy* OwnerEnemy() const { return _owner.Get(); }
    const EnemyData& Data() const { return _data.Value(); }

protected:
    SharedEnemyData _data{VariableName{EnemyDataVariable}};

private:
    Ref<Enemy> _owner;
};

/// The base of the game's enemy actions.
class EnemyAction : public EnemyTask<Action> {
public:
    static void Describe(Fields<EnemyAction>& fields) { fields.Inherit<EnemyTask<Action>>(); }
};

/// The base of the game's enemy tests.
class EnemyConditional : public EnemyTask<Conditional> {
public:
    static void Describe(Fields<EnemyConditional>& fields) { fields.Inherit<EnemyTask<Conditional>>(); }
};

/// Fills the tree's view of the player when it starts, measuring attack distance by the reach of the
/// given attack; succeeds at once.
class CalculatePlayerStateAction : public EnemyAction {
public:
    static void Describe(Fields<CalculatePlayerStateAction>& fields);

    void OnStart() override;

    AssetRef<ActionData> _attackData;
};

}  // namespace rotfang
