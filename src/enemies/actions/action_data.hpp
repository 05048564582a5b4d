#pragma once

#include "enemies/core/enemy_task.hpp"
#include "enemies/core/logic_yielder.hpp"
#include "engine/behaviour_tree/task.hpp"
#include "engine/content/fields.hpp"
#include "engine/core/ref.hpp"

#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace rotfang {

class Enemy;

/// One step of an attack action: a start delay, a body and an end delay, stepped one tree tick at a
/// time. A step binds itself to the first enemy that updates it and keeps that enemy, so every enemy
/// runs its own copy of an authored action.
class BaseActionData {
public:
    static void Describe(Fields<BaseActionData>& fields);

    BaseActionData() = default;
    BaseActionData(const BaseActionData&) = delete;
    BaseActionData& operator=(const BaseActionData&) = delete;
    virtual ~BaseActionData() = default;

    virtual void AssertSetupValidity() {}
    /// What the aim line and the line-of-fire test read of a fire step; none for every other step.
    struct FireStepView {
        float projectileRadius = 0;
        int bounceAmount = 0;
    };
    virtual std::optional<FireStepView> AsFireStep() const { return std::nullopt; }
    /// A fresh copy made from the authored values.
    virtual std::unique_ptr<BaseActionData> Clone() const = 0;

    /// One tick of the step for the enemy; `Failure` once the enemy is gone.
    TaskStatus Update(Enemy* enemy, bool autoLoop);
    void TryInit(Enemy& enemy);
    /// Forgets that the step finished, so that it runs again on its next update.
    void Reset();
    /// Drops the step's run in progress; steps that change the body put it back as they go.
    void Abort();
    /// The whole step: its delays divided by the enemy's attack speed, and its body between them. A jump
    /// runs its landing steps through it.
    Routine PerformAction(Ref<Enemy> enemy);

    float StartDelay() const { return _startDelay; }
    float EndDelay() const { return _endDelay; }
    Enemy* Owner() const { return _owner.Get(); }

protected:
    virtual void InitInternal(Enemy& /*enemy*/) {}
    virtual void OnBeforeStartDelay() {}
    /// The step's body, run between its delays.
    virtual Routine PerformActionInternal(Enemy& enemy) = 0;

    float _startDelay = 0;
    float _endDelay = 0.3f;

private:
    Ref<Enemy> _owner;
    std::unique_ptr<LogicYielder> _yielder;
    bool _isInit = false;
};

/// A step that deals damage or has a reach.
class BaseAttackData : public BaseActionData {
public:
    static void Describe(Fields<BaseAttackData>& fields);

    /// How far the step reaches for that enemy.
    virtual float GetRange(Enemy& enemy) = 0;

    float PushbackForce() const { return _pushbackForce; }
    float BaseDamage() const { return _baseDamage; }

protected:
    float _pushbackForce = 2;
    float _baseDamage = 10;
};

/// Gives a concrete step its copy through its own field description.
template <typename Derived, typename Base = BaseActionData>
// NOLINTNEXTLINE(bugprone-crtp-constructor-accessibility): made through the concrete step, `Derived`
class ActionStep : public Base {
public:
    std::unique_ptr<BaseActionData> Clone() const override {
        auto copy = std::make_unique<Derived>();
        CopyStep(static_cast<const Derived&>(*this), *copy);
        return copy;
    }

private:
    static void CopyStep(const Derived& from, Derived& to);
};

namespace action_data_detail {
void CopyFields(const FieldList& fields, const void* from, void* to);
}  // namespace action_data_detail

template <typename Derived, typename Base>
void ActionStep<Derived, Base>::CopyStep(const Derived& from, Derived& to) {
    action_data_detail::CopyFields(DescriptionOf<Derived>(), &from, &to);
}

/// An authored attack action: its steps run side by side. With `performParallel` a step that has ended
/// waits for the others and the action succeeds when the last one ends; without it each step starts
/// again as it ends and the action succeeds only on a tick on which all of them end together.
class ActionData : public Object {
public:
    static void Describe(Fields<ActionData>& fields);

