/*
 * Runs enemy attacks as behaviour tree tasks. On awake a task copies its authored action; each
 * update ticks the copy, which updates its steps, and each step drives a coroutine of start delay,
 * body and end delay through its yielder. Tasks remember the last status, so that OnEnd can tell a
 * run cut short from one that ended by itself. The random task and the random composite choose
 * their next entry ahead of time: once on awake and again as soon as a run ends.
 */
#include "enemies/actions/action_data.hpp"

#include "enemies/units/enemy.hpp"
#include "engine/content/contexts.hpp"
#include "engine/content/type_registry.hpp"
#include "engine/content/value_kind_containers.hpp"
#include "engine/content/value_kind_polymorphic.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/content_system.hpp"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace rotfang {

namespace action_data_detail {
// Both pointers must point to objects of the type that the field list describes, since nothing
// here checks it. State left out of Describe, such as a step's owner and yielder, is not carried
// over, so a clone binds to its own enemy.
void CopyFields(const FieldList& fields, const void* from, void* to) {
    // Steps hold plain values and links to assets and templates, which the copy shares.
    // Nested steps and pickers are made by their registered type.
    CopyContext context(ContentSystem::Current().Types());
    fields.Copy(from, to, context);
}

void StartAttack(Enemy* owner, const EnemyData& data, bool triggerAnimation, bool stopNavigation, bool lookAtPlayer) {
    if (owner == nullptr) {
        return;
    }
    if (triggerAnimation) {
        owner->UnitAnimator().TriggerAttack();
    }
    if (stopNavigation) {
        owner->StopNavigation();
    }
    if (lookAtPlayer) {
        owner->LookAtDirection(Normalized(data.DeltaFromPlayer));
    }
}

std::deque<int> ShuffledIndices(int count) {
    std::vector<std::pair<float, int>> keyed;
    keyed.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        keyed.emplace_back(SharedRandom().Value(), i);
    }
    // Keys 0.7, 0.2 and 0.5 for indices 0, 1 and 2 give the order 1, 2, 0. Equal keys fall back to
    // the lower index first.
    std::sort(keyed.begin(), keyed.end());
    std::deque<int> order;
    for (const auto& [key, index] : keyed) {
        order.push_back(index);
    }
    return order;
}
}  // namespace action_data_detail

void BaseActionData::Describe(Fields<BaseActionData>& fields) {
    fields.Add("startDelay", &BaseActionData::_startDelay);
    fields.Add("endDelay", &BaseActionData::_endDelay);
}

TaskStatus BaseActionData::Update(Enemy* enemy, bool autoLoop) {
    if (enemy == nullptr || enemy->IsDestroyed()) {
        return TaskStatus::Failure;
    }
    TryInit(*enemy);
    // The step answers to the enemy it was first bound to. Once that one is gone it fails, even if
    // the caller passes another live enemy.
    if (!_owner) {
        return TaskStatus::Failure;
    }
    return _yielder->Tick(autoLoop);
}

// Binds once; later calls return at once, whichever enemy they name. The owner is set before
// InitInternal, so overrides can already use Owner().
void BaseActionData::TryInit(Enemy& enemy) {
    if (_isInit) {
        return;
    }
    _owner = &enemy;
    // The lambda holds the step's address, so the step must stay where it is while the yielder
    // lives; its deleted copy operations help to keep it there.
    _yielder = std::make_unique<LogicYielder>([this] { return PerformAction(_owner); });
    InitInternal(enemy);
    _isInit = true;
}

void BaseActionData::Reset() {
    // A step that was never updated has no yielder yet and nothing to reset.
    if (_yielder != nullptr) {
        _yielder->Reset();
    }
}

void BaseActionData::Abort() {
    if (_yielder != nullptr) {
        _yielder->Abandon();
        _yielder->Reset();
    }
}

Routine BaseActionData::PerformAction(Ref<Enemy> enemy) {
    // Read once per run, so a change of attack speed during the step counts from the next run. At
    // speed 2 a start delay of 0.6 lasts 0.3 seconds.
    const float speed = enemy->StatController().GetStatModifier(StatType::AttackSpeed);
    // Runs even with no start delay, so a charge effect started here is not tied to one.
    OnBeforeStartDelay();
    if (_startDelay > 0) {
        co_yield Seconds{_startDelay / speed};
    }
    // The body is a routine of its own; the end delay begins after it has finished, however many
    // waits it holds.
    co_yield PerformActionInternal(*enemy);
    if (_endDelay > 0) {
        co_yield Seconds{_endDelay / speed};
    }
}

void BaseAttackData::Describe(Fields<BaseAttackData>& fields) {
    fields.Inherit<BaseActionData>();
    fields.Add("pushbackForce", &BaseAttackData::_pushbackForce);
    fields.Add("baseDamage", &BaseAttackData::_baseDamage);
}

void ActionData::Describe(Fields<ActionData>& fields) {
    fields.Add("logic", &ActionData::_logic);
    fields.Add("performParallel", &ActionData::_performParallel);
}

