#pragma once

#include "engine/behaviour_tree/shared_variable.hpp"
#include "engine/behaviour_tree/task.hpp"
#include "engine/scene/component.hpp"

#include <memory>
#include <vector>

namespace rotfang {

/// A behaviour tree on a scene object: it owns its root task and its variables, and runs one step each
/// time it is ticked (enemies tick theirs once per physics step). The tree wakes its tasks on its first
/// tick. When the root finishes, the tree either waits to be restarted or, with `RestartWhenComplete`,
/// starts over at once and runs again from the next tick.
///
/// Destroying or disabling the tree's object, even from inside one of its own tasks, ends every running
/// task (each gets `OnEnd`) and runs no further task in that tick.
class BehaviourTree : public Component {
public:
    /// The root task is the component's whole value, unless variables or the restart flag are given too:
    /// `BehaviourTree: {Sequence: [...]}` or `BehaviourTree: {variables: {...}, root: {Sequence: [...]}}`.
    static void Describe(Fields<BehaviourTree>& fields);

    BehaviourTree();
    ~BehaviourTree() override;

    void OnDisable() override;

    /// Puts in the root task, replacing any earlier one (which is stopped first).
    Task& SetRoot(std::unique_ptr<Task> root);
    template <typename T, typename... Args>
    T& SetRoot(Args&&... args) {
        return static_cast<T&>(SetRoot(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Task* Root() const { return _root.get(); }

    bool RestartWhenComplete() const { return _restartWhenComplete; }
    void SetRestartWhenComplete(bool restart) { _restartWhenComplete = restart; }

    VariableTable& Variables() { return _variables; }
    const VariableTable& Variables() const { return _variables; }

    /// Runs one step. Returns the root's status: `Running`, the final status on the tick the root
    /// finished (and after, while the tree waits), or `Inactive` when there is nothing to run.
    TaskStatus Tick();
    /// Ends what runs and starts over from the root on the next tick; every task hears `OnBehaviourRestart`.
    /// Called from inside a task, it takes effect once that tick has unwound.
    void Restart();
    /// Wakes the tasks if that has not happened yet; the tree then runs on its next tick.
    void StartTree();
    /// Ends every running task and stops the tree until it is started again.
    void StopTree();
    /// The root's status after the last tick.
    TaskStatus Status() const { return _status; }
    /// How many ticks have run.
    std::uint64_t TickCount() const { return _tickCount; }

    /// The tree whose task the runtime is calling now, or null.
    static BehaviourTree* Current();

private:
    class CallScope;

    void Wake(Task& task);
    TaskStatus Run(Task& task);
    TaskStatus RunSequential(ParentTask& parent);
    TaskStatus RunParallel(ParentTask& parent);
    void CheckAborts(ParentTask& parent, int runningIndex);
    void CollectWatched(Task& task, bool watch, std::vector<Conditional*>& out) const;
    /// Ends the task and its running descendants, deepest first.
    void EndBranch(Task& task);
    void ResetStatuses(Task& task);
    void NotifyRestart(Task& task);
    bool Halted() const { return _haltRequested || IsDestroyed(); }

    template <typename Hook>
    void Call(Task& task, const char* name, Hook&& hook);

    std::unique_ptr<Task> _root;
    VariableTable _variables;
    std::vector<Conditional*> _reevaluated;
    std::vector<Conditional*> _watched;
    std::uint64_t _tickCount = 0;
    TaskStatus _status = TaskStatus::Inactive;
    bool _restartWhenComplete = false;
    bool _awake = false;
    bool _started = false;
    bool _complete = false;
    bool _ticking = false;
    bool _haltRequested = false;
    bool _restartRequested = false;
};

/// Ticks trees on request: the enemy asks for its own tree once per physics step.
class BehaviourManager {
public:
    /// Runs one step of the tree; an empty or destroyed one gives `Inactive`.
    static TaskStatus Tick(const Ref<BehaviourTree>& tree);
};

}  // namespace rotfang
