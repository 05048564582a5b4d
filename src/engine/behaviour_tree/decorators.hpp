#pragma once

#include "engine/behaviour_tree/shared_variable.hpp"
#include "engine/behaviour_tree/task.hpp"

namespace rotfang {

/// Runs its child once and turns success into failure and failure into success.
class Inverter : public Decorator {
public:
    static void Describe(Fields<Inverter>& fields);

    void OnStart() override { _ran = false; }
    bool CanExecute() const override { return !_ran; }
    void OnChildExecuted(int childIndex, TaskStatus childStatus) override;
    TaskStatus OverrideStatus(TaskStatus status) override;

private:
    bool _ran = false;
};

/// Runs its child again and again, once per tick at most: a number of times, or forever, and stops
/// early on a failure when told to. Ends with the status of the child's last run.
class Repeater : public Decorator {
public:
    static void Describe(Fields<Repeater>& fields);

    void OnStart() override { _runs = 0; }
    bool CanExecute() const override;
    void OnChildExecuted(int childIndex, TaskStatus childStatus) override;

    SharedInt _count = 1;
    SharedBool _repeatForever = false;
    SharedBool _endOnFailure = false;

private:
    int _runs = 0;
    TaskStatus _last = TaskStatus::Inactive;
};

/// Runs its child until it succeeds, once per tick at most.
class UntilSuccess : public Decorator {
public:
    static void Describe(Fields<UntilSuccess>& fields);

    void OnStart() override { _last = TaskStatus::Inactive; }
    bool CanExecute() const override { return _last != TaskStatus::Success; }
    void OnChildExecuted(int /*childIndex*/, TaskStatus childStatus) override { _last = childStatus; }

private:
    TaskStatus _last = TaskStatus::Inactive;
};

/// Runs its child until it fails, once per tick at most.
class UntilFailure : public Decorator {
public:
    static void Describe(Fields<UntilFailure>& fields);

    void OnStart() override { _last = TaskStatus::Inactive; }
    bool CanExecute() const override { return _last != TaskStatus::Failure; }
    void OnChildExecuted(int /*childIndex*/, TaskStatus childStatus) override { _last = childStatus; }

private:
    TaskStatus _last = TaskStatus::Inactive;
};

/// Runs its child once and succeeds, whatever the child's result.
class ReturnSuccess : public Decorator {
public:
    static void Describe(Fields<ReturnSuccess>& fields);

    void OnStart() override { _ran = false; }
    bool CanExecute() const override { return !_ran; }
    void OnChildExecuted(int /*childIndex*/, TaskStatus /*childStatus*/) override { _ran = true; }
    TaskStatus OverrideStatus(TaskStatus /*status*/) override { return TaskStatus::Success; }

private:
    bool _ran = false;
};

/// Runs its child once and fails, whatever the child's result.
class ReturnFailure : public Decorator {
public:
    static void Describe(Fields<ReturnFailure>& fields);

    void OnStart() override { _ran = false; }
    bool CanExecute() const override { return !_ran; }
    void OnChildExecuted(int /*childIndex*/, TaskStatus /*childStatus*/) override { _ran = true; }
    TaskStatus OverrideStatus(TaskStatus /*status*/) override { return TaskStatus::Failure; }

private:
    bool _ran = false;
};

}  // namespace rotfang