void ActionData::AssertSetupValidity() {
    for (const auto& step : _logic) {
        if (step != nullptr) {
            step->AssertSetupValidity();
        }
    }
}

void ActionData::CopyInto(ActionData& to) const {
    to._performParallel = _performParallel;
    to._logic.clear();
    for (const auto& step : _logic) {
        to._logic.push_back(step != nullptr ? step->Clone() : nullptr);
    }
}

// An action without steps succeeds on its first tick, because nothing reports Running.
TaskStatus ActionData::Tick(Enemy* enemy) {
    // A lone step has nothing to wait for, so it loops by itself and its status is the action's.
    if (_logic.size() == 1) {
        return _logic.front()->Update(enemy, true);
    }
    bool anyRunning = false;
    for (const auto& step : _logic) {
        const TaskStatus status = step->Update(enemy, !_performParallel);
        if (status == TaskStatus::Failure) {
            // Steps later in the list are not updated on a tick on which an earlier one fails.
            return TaskStatus::Failure;
        }
        anyRunning = anyRunning || status == TaskStatus::Running;
    }
    if (anyRunning) {
        return TaskStatus::Running;
    }
    // In parallel mode finished steps stay finished until this point. Without the reset the next
    // run would find them already done.
    for (const auto& step : _logic) {
        step->Reset();
    }
    return TaskStatus::Success;
}

void ActionData::Abort() {
    for (const auto& step : _logic) {
        if (step != nullptr) {
            step->Abort();
        }
    }
}

void FireData::Describe(Fields<FireData>& fields) {
    fields.Inherit<ActionData>();
}

// Despite the name this is a minimum: reaches of 8 and 5 give 5, a distance from which both steps
// can hit. A negative baked range means not measured yet. The first enemy asked about settles the
// value, and later calls ignore their argument.
float FireData::GetMaxRange(Enemy& enemy) {
    if (_bakedRange >= 0) {
        return _bakedRange;
    }
    float range = 0;
    bool any = false;
    for (const auto& step : _logic) {
        if (auto* attack = dynamic_cast<BaseAttackData*>(step.get())) {
            const float reach = attack->GetRange(enemy);
            // The first reach is taken as it is, since a minimum with the starting 0 would stay at
            // 0.
            range = any ? std::min(range, reach) : reach;
            any = true;
        }
    }
    _bakedRange = range;
    return range;
}

std::unique_ptr<ActionData> FireData::Copy() const {
    auto copy = std::make_unique<FireData>();
    // The baked range is not copied, so the new action measures its reach for its own enemy.
    CopyInto(*copy);
    return copy;
}

void AttackAction::Describe(Fields<AttackAction>& fields) {
    fields.Inherit<EnemyAction>();
    fields.Add("attackData", &AttackAction::_attackData);
    fields.Add("triggerAttackAnimation", &AttackAction::_triggerAttackAnimation);
    fields.Add("stopNavigationUnit", &AttackAction::_stopNavigationUnit);
    fields.Add("lookAtPlayer", &AttackAction::_lookAtPlayer);
}

void AttackAction::OnAwake() {
    EnemyAction::OnAwake();
    // A second awake keeps the existing copy. Without authored data the copy stays null and
    // OnUpdate fails.
    if (_data == nullptr && _attackData) {
        _data = _attackData->Copy();
    }
}

void AttackAction::OnStart() {
    action_data_detail::StartAttack(OwnerEnemy(), Data(), _triggerAttackAnimation, _stopNavigationUnit,
                                    _lookAtPlayer.Value());
}

TaskStatus AttackAction::OnUpdate() {
    _lastStatus = _data != nullptr ? _data->Tick(OwnerEnemy()) : TaskStatus::Failure;
    return _lastStatus;
}

void AttackAction::OnEnd() {
    // Running as the last status means that the tree stopped the task midway. After a success the
    // steps have already ended, and there is nothing to drop.
    if (_lastStatus == TaskStatus::Running && _data != nullptr) {
        _data->Abort();
    }
    _lastStatus = TaskStatus::Inactive;
}

void EnemyRandomAction::Describe(Fields<EnemyRandomAction>& fields) {
    fields.Inherit<EnemyAction>();
    fields.Add("possibleActions", &EnemyRandomAction::_possibleActions);
    fields.Add("type", &EnemyRandomAction::_type);
    fields.Add("triggerAttackAnimation", &EnemyRandomAction::_triggerAttackAnimation);
    fields.Add("stopNavigationUnit", &EnemyRandomAction::_stopNavigationUnit);
    fields.Add("lookAtPlayer", &EnemyRandomAction::_lookAtPlayer);
}

