#pragma once

#include "engine/behaviour_tree/task.hpp"

#include <vector>

namespace rotfang {

/// The status other than `status` that a composite can end with.
constexpr TaskStatus OppositeOf(TaskStatus status) {
    return status == TaskStatus::Success ? TaskStatus::Failure : TaskStatus::Success;
}

/// Runs its children one at a time, in order, until one ends with `Decisive`, and ends with that; when
/// none does, it ends with the other status. A disabled child reports Inactive: it moves the composite on
/// without changing its result.
template <TaskStatus Decisive>
class OrderedComposite : public Composite {
public:
    void OnStart() override {
        _index = 0;
        _result = TaskStatus::Inactive;
    }
    int CurrentChildIndex() const override { return _index; }
    bool CanExecute() const override { return _index < ChildCount() && _result != Decisive; }
    void OnChildExecuted(int /*childIndex*/, TaskStatus childStatus) override {
        _index++;
        if (childStatus != TaskStatus::Inactive) {
            _result = childStatus;
        }
    }
    void OnConditionalAbort(int childIndex) override {
        _index = childIndex;
        _result = TaskStatus::Inactive;
    }
    TaskStatus OverrideStatus(TaskStatus /*status*/) override {
        return _result == Decisive ? Decisive : OppositeOf(Decisive);
    }

protected:
    int _index = 0;
    TaskStatus _result = TaskStatus::Inactive;
};

/// Runs its children in order until one fails; succeeds when all have succeeded.
class Sequence : public OrderedComposite<TaskStatus::Failure> {
public:
    static void Describe(Fields<Sequence>& fields);
};

/// Runs its children in order until one succeeds; fails when all have failed.
class Selector : public OrderedComposite<TaskStatus::Success> {
public:
    static void Describe(Fields<Selector>& fields);
};

/// A new random order of a composite's children, drawn each time it starts.
class ShuffledOrder {
public:
    void Shuffle(int count);
    /// The child at a place in the order, or -1 past its end.
    int ChildAt(int position) const;
    /// The place of a child in the order.
    int PlaceOf(int childIndex) const;

private:
    std::vector<int> _order;
};

/// An ordered composite that visits its children in a new random order each time it starts.
template <class Ordered>
class ShuffledComposite : public Ordered {
public:
    void OnStart() override {
        Ordered::OnStart();
        _order.Shuffle(this->ChildCount());
    }
    int CurrentChildIndex() const override { return _order.ChildAt(this->_index); }
    void OnConditionalAbort(int childIndex) override { Ordered::OnConditionalAbort(_order.PlaceOf(childIndex)); }

private:
    ShuffledOrder _order;
};

/// A sequence over its children in a new random order each time it starts.
class RandomSequence : public ShuffledComposite<Sequence> {
public:
    static void Describe(Fields<RandomSequence>& fields);
};

/// A selector over its children in a new random order each time it starts.
class RandomSelector : public ShuffledComposite<Selector> {
public:
    static void Describe(Fields<RandomSelector>& fields);
};

/// Runs all its children side by side: ends with `Decisive` as soon as one does (stopping the others),
/// and with the other status when all have ended otherwise.
template <TaskStatus Decisive>
class ParallelComposite : public Composite {
public:
    bool CanRunParallelChildren() const override { return true; }
    void OnStart() override {
        _finished = 0;
        _decided = 0;
    }
    bool CanExecute() const override { return _decided == 0 && _finished < ChildCount(); }
    void OnChildExecuted(int /*childIndex*/, TaskStatus childStatus) override {
        _finished++;
        if (childStatus == Decisive) {
            _decided++;
        }
    }
    TaskStatus OverrideStatus(TaskStatus /*status*/) override { return _decided > 0 ? Decisive : OppositeOf(Decisive); }

private:
    int _finished = 0;
    int _decided = 0;
};

/// Runs all its children side by side: fails as soon as one fails (stopping the others), succeeds when
/// all have succeeded.
class Parallel : public ParallelComposite<TaskStatus::Failure> {
public:
    static void Describe(Fields<Parallel>& fields);
};

/// Runs all its children side by side: succeeds as soon as one succeeds (stopping the others), fails
/// when all have failed.
class ParallelSelector : public ParallelComposite<TaskStatus::Success> {
public:
    static void Describe(Fields<ParallelSelector>& fields);
};

}  // namespace rotfang
