/*
 * Steps a tree of tasks: Tick wakes them if need be, then Run goes down from the root, and
 * RunSequential or RunParallel asks the parent's hooks whether to go on and what result to give. A
 * running task stays marked between ticks, so the next tick finds its way back to it. Hooks go
 * through Call, under a CallScope. A stop or restart asked for inside a tick only leaves a
 * request, which makes the recursion return early and which Tick then carries out.
 */
#include "engine/behaviour_tree/behaviour_tree.hpp"

#include "engine/core/event.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/scene_object.hpp"

#include <stdexcept>

namespace rotfang {

namespace {
// One pointer for all trees and not per thread, so trees have to run on a single thread.
BehaviourTree* current = nullptr;

bool Watches(AbortType type, AbortType part) {
    return type == part || type == AbortType::Both;
}
}  // namespace

/// Makes a tree the current one for the length of a call into its tasks.
class BehaviourTree::CallScope {
public:
    // Scopes nest: when a task of one tree ticks a second tree, the destructor puts the first one
    // back for the rest of that task.
    explicit CallScope(BehaviourTree* tree) : _previous(current) { current = tree; }
    ~CallScope() { current = _previous; }
    CallScope(const CallScope&) = delete;
    CallScope& operator=(const CallScope&) = delete;

private:
    BehaviourTree* _previous;
};

void BehaviourTree::Describe(Fields<BehaviourTree>& fields) {
    fields.Shorthand("root", &BehaviourTree::_root);
    fields.Add("variables", &BehaviourTree::_variables);
    fields.Add("restartWhenComplete", &BehaviourTree::_restartWhenComplete);
}

BehaviourTree::BehaviourTree() = default;
BehaviourTree::~BehaviourTree() = default;

BehaviourTree* BehaviourTree::Current() {
    return current;
}

template <typename Hook>
void BehaviourTree::Call(Task& task, const char* name, Hook&& hook) {
    // An exception stops here, and the caller goes on with the value it set before the hook, such
    // as Failure for OnUpdate. Were one to escape, Tick would not clear _ticking and the tree
    // would refuse later ticks.
    try {
        hook();
    } catch (...) {
        Log::Error("{} of {} in the behaviour tree of {} failed: {}", name, task.Label(), GetSceneObject().Name(),
                   detail::ExceptionText(std::current_exception()));
    }
}

void BehaviourTree::OnDisable() {
    if (_ticking) {
        _haltRequested = true;
        return;
    }
    StopTree();
}

Task& BehaviourTree::SetRoot(std::unique_ptr<Task> root) {
    // Run holds references to tasks up the call stack, so the root must not be freed during a
    // tick. Both checks come before any change, so a throw leaves the old root in place.
    if (_ticking) {
        throw std::logic_error("A behaviour tree cannot change its root while it ticks");
    }
    if (root == nullptr) {
        throw std::invalid_argument("A behaviour tree needs a root task");
    }
    // The old tasks get OnEnd while they still exist; clearing _awake then makes the next start
    // wake the new ones.
    StopTree();
    _root = std::move(root);
    _awake = false;
    _complete = false;
    return *_root;
}

void BehaviourTree::StartTree() {
    if (_root == nullptr || _started) {
        return;
    }
    CallScope scope(this);
    // _awake outlasts StopTree, so a tree that is stopped and started again does not repeat
    // OnAwake.
    if (!_awake) {
        _awake = true;
        Wake(*_root);
    }
    _started = true;
}

void BehaviourTree::Wake(Task& task) {
    // Set before OnAwake so that the hook can rely on it. Parents wake first, so during a parent's
    // OnAwake this pass has not yet reached its children.
    task._tree = this;
    Call(task, "OnAwake", [&] { task.OnAwake(); });
    if (auto* parent = dynamic_cast<ParentTask*>(&task)) {
        for (const auto& child : parent->_children) {
            child->_parent = parent;
            Wake(*child);
        }
    }
}

void BehaviourTree::StopTree() {
    if (_ticking) {
        _haltRequested = true;
        return;
    }
    if (_root != nullptr) {
        CallScope scope(this);
        EndBranch(*_root);
    }
    _started = false;
    _complete = false;
    _status = TaskStatus::Inactive;
}

void BehaviourTree::Restart() {
    if (_ticking) {
        _haltRequested = true;
        _restartRequested = true;
        return;
    }
    if (_root == nullptr) {
        return;
    }
    CallScope scope(this);
    EndBranch(*_root);
    // Tasks end first and then lose their old results, so OnBehaviourRestart finds nothing running
    // and CheckAborts cannot compare with an answer from the previous run.
    ResetStatuses(*_root);
    NotifyRestart(*_root);
    _complete = false;
}

TaskStatus BehaviourTree::Tick() {
    if (_root == nullptr || _ticking || IsDestroyed() || !IsActiveAndEnabled()) {
        return TaskStatus::Inactive;
    }
    StartTree();
    if (_complete) {
        return _status;
    }
    if (_root->_disabled) {
        return TaskStatus::Inactive;
    }

    CallScope scope(this);
    ++_tickCount;
    _ticking = true;
    const TaskStatus status = Run(*_root);
    _ticking = false;
    // An answer left by CheckAborts holds for this tick only; one that Run did not use up is
    // dropped so that a later tick asks afresh.
    for (Conditional* conditional : _reevaluated) {
        conditional->_reevaluated.reset();
    }
    _reevaluated.clear();

    // _ticking is already false, so Restart and StopTree act at once instead of filing another
    // request. A destroyed tree is stopped even if a restart was asked for, and the tick reports
    // Inactive even when the root had finished.
    if (_haltRequested || IsDestroyed()) {
        _haltRequested = false;
        if (_restartRequested && !IsDestroyed()) {
            _restartRequested = false;
            Restart();
        } else {
            _restartRequested = false;
            StopTree();
        }
        _status = TaskStatus::Inactive;
        return _status;
    }

    _status = status;
    if (status != TaskStatus::Running) {
        if (_restartWhenComplete) {
            Restart();
        } else {
            _complete = true;
        }
    }
    return status;
}

TaskStatus BehaviourTree::Run(Task& task) {
    task._lastTick = _tickCount;
    auto* parent = dynamic_cast<ParentTask*>(&task);
    if (!task._running) {
        // Marked before OnStart, so that after a halt inside the hook EndBranch still gives the
        // task its OnEnd.
        task._running = true;
        task._status = TaskStatus::Running;
        if (parent != nullptr) {
            parent->_lastChildStatus = TaskStatus::Inactive;
            parent->_childDone.assign(parent->_children.size(), false);
        }
        Call(task, "OnStart", [&] { task.OnStart(); });
        if (Halted()) {
            return TaskStatus::Inactive;
        }
    }

    TaskStatus status = TaskStatus::Failure;
    if (parent != nullptr) {
        status = parent->CanRunParallelChildren() ? RunParallel(*parent) : RunSequential(*parent);
    } else if (task._reevaluated.has_value()) {
        // CheckAborts already called OnUpdate in this tick; taking its answer avoids a second call
        // that might say something else.
        status = *task._reevaluated;
        task._reevaluated.reset();
    } else {
        Call(task, "OnUpdate", [&] { status = task.OnUpdate(); });
    }
    if (Halted()) {
        return TaskStatus::Inactive;
    }

    // A task that reports no result has not done what was asked of it.
    if (status == TaskStatus::Inactive) {
        status = TaskStatus::Failure;
    }
    task._status = status;
    if (status != TaskStatus::Running) {
        // Cleared before OnEnd, so a halt from that hook does not end the task a second time.
        task._running = false;
        Call(task, "OnEnd", [&] { task.OnEnd(); });
    }
    return status;
}

TaskStatus BehaviourTree::RunSequential(ParentTask& parent) {
    int runningIndex = -1;
    for (int i = 0; i < parent.ChildCount(); ++i) {
        if (parent._children[static_cast<size_t>(i)]->_running) {
            runningIndex = i;
            break;
        }
    }

    if (runningIndex >= 0) {
        CheckAborts(parent, runningIndex);
        if (Halted()) {
            return TaskStatus::Inactive;
        }
        Task& running = parent.Child(runningIndex);
        if (running._running && parent.CanReevaluate()) {
            // Starts as true, unlike the other CanExecute calls, so a hook that throws leaves the
            // running child alone.
            bool canExecute = true;
            Call(parent, "CanExecute", [&] { canExecute = parent.CanExecute(); });
            if (!canExecute) {
                EndBranch(running);
                TaskStatus result = parent._lastChildStatus;
                Call(parent, "OverrideStatus", [&] { result = parent.OverrideStatus(result); });
                return result;
            }
        }
    }

    while (true) {
        bool canExecute = false;
        Call(parent, "CanExecute", [&] { canExecute = parent.CanExecute(); });
        if (!canExecute) {
            break;
        }
        int index = -1;
        Call(parent, "CurrentChildIndex", [&] { index = parent.CurrentChildIndex(); });
        if (index < 0 || index >= parent.ChildCount()) {
            break;
        }

        Task& child = parent.Child(index);
        // A child runs at most once per tick; a parent that asks for it again goes on next tick.
        if (!child._running && child._lastTick == _tickCount) {
            return TaskStatus::Running;
        }
        if (child._disabled) {
            // The tick mark is what ends this loop: a parent that keeps asking for its disabled
            // child, such as UntilSuccess, gets Running on the second pass instead of spinning
            // here.
            child._lastTick = _tickCount;
            Call(parent, "OnChildExecuted", [&] { parent.OnChildExecuted(index, TaskStatus::Inactive); });
            continue;
        }
        if (!child._running) {
            Call(parent, "OnChildStarted", [&] { parent.OnChildStarted(index); });
        }
        const TaskStatus status = Run(child);
        if (Halted()) {
            return TaskStatus::Inactive;
        }
        if (status == TaskStatus::Running) {
            return TaskStatus::Running;
        }
        parent._lastChildStatus = status;
        Call(parent, "OnChildExecuted", [&] { parent.OnChildExecuted(index, status); });
        if (Halted()) {
            return TaskStatus::Inactive;
        }
    }

    // Inactive when no child ran. A parent may replace it, as an empty Sequence does with Success;
    // if it stays Inactive, Run makes it Failure.
    TaskStatus result = parent._lastChildStatus;
    Call(parent, "OverrideStatus", [&] { result = parent.OverrideStatus(result); });
    return result;
}

TaskStatus BehaviourTree::RunParallel(ParentTask& parent) {
    const auto canExecute = [&] {
        bool can = false;
        Call(parent, "CanExecute", [&] { can = parent.CanExecute(); });
        return can;
    };
    const auto finish = [&] {
        for (const auto& child : parent._children) {
            EndBranch(*child);
        }
        TaskStatus result = parent._lastChildStatus;
        Call(parent, "OverrideStatus", [&] { result = parent.OverrideStatus(result); });
        return result;
    };

    for (int i = 0; i < parent.ChildCount(); ++i) {
        // Asked before each child, so a decision takes effect within the tick. In a Parallel of
        // three where the first keeps running and the second fails, the third is not run and the
        // first is ended, giving Failure.
        if (!canExecute()) {
            return finish();
        }
        const auto slot = static_cast<size_t>(i);
        if (parent._childDone[slot]) {
            continue;
        }
        Task& child = parent.Child(i);
        TaskStatus status = TaskStatus::Inactive;
        if (child._disabled) {
            child._lastTick = _tickCount;
        } else {
            if (!child._running) {
                Call(parent, "OnChildStarted", [&] { parent.OnChildStarted(i); });
            }
            status = Run(child);
            if (Halted()) {
                return TaskStatus::Inactive;
            }
            if (status == TaskStatus::Running) {
                continue;
            }
            parent._lastChildStatus = status;
        }
        // Keeps a finished child from starting again while its siblings run on. A disabled child
        // is marked too and reported as Inactive, which counts as finished but not as decisive.
        parent._childDone[slot] = true;
        Call(parent, "OnChildExecuted", [&] { parent.OnChildExecuted(i, status); });
        if (Halted()) {
            return TaskStatus::Inactive;
        }
    }
    return canExecute() ? TaskStatus::Running : finish();
}

void BehaviourTree::CheckAborts(ParentTask& parent, int runningIndex) {
    const auto* composite = dynamic_cast<const Composite*>(&parent);
    const bool watchOwn = composite != nullptr && Watches(composite->Abort(), AbortType::Self);

    for (int j = 0; j < runningIndex; ++j) {
        _watched.clear();
        CollectWatched(parent.Child(j), watchOwn, _watched);
        for (Conditional* conditional : _watched) {
            // Only a finished result can change: Success before and Failure now aborts, while the
            // same answer, or Running, does not.
            const TaskStatus before = conditional->_status;
            if (conditional->_disabled || conditional->_running ||
                (before != TaskStatus::Success && before != TaskStatus::Failure)) {
                continue;
            }
            TaskStatus now = TaskStatus::Failure;
            Call(*conditional, "OnUpdate", [&] { now = conditional->OnUpdate(); });
            if (Halted()) {
                return;
            }
            if (now == TaskStatus::Inactive) {
                now = TaskStatus::Failure;
            }
            if (now == TaskStatus::Running || now == before) {
                continue;
            }

            // The answer changed: stop the running branch and go on from the branch that asked.
            conditional->_reevaluated = now;
            _reevaluated.push_back(conditional);
            EndBranch(parent.Child(runningIndex));
            parent._lastChildStatus = TaskStatus::Inactive;
            // Told after the branch has ended: an ordered composite sets its index back to j, and
            // the loop in RunSequential then goes on from there in this same tick.
            Call(parent, "OnConditionalAbort", [&] { parent.OnConditionalAbort(j); });
            return;
        }
    }
}

void BehaviourTree::CollectWatched(Task& task, bool watch, std::vector<Conditional*>& out) const {
    if (task._disabled) {
        return;
    }
    if (auto* conditional = dynamic_cast<Conditional*>(&task)) {
        if (watch) {
            out.push_back(conditional);
        }
        return;
    }
    if (auto* composite = dynamic_cast<Composite*>(&task)) {
        // A composite's own setting replaces the flag for its children, while a decorator hands it
        // on unchanged. Under a Selector without Self, a conditional inside a Sequence set to
        // LowerPriority is watched, but one directly under the Selector is not.
        const bool watchChildren = Watches(composite->Abort(), AbortType::LowerPriority);
        for (const auto& child : composite->_children) {
            CollectWatched(*child, watchChildren, out);
        }
        return;
    }
    if (auto* decorator = dynamic_cast<ParentTask*>(&task)) {
        for (const auto& child : decorator->_children) {
            CollectWatched(*child, watch, out);
        }
    }
}

void BehaviourTree::EndBranch(Task& task) {
    if (!task._running) {
        return;
    }
    if (auto* parent = dynamic_cast<ParentTask*>(&task)) {
        for (const auto& child : parent->_children) {
            EndBranch(*child);
        }
    }
    task._running = false;
    task._status = TaskStatus::Inactive;
    Call(task, "OnEnd", [&] { task.OnEnd(); });
}

void BehaviourTree::ResetStatuses(Task& task) {
    task._status = TaskStatus::Inactive;
    task._reevaluated.reset();
    if (auto* parent = dynamic_cast<ParentTask*>(&task)) {
        parent->_lastChildStatus = TaskStatus::Inactive;
        for (const auto& child : parent->_children) {
            ResetStatuses(*child);
        }
    }
}

void BehaviourTree::NotifyRestart(Task& task) {
    // Reaches the whole tree, including disabled tasks and those that were not running.
    Call(task, "OnBehaviourRestart", [&] { task.OnBehaviourRestart(); });
    if (auto* parent = dynamic_cast<ParentTask*>(&task)) {
        for (const auto& child : parent->_children) {
            NotifyRestart(*child);
        }
    }
}

TaskStatus BehaviourManager::Tick(const Ref<BehaviourTree>& tree) {
    BehaviourTree* live = tree.Get();
    return live != nullptr ? live->Tick() : TaskStatus::Inactive;
}

}  // namespace rotfang