    ActionData() = default;
    ActionData(const ActionData&) = delete;
    ActionData& operator=(const ActionData&) = delete;
    ~ActionData() override = default;

    virtual void AssertSetupValidity();
    /// The reach of the action's attack steps for that enemy.
    virtual float GetMaxRange(Enemy& enemy) = 0;
    /// A new action with new copies of all steps, as authored.
    virtual std::unique_ptr<ActionData> Copy() const = 0;

    /// Advances the action by one tree tick for that enemy.
    TaskStatus Tick(Enemy* enemy);
    /// Drops every step's run in progress, so that the next tick starts the action afresh.
    void Abort();

    const std::vector<std::unique_ptr<BaseActionData>>& Logic() const { return _logic; }
    bool PerformParallel() const { return _performParallel; }

protected:
    void CopyInto(ActionData& to) const;

    std::vector<std::unique_ptr<BaseActionData>> _logic;
    bool _performParallel = true;
};

/// The action type every authored attack is.
class FireData final : public ActionData {
public:
    static void Describe(Fields<FireData>& fields);

    /// The shortest reach among the attack steps, 0 without any; computed once per action object.
    float GetMaxRange(Enemy& enemy) override;
    std::unique_ptr<ActionData> Copy() const override;

private:
    float _bakedRange = -1;
};

/// How a random choice avoids repeats.
enum class PickType { Random = 0, NeverTwoInRow = 1, EnsureEachPlayedOnce = 2 };

/// Runs its own copy of one authored action.
class AttackAction : public EnemyAction {
public:
    static void Describe(Fields<AttackAction>& fields);

    void OnAwake() override;
    void OnStart() override;
    TaskStatus OnUpdate() override;
    /// Cut short by the tree, the action is dropped: a jump, teleport or charge in progress ends at once.
    void OnEnd() override;

    AssetRef<ActionData> _attackData;
    bool _triggerAttackAnimation = true;
    bool _stopNavigationUnit = true;
    SharedBool _lookAtPlayer = true;

private:
    std::unique_ptr<ActionData> _data;
    TaskStatus _lastStatus = TaskStatus::Inactive;
};

/// Runs one of several authored actions, picked anew after each run.
class EnemyRandomAction : public EnemyAction {
public:
    static void Describe(Fields<EnemyRandomAction>& fields);

    void OnAwake() override;
    void OnStart() override;
    TaskStatus OnUpdate() override;
    void OnEnd() override;

    /// The copy that runs next.
    int SelectedIndex() const { return _selectedIndex; }

    std::vector<AssetRef<ActionData>> _possibleActions;
    PickType _type = PickType::NeverTwoInRow;
    bool _triggerAttackAnimation = true;
    bool _stopNavigationUnit = true;
    bool _lookAtPlayer = true;

private:
    void Fill();
    void Pick();

    std::vector<std::unique_ptr<ActionData>> _copies;
    int _selectedIndex = -1;
    int _lastPlayedAction = -1;
    std::deque<int> _remainingActions;
    TaskStatus _lastStatus = TaskStatus::Inactive;
};

/// A composite that runs one of its children per run, picked by the same rules.
class RandomNodePicker : public Composite {
public:
    static void Describe(Fields<RandomNodePicker>& fields);

    void OnAwake() override;
    void OnStart() override { _isReady = true; }
    bool CanExecute() const override { return _isReady; }
    int CurrentChildIndex() const override { return _runningChildIndex; }
    void OnChildExecuted(int childIndex, TaskStatus childStatus) override;

    PickType _type = PickType::NeverTwoInRow;

private:
    void Fill();
    void Pick();

    std::deque<int> _remainingActions;
    int _runningChildIndex = -1;
    bool _isReady = false;
};

namespace action_data_detail {
/// The owner's start of an attack: the attack trigger, stopping its walk and turning to the player.
void StartAttack(Enemy* owner, const EnemyData& data, bool triggerAnimation, bool stopNavigation, bool lookAtPlayer);
/// Indices 0 .. count - 1 in a random order: one uniform key each, queued by ascending key.
std::deque<int> ShuffledIndices(int count);
}  // namespace action_data_detail

}  // namespace rotfang
