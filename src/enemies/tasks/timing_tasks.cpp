/*
 * Handles time and temporary or lasting state in enemy behaviour trees: waits, cooldowns, timers,
 * busy and invincible states, and stat changes. Waits and cooldowns store a point in game time and
 * compare against it, while timers kept in tree variables lose the frame's time on each run. The
 * two decorators at the end decide from their own state whether the child runs and which status
 * the tree sees.
 */
#include "enemies/tasks/timing_tasks.hpp"

#include "enemies/units/enemy.hpp"
#include "engine/scene/application.hpp"

#include <algorithm>

namespace rotfang {

void EnemyWait::Describe(Fields<EnemyWait>& fields) {
    fields.Inherit<EnemyAction>();
    fields.Add("scalingStat", &EnemyWait::_scalingStat);
    fields.Add("waitTime", &EnemyWait::_waitTime);
    fields.Add("randomWait", &EnemyWait::_randomWait);
    fields.Add("randomWaitMin", &EnemyWait::_randomWaitMin);
    fields.Add("randomWaitMax", &EnemyWait::_randomWaitMax);
}

// Fixes the end time once, so a stat change during the wait has no effect on it. For a random wait
// both bounds are scaled before the draw; without an owner the times are used unscaled.
void EnemyWait::OnStart() {
    const Enemy* owner = OwnerEnemy();
    const auto scaled = [&](float time) {
        return owner != nullptr ? owner->StatController().GetModifiedValue(time, _scalingStat) : time;
    };
    const float wait = _randomWait.Value()
                           ? SharedRandom().Range(scaled(_randomWaitMin.Value()), scaled(_randomWaitMax.Value()))
                           : scaled(_waitTime.Value());
    _waitUntil = GameTime().GameTime() + wait;
}

TaskStatus EnemyWait::OnUpdate() {
    return GameTime().GameTime() >= _waitUntil ? TaskStatus::Success : TaskStatus::Running;
}

void TestCooldown::Describe(Fields<TestCooldown>& fields) {
    fields.Inherit<Task>();
    fields.Add("cooldownTime", &TestCooldown::_cooldownTime);
}

TaskStatus TestCooldown::OnUpdate() {
    const double now = GameTime().GameTime();
    if (now < _targetTime) {
        return TaskStatus::Running;
    }
    _targetTime = now + _cooldownTime.Value();
    return TaskStatus::Success;
}

void LowerDeltaTimeFromVariable::Describe(Fields<LowerDeltaTimeFromVariable>& fields) {
    fields.Inherit<Task>();
    fields.Add("variableToSubtractFrom", &LowerDeltaTimeFromVariable::_variableToSubtractFrom);
    fields.Add("clampAtZero", &LowerDeltaTimeFromVariable::_clampAtZero);
}

TaskStatus LowerDeltaTimeFromVariable::OnUpdate() {
    float value = _variableToSubtractFrom.Value() - GameTime().DeltaTime();
    // With 0.05 left and a frame of 0.1 seconds the result is 0 when clamped and -0.05 when not.
    if (_clampAtZero) {
        value = std::max(value, 0.0f);
    }
    _variableToSubtractFrom = value;
    return TaskStatus::Success;
}

void SetEnemyBusyAction::Describe(Fields<SetEnemyBusyAction>& fields) {
    fields.Inherit<EnemyAction>();
    fields.Add("busyTime", &SetEnemyBusyAction::_busyTime);
    fields.Add("isRandom", &SetEnemyBusyAction::_isRandom);
    fields.Add("minTime", &SetEnemyBusyAction::_minTime);
    fields.Add("maxTime", &SetEnemyBusyAction::_maxTime);
}

void SetEnemyBusyAction::OnStart() {
    Enemy* owner = OwnerEnemy();
    if (owner == nullptr) {
        return;
    }
    // The time is picked first and scaled by attack speed afterwards, so the fixed and the random
    // time are treated alike.
    const float time = _isRandom ? SharedRandom().Range(_minTime.Value(), _maxTime.Value()) : _busyTime.Value();
    owner->SetBusy(owner->StatController().GetModifiedValue(time, StatType::AttackSpeed));
}

void SetInvincibleState::Describe(Fields<SetInvincibleState>& fields) {
    fields.Inherit<EnemyAction>();
    fields.Add("time", &SetInvincibleState::_time);
}

TaskStatus SetInvincibleState::OnUpdate() {
    if (Enemy* owner = OwnerEnemy()) {
        owner->SetInvincible(_time);
    }
    return TaskStatus::Success;
}

void SetEnemyAnimatorTrigger::Describe(Fields<SetEnemyAnimatorTrigger>& fields) {
    fields.Inherit<EnemyAction>();
    fields.Add("trigger", &SetEnemyAnimatorTrigger::_trigger);
}

TaskStatus SetEnemyAnimatorTrigger::OnUpdate() {
    if (Enemy* owner = OwnerEnemy()) {
        owner->UnitAnimator().HardSetTrigger(_trigger);
    }
    return TaskStatus::Success;
}

void ApplyTemporalStatModifier::Describe(Fields<ApplyTemporalStatModifier>& fields) {
    fields.Inherit<EnemyAction>();
    fields.Add("modifier", &ApplyTemporalStatModifier::_modifier);
}

TaskStatus ApplyTemporalStatModifier::OnUpdate() {
    if (Enemy* owner = OwnerEnemy()) {
        owner->StatController().ApplyTemporalStatModifier(_modifier);
    }
    return TaskStatus::Success;
}

void ChangeStats::Describe(Fields<ChangeStats>& fields) {
    fields.Inherit<EnemyAction>();
    fields.Add("statModifiers", &ChangeStats::_statModifiers);
    fields.Add("multiplier", &ChangeStats::_multiplier);
}

// Nothing here takes the changes back when the task ends.
TaskStatus ChangeStats::OnUpdate() {
    if (Enemy* owner = OwnerEnemy()) {
        owner->StatController().ModifyStat(_statModifiers, _multiplier);
    }
    return TaskStatus::Success;
}

void DoForTime::Describe(Fields<DoForTime>& fields) {
    fields.Inherit<Decorator>();
    fields.Add("remainingTime", &DoForTime::_remainingTime);
}

// Charges one frame for each run of the child, whatever its status. The timer is a tree variable,
// so other tasks can refill it and keep the child going.
void DoForTime::OnChildExecuted(int /*childIndex*/, TaskStatus /*childStatus*/) {
    _didRun = true;
    _remainingTime = std::max(_remainingTime.Value() - GameTime().DeltaTime(), 0.0f);
}

// The child's own status is dropped. A timer of 0.25 with frames of 0.1 seconds gives Running,
// Running and then Success. A timer already at zero never lets the child run, which gives Failure.
TaskStatus DoForTime::OverrideStatus(TaskStatus /*status*/) {
    if (_remainingTime.Value() > 0) {
        return TaskStatus::Running;
    }
    return _didRun ? TaskStatus::Success : TaskStatus::Failure;
}

void DoOncePerTreeExecution::Describe(Fields<DoOncePerTreeExecution>& fields) {
    fields.Inherit<Decorator>();
}

// CanExecute reads this status: a running child may go on, but a finished one is barred until a
// restart of the behaviour sets it back to Inactive.
void DoOncePerTreeExecution::OnChildExecuted(int /*childIndex*/, TaskStatus childStatus) {
    _status = childStatus;
}

TaskStatus DoOncePerTreeExecution::OverrideStatus(TaskStatus status) {
    // Skipped until the tree starts over, it answers as its child did.
    return status == TaskStatus::Inactive ? _status : status;
}

}  // namespace rotfang
