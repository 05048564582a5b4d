#include "engine/behaviour_tree/composites.hpp"

#include "engine/scene/application.hpp"

#include <algorithm>
#include <numeric>

namespace rotfang {

void Sequence::Describe(Fields<Sequence>& fields) {
    fields.Inherit<Composite>();
}

void Selector::Describe(Fields<Selector>& fields) {
    fields.Inherit<Composite>();
}

void RandomSequence::Describe(Fields<RandomSequence>& fields) {
    fields.Inherit<Sequence>();
}

void RandomSelector::Describe(Fields<RandomSelector>& fields) {
    fields.Inherit<Selector>();
}

void Parallel::Describe(Fields<Parallel>& fields) {
    fields.Inherit<Composite>();
}

void ParallelSelector::Describe(Fields<ParallelSelector>& fields) {
    fields.Inherit<Composite>();
}

namespace {
std::vector<int> ShuffledIndices(int count) {
    std::vector<int> order(static_cast<size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    SharedRandom().Shuffle(std::span<int>(order));
    return order;
}

int PositionOf(const std::vector<int>& order, int childIndex) {
    const auto found = std::find(order.begin(), order.end(), childIndex);
    return found == order.end() ? 0 : static_cast<int>(found - order.begin());
}

int OrderAt(const std::vector<int>& order, int position) {
    return position < static_cast<int>(order.size()) ? order[static_cast<size_t>(position)] : -1;
}
}  // namespace

// A disabled child reports Inactive: it moves the composite on without changing its result.

void Sequence::OnStart() {
    _index = 0;
    _result = TaskStatus::Inactive;
}

bool Sequence::CanExecute() const {
    return _index < ChildCount() && _result != TaskStatus::Failure;
}

void Sequence::OnChildExecuted(int /*childIndex*/, TaskStatus childStatus) {
    _index++;
    if (childStatus != TaskStatus::Inactive) {
        _result = childStatus;
    }
}

void Sequence::OnConditionalAbort(int childIndex) {
    _index = childIndex;
    _result = TaskStatus::Inactive;
}

TaskStatus Sequence::OverrideStatus(TaskStatus /*status*/) {
    return _result == TaskStatus::Failure ? TaskStatus::Failure : TaskStatus::Success;
}

void Selector::OnStart() {
    _index = 0;
    _result = TaskStatus::Inactive;
}

bool Selector::CanExecute() const {
    return _index < ChildCount() && _result != TaskStatus::Success;
}

void Selector::OnChildExecuted(int /*childIndex*/, TaskStatus childStatus) {
    _index++;
    if (childStatus != TaskStatus::Inactive) {
        _result = childStatus;
    }
}

void Selector::OnConditionalAbort(int childIndex) {
    _index = childIndex;
    _result = TaskStatus::Inactive;
}

TaskStatus Selector::OverrideStatus(TaskStatus /*status*/) {
    return _result == TaskStatus::Success ? TaskStatus::Success : TaskStatus::Failure;
}

void RandomSequence::OnStart() {
    Sequence::OnStart();
    _order = ShuffledIndices(ChildCount());
}

int RandomSequence::CurrentChildIndex() const {
    return OrderAt(_order, _index);
}

void RandomSequence::OnConditionalAbort(int childIndex) {
    Sequence::OnConditionalAbort(PositionOf(_order, childIndex));
}

void RandomSelector::OnStart() {
    Selector::OnStart();
    _order = ShuffledIndices(ChildCount());
}

int RandomSelector::CurrentChildIndex() const {
    return OrderAt(_order, _index);
}

void RandomSelector::OnConditionalAbort(int childIndex) {
    Selector::OnConditionalAbort(PositionOf(_order, childIndex));
}

void Parallel::OnStart() {
    _finished = 0;
    _failures = 0;
}

bool Parallel::CanExecute() const {
    return _failures == 0 && _finished < ChildCount();
}

void Parallel::OnChildExecuted(int /*childIndex*/, TaskStatus childStatus) {
    _finished++;
    if (childStatus == TaskStatus::Failure) {
        _failures++;
    }
}

TaskStatus Parallel::OverrideStatus(TaskStatus /*status*/) {
    return _failures > 0 ? TaskStatus::Failure : TaskStatus::Success;
}

void ParallelSelector::OnStart() {
    _finished = 0;
    _successes = 0;
}

bool ParallelSelector::CanExecute() const {
    return _successes == 0 && _finished < ChildCount();
}

void ParallelSelector::OnChildExecuted(int /*childIndex*/, TaskStatus childStatus) {
    _finished++;
    if (childStatus == TaskStatus::Success) {
        _successes++;
    }
}

TaskStatus ParallelSelector::OverrideStatus(TaskStatus /*status*/) {
    return _successes > 0 ? TaskStatus::Success : TaskStatus::Failure;
}

}  // namespace rotfang