void EnemyRandomAction::OnAwake() {
    EnemyAction::OnAwake();
    if (_possibleActions.empty()) {
        throw std::invalid_argument("Zero actions!");
    }
    // Awaking again builds the copies anew instead of adding a second set.
    _copies.clear();
    for (const AssetRef<ActionData>& action : _possibleActions) {
        if (!action) {
            throw std::invalid_argument("Zero actions!");
        }
        _copies.push_back(action->Copy());
    }
    // With a single copy the redraw loop in Pick could never find another index, and with two the
    // choice would merely alternate. The change of type lasts, so later picks are plain random
    // too.
    if (_type == PickType::NeverTwoInRow && _copies.size() < 3) {
        Log::Error("Random enemy action on {} set to 'never two in a row', but has {} items. Fallback to random.",
                   GetSceneObject().Name(), _copies.size());
        _type = PickType::Random;
        Pick();
        return;
    }
    if (_type == PickType::EnsureEachPlayedOnce) {
        Fill();
    }
    Pick();
}

void EnemyRandomAction::Fill() {
    _remainingActions = action_data_detail::ShuffledIndices(static_cast<int>(_copies.size()));
}

void EnemyRandomAction::Pick() {
    const int count = static_cast<int>(_copies.size());
    switch (_type) {
        case PickType::EnsureEachPlayedOnce:
            // Each round plays every copy once, but a repeat can fall across two rounds: 1, 2, 0
            // followed by 0, 2, 1 plays copy 0 twice in a row.
            if (_remainingActions.empty()) {
                Fill();
            }
            _selectedIndex = _remainingActions.front();
            _remainingActions.pop_front();
            break;
        case PickType::NeverTwoInRow: {
            int index = SharedRandom().Range(0, count);
            // Ends because OnAwake leaves this type in place only for three or more copies. The
            // last index starts at -1, so the first draw is always accepted.
            while (index == _lastPlayedAction) {
                index = SharedRandom().Range(0, count);
            }
            _selectedIndex = index;
            _lastPlayedAction = index;
            break;
        }
        case PickType::Random:
            _selectedIndex = SharedRandom().Range(0, count);
            break;
    }
}

void EnemyRandomAction::OnStart() {
    action_data_detail::StartAttack(OwnerEnemy(), Data(), _triggerAttackAnimation, _stopNavigationUnit, _lookAtPlayer);
}

TaskStatus EnemyRandomAction::OnUpdate() {
    if (_selectedIndex < 0) {
        return TaskStatus::Failure;
    }
    const TaskStatus status = _copies[static_cast<size_t>(_selectedIndex)]->Tick(OwnerEnemy());
    _lastStatus = status;
    // The next copy is chosen as soon as this one ends, so from here on the selected index no
    // longer names the copy that just ran.
    if (status == TaskStatus::Success || status == TaskStatus::Failure) {
        Pick();
    }
    return status;
}

void EnemyRandomAction::OnEnd() {
    // While the last status is Running no new pick has been made, so the index still names the
    // copy in progress.
    if (_lastStatus == TaskStatus::Running && _selectedIndex >= 0) {
        _copies[static_cast<size_t>(_selectedIndex)]->Abort();
    }
    _lastStatus = TaskStatus::Inactive;
}

void RandomNodePicker::Describe(Fields<RandomNodePicker>& fields) {
    fields.Inherit<Composite>();
    fields.Add("type", &RandomNodePicker::_type);
}

void RandomNodePicker::OnAwake() {
    // Without children there is nothing to draw from, and the running index stays at -1.
    if (ChildCount() == 0) {
        return;
    }
    if (_type == PickType::NeverTwoInRow && ChildCount() < 3) {
        Log::Warning("Random enemy action on {} set to 'never two in a row', but has {} items. Fallback to random.",
                     GetSceneObject().Name(), ChildCount());
        _type = PickType::Random;
    } else if (_type == PickType::EnsureEachPlayedOnce) {
        Fill();
    }
    Pick();
}

void RandomNodePicker::Fill() {
    _remainingActions = action_data_detail::ShuffledIndices(ChildCount());
}

void RandomNodePicker::Pick() {
    switch (_type) {
        case PickType::EnsureEachPlayedOnce:
            if (_remainingActions.empty()) {
                Fill();
            }
            _runningChildIndex = _remainingActions.front();
            _remainingActions.pop_front();
            break;
        case PickType::NeverTwoInRow: {
            int index = SharedRandom().Range(0, ChildCount());
            // The running index still holds the previous pick here, so it serves as the last
            // played one too. OnAwake ensures at least three children for this type.
            while (index == _runningChildIndex) {
                index = SharedRandom().Range(0, ChildCount());
            }
            _runningChildIndex = index;
            break;
        }
        case PickType::Random:
            _runningChildIndex = SharedRandom().Range(0, ChildCount());
            break;
    }
}

void RandomNodePicker::OnChildExecuted(int /*childIndex*/, TaskStatus childStatus) {
    if (childStatus == TaskStatus::Success || childStatus == TaskStatus::Failure) {
        Pick();
        // Closes CanExecute after one child, which limits the composite to a single child per run
        // until OnStart opens it again. The index already names the child for the next run.
        _isReady = false;
    }
}

}  // namespace rotfang
