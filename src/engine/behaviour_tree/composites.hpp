#pragma once

#include "engine/behaviour_tree/task.hpp"

#include <vector>

namespace rotfang {

/// Runs its children in order until one fails; succeeds when all have succeeded.
class Sequence : public Composite {
public:
    static void Describe(Fields<Sequence>& fields);

    void OnStart() override;
    int CurrentChildIndex() const override { return _index; }
    bool CanExecute() const override;
    void OnChildExecuted(int childIndex, TaskStatus childStatus) override;
    void OnConditionalAbort(int childIndex) override;
    TaskStatus OverrideStatus(TaskStatus status) override;

protected:
    int _index = 0;
    TaskStatus _result = TaskStatus::Inactive;
};

/// Runs its children in order until one succeeds; fails when all have failed.
class Selector : public Composite {
public:
    static void Describe(Fields<Selector>& fields);

    void OnStart() override;
    int CurrentChildIndex() const override { return _index; }
    bool CanExecute() const override;
    void OnChildExecuted(int childIndex, TaskStatus childStatus) override;
    void OnConditionalAbort(int childIndex) override;
    TaskStatus OverrideStatus(TaskStatus status) override;

protected:
    int _index = 0;
    TaskStatus _result = TaskStatus::Inactive;
};

/// A sequence over its children in a new random order each time it starts.
class RandomSequence : public Sequence {
public:
    static void Describe(Fields<RandomSequence>& fields);

    void OnStart() override;
    int CurrentChildIndex() const override;
    void OnConditionalAbort(int childIndex) override;

private:
    std::vector<int> _order;
};

/// A selector over its children in a new random order each time it starts.
class RandomSelector : public Selector {
public:
    static void Describe(Fields<RandomSelector>& fields);

    void OnStart() override;
    int CurrentChildIndex() const override;
    void OnConditionalAbort(int childIndex) override;

private:
    std::vector<int> _order;
};

/// Runs all its children side by side: fails as soon as one fails (stopping the others), succeeds when
/// all have succeeded.
class Parallel : public Composite {
public:
    static void Describe(Fields<Parallel>& fields);

    bool CanRunParallelChildren() const override { return true; }
    void OnStart() override;
    bool CanExecute() const override;
    void OnChildExecuted(int childIndex, TaskStatus childStatus) override;
    TaskStatus OverrideStatus(TaskStatus status) override;

private:
    int _finished = 0;
    int _failures = 0;
};

/// Runs all its children side by side: succeeds as soon as one succeeds (stopping the others), fails
/// when all have failed.
class ParallelSelector : public Composite {
public:
    static void Describe(Fields<ParallelSelector>& fields);

    bool CanRunParallelChildren() const override { return true; }
    void OnStart() override;
    bool CanExecute() const override;
    void OnChildExecuted(int childIndex, TaskStatus childStatus) override;
    TaskStatus OverrideStatus(TaskStatus status) override;

private:
    int _finished = 0;
    int _successes = 0;
};

}  // namespace rotfang
