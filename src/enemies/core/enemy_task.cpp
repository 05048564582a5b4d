/*
 * Gives the enemy tasks of a tree their common record of where the player is. Waking a task
 * declares the shared variable and finds the owning enemy; when the calculating action starts, it
 * measures anew and replaces the whole record for the tasks that read it later.
 */
#include "enemies/core/enemy_task.hpp"

#include "enemies/actions/action_data.hpp"
#include "enemies/core/player_link.hpp"
#include "enemies/units/enemy.hpp"
#include "engine/behaviour_tree/behaviour_tree.hpp"

namespace rotfang {

void EnemyData::Describe(Fields<EnemyData>& fields) {
    fields.Add("position", &EnemyData::Position);
    fields.Add("deltaFromPlayer", &EnemyData::DeltaFromPlayer);
    fields.Add("distance", &EnemyData::Distance);
    fields.Add("inAttackDistance", &EnemyData::InAttackDistance);
    fields.Add("isSet", &EnemyData::IsSet);
}

namespace enemy_task_detail {
Enemy* Wake(Task& task, SharedEnemyData& data) {
    VariableTable& variables = task.Tree().Variables();
    // A variable that the tree already has is left alone, so a task waking later does not wipe it.
    if (data.IsShared() && !variables.Has(data.Name())) {
        variables.Set<EnemyData>(data.Name(), EnemyData{});
    }
    return task.GetComponent<Enemy>();
}
}  // namespace enemy_task_detail

void CalculatePlayerStateAction::Describe(Fields<CalculatePlayerStateAction>& fields) {
    fields.Inherit<EnemyAction>();
    fields.Add("attackData", &CalculatePlayerStateAction::_attackData);
}

void CalculatePlayerStateAction::OnStart() {
    Enemy* owner = OwnerEnemy();
    if (owner == nullptr) {
        return;
    }
    EnemyData data;
    data.IsSet = true;
    data.Position = owner->GetTransform().Position();
    const float maxRange = _attackData ? _attackData->GetMaxRange(*owner) : 0.0f;
    data.DeltaFromPlayer = PlayerLink::Position() - data.Position;
    data.Distance = glm::length(data.DeltaFromPlayer);
    // With a reach of 10, distance 7.5 counts as in range and 8.5 does not.
    data.InAttackDistance = data.Distance <= 0.8f * maxRange || maxRange <= 0;
    _data = data;
}

}  // namespace rotfang
