#pragma once

#include "engine/content/fields.hpp"
#include "engine/scene/scene_object.hpp"

#include <climits>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace rotfang {

class BehaviourTree;
class ParentTask;

/// How a task stands after a tick. The numbers are part of the authored format.
enum class TaskStatus { Inactive = 0, Failure = 1, Success = 2, Running = 3 };

const char* ToString(TaskStatus status);

/// One node of a behaviour tree. The runtime calls its hooks: `OnAwake` once, when the tree first
/// starts on its object; `OnStart` each time the task begins to run; `OnUpdate` each tick while it
/// runs; `OnEnd` when it stops running, whether it finished or was interrupted; `OnBehaviourRestart`
/// when the whole tree starts over. A task that does not define `OnUpdate` succeeds at once.
///
/// Authored parameters are plain members, so that the content layer can describe them.
class Task {
public:
    /// Every task may be given a label and be disabled in its file.
    static void Describe(Fields<Task>& fields);

    Task() = default;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    virtual ~Task() = default;

    virtual void OnAwake() {}
    virtual void OnStart() {}
    virtual TaskStatus OnUpdate() { return TaskStatus::Success; }
    virtual void OnEnd() {}
    virtual void OnBehaviourRestart() {}

    /// The tree this task belongs to; throws when it has not been put into one.
    BehaviourTree& Tree() const;
    SceneObject& GetSceneObject() const;
    Transform& GetTransform() const;
    template <typename T>
    T* GetComponent() const {
        return GetSceneObject().template GetComponent<T>();
    }

    /// A label for logs; the type's name when none was given.
    std::string Label() const;
    void SetLabel(std::string label) { _label = std::move(label); }

    /// A disabled task is passed over: its parent goes on as if it had not been there.
    bool Disabled() const { return _disabled; }
    void SetDisabled(bool disabled) { _disabled = disabled; }

    /// The status of the task's last tick, `Running` while it runs, `Inactive` before it first runs.
    TaskStatus Status() const { return _status; }
    bool IsRunning() const { return _running; }
    ParentTask* Parent() const { return _parent; }

private:
    friend class BehaviourTree;
    friend class ParentTask;

    BehaviourTree* _tree = nullptr;
    ParentTask* _parent = nullptr;
    std::string _label;
    TaskStatus _status = TaskStatus::Inactive;
    bool _running = false;
    bool _disabled = false;
    /// The tick in which the task last ran; a task runs at most once per tick.
    std::uint64_t _lastTick = 0;
    /// The answer a conditional gave when it was re-evaluated for an abort; its run in the same tick
    /// takes it instead of asking again.
    std::optional<TaskStatus> _reevaluated;
};

/// A task that does something in the world.
class Action : public Task {};

/// A task that tests something; conditional aborts re-evaluate these.
class Conditional : public Task {};

/// A task with children that decides which of them run, and in what order. The runtime asks it, in
/// this order each time round: `CanExecute` (may it run a child now), `CurrentChildIndex` (which one),
/// then tells it `OnChildStarted` and `OnChildExecuted` with the child's final status. When it may run
/// no more, its own status is `OverrideStatus` of the last child's status.
///
/// A parent that runs its children in parallel runs every unfinished child once per tick, for as long
/// as `CanExecute` holds; `CurrentChildIndex` is not asked.
class ParentTask : public Task {
public:
    /// The children are a list of tasks, which may stand as the parent's whole value:
    /// `Sequence: [WaitForEnemyBusyEnd, Wait]`; a parent of one child may give it alone: `Inverter: IsDead`.
    static void Describe(Fields<ParentTask>& fields);

    virtual int MaxChildren() const = 0;
    virtual bool CanRunParallelChildren() const { return false; }
    virtual int CurrentChildIndex() const { return 0; }
    virtual bool CanExecute() const { return true; }
    virtual void OnChildStarted(int /*childIndex*/) {}
    virtual void OnChildExecuted(int /*childIndex*/, TaskStatus /*childStatus*/) {}
    /// Whether the runtime asks `CanExecute` again each tick while a child runs, and stops the child
    /// when the answer turns to no.
    virtual bool CanReevaluate() const { return false; }
    virtual TaskStatus OverrideStatus(TaskStatus status) { return status; }
    /// A conditional aborted the running branch: go on from this child.
    virtual void OnConditionalAbort(int /*childIndex*/) {}

    /// Adds a child at the end; more than `MaxChildren` throws.
    Task& AddChild(std::unique_ptr<Task> child);
    template <typename T, typename... Args>
    T& AddChild(Args&&... args) {
        return static_cast<T&>(AddChild(std::make_unique<T>(std::forward<Args>(args)...)));
    }

    std::span<const std::unique_ptr<Task>> Children() const { return _children; }
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Task& Child(int index) const { return *_children.at(static_cast<size_t>(index)); }

private:
    friend class BehaviourTree;
    friend class ChildTasksField;

    std::vector<std::unique_ptr<Task>> _children;
    /// The final status of the child that ran last in this run of the parent.
    TaskStatus _lastChildStatus = TaskStatus::Inactive;
    /// Which children have finished in this run, for parents that run them in parallel.
    std::vector<bool> _childDone;
};

/// When a composite interrupts what runs because one of its conditions changed: `Self` watches its
/// own conditions while one of its later children runs; `LowerPriority` watches them while a branch
/// after the composite, under one of its ancestors, runs; `Both` does both.
enum class AbortType { None = 0, Self = 1, LowerPriority = 2, Both = 3 };

/// A parent that chooses among any number of children.
class Composite : public ParentTask {
public:
    static void Describe(Fields<Composite>& fields);

    int MaxChildren() const override { return INT_MAX; }

    AbortType Abort() const { return _abortType; }
    void SetAbort(AbortType abortType) { _abortType = abortType; }

protected:
    AbortType _abortType = AbortType::None;
};

/// A parent with one child, whose runs and result it shapes.
class Decorator : public ParentTask {
public:
    static void Describe(Fields<Decorator>& fields);

    int MaxChildren() const override { return 1; }
};

}  // namespace rotfang
