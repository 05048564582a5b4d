#pragma once

#include "combat/stats/temporal_stat_modifier.hpp"
#include "data/catalogues/stat_modifier.hpp"
#include "data/catalogues/stat_type.hpp"
#include "enemies/core/enemy_task.hpp"

#include <string>
#include <vector>

namespace rotfang {

/// Waits a time scaled by a stat of the owner (its attack speed by default), then succeeds.
class EnemyWait : public EnemyAction {
public:
    static void Describe(Fields<EnemyWait>& fields);
    void OnStart() override;
    TaskStatus OnUpdate() override;

    StatType _scalingStat = StatType::AttackSpeed;
    SharedFloat _waitTime = 1;
    SharedBool _randomWait = false;
    SharedFloat _randomWaitMin = 1;
    SharedFloat _randomWaitMax = 1;

private:
    double _waitUntil = 0;
};

/// Succeeds at once the first time, and later only once a whole cooldown has passed since it last did.
class TestCooldown : public Action {
public:
    static void Describe(Fields<TestCooldown>& fields);
    TaskStatus OnUpdate() override;

    SharedFloat _cooldownTime = 1;

private:
    double _targetTime = 0;
};

/// Takes the tick's time off a tree variable.
class LowerDeltaTimeFromVariable : public Action {
public:
    static void Describe(Fields<LowerDeltaTimeFromVariable>& fields);
    TaskStatus OnUpdate() override;

    SharedFloat _variableToSubtractFrom;
    bool _clampAtZero = true;
};

/// Makes the owner busy when it starts, for a time shortened by its attack speed.
class SetEnemyBusyAction : public EnemyAction {
public:
    static void Describe(Fields<SetEnemyBusyAction>& fields);
    void OnStart() override;

    SharedFloat _busyTime = 0.5f;
    bool _isRandom = false;
    SharedFloat _minTime = 0.1f;
    SharedFloat _maxTime = 0.5f;
};

class SetInvincibleState : public EnemyAction {
public:
    static void Describe(Fields<SetInvincibleState>& fields);
    TaskStatus OnUpdate() override;

    float _time = 0.3f;
};

class SetEnemyAnimatorTrigger : public EnemyAction {
public:
    static void Describe(Fields<SetEnemyAnimatorTrigger>& fields);
    TaskStatus OnUpdate() override;

    std::string _trigger;
};

/// Stands in a tree for an animation that the model plays by itself, so the tree reads as the fight does.
class PlayEnemyAnimationAction : public EnemyAction {
public:
    static void Describe(Fields<PlayEnemyAnimationAction>& fields) { fields.Inherit<EnemyAction>(); }
};

/// Applies a timed stat change; applying it again while it lasts only restarts its time.
class ApplyTemporalStatModifier : public EnemyAction {
public:
    static void Describe(Fields<ApplyTemporalStatModifier>& fields);
    TaskStatus OnUpdate() override;

    TemporalStatModifier _modifier;
};

/// Adds stat changes to the owner for good.
class ChangeStats : public EnemyAction {
public:
    static void Describe(Fields<ChangeStats>& fields);
    TaskStatus OnUpdate() override;

    std::vector<StatModifier> _statModifiers;
    float _multiplier = 1;
};

/// Repeats its child while a tree timer lasts, taking each tick off it.
class DoForTime : public Decorator {
public:
    static void Describe(Fields<DoForTime>& fields);
    bool CanExecute() const override { return _remainingTime.Value() > 0; }
    void OnChildExecuted(int childIndex, TaskStatus childStatus) override;
    bool CanReevaluate() const override { return true; }
    TaskStatus OverrideStatus(TaskStatus status) override;
    void OnEnd() override { _didRun = false; }

    SharedFloat _remainingTime = 0;

private:
    bool _didRun = false;
};

/// Runs its child once per run of the whole tree.
class DoOncePerTreeExecution : public Decorator {
public:
    static void Describe(Fields<DoOncePerTreeExecution>& fields);
    bool CanExecute() const override { return _status == TaskStatus::Inactive || _status == TaskStatus::Running; }
    void OnChildExecuted(int childIndex, TaskStatus childStatus) override;
    TaskStatus OverrideStatus(TaskStatus status) override;
    void OnBehaviourRestart() override { _status = TaskStatus::Inactive; }

private:
    TaskStatus _status = TaskStatus::Inactive;
};

}  // namespace rotfang
