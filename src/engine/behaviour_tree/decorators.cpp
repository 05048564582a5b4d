/*
 * Holds the decorators' field lists and the longer hooks, by which a decorator tells RunSequential
 * whether its one child runs again and what result to pass up.
 */
#include "engine/behaviour_tree/decorators.hpp"

namespace rotfang {

void Inverter::Describe(Fields<Inverter>& fields) {
    fields.Inherit<Decorator>();
}

void Repeater::Describe(Fields<Repeater>& fields) {
    fields.Inherit<Decorator>();
    fields.Add("count", &Repeater::_count);
    fields.Add("repeatForever", &Repeater::_repeatForever);
    fields.Add("endOnFailure", &Repeater::_endOnFailure);
}

void UntilSuccess::Describe(Fields<UntilSuccess>& fields) {
    fields.Inherit<Decorator>();
}

void UntilFailure::Describe(Fields<UntilFailure>& fields) {
    fields.Inherit<Decorator>();
}

void ReturnSuccess::Describe(Fields<ReturnSuccess>& fields) {
    fields.Inherit<Decorator>();
}

void ReturnFailure::Describe(Fields<ReturnFailure>& fields) {
    fields.Inherit<Decorator>();
}

void Inverter::OnChildExecuted(int /*childIndex*/, TaskStatus /*childStatus*/) {
    _ran = true;
}

TaskStatus Inverter::OverrideStatus(TaskStatus status) {
    switch (status) {
        case TaskStatus::Success:
            return TaskStatus::Failure;
        case TaskStatus::Failure:
            return TaskStatus::Success;
        // Running and Inactive have no opposite and pass through.
        default:
            return status;
    }
}

bool Repeater::CanExecute() const {
    // OnStart resets _runs but not _last, so the _runs test keeps a failure from an earlier start
    // from ending this one.
    if (_endOnFailure.Value() && _last == TaskStatus::Failure && _runs > 0) {
        return false;
    }
    // With a count of 3 and a child that ends at once, ticks 1 and 2 give Running and tick 3
    // finishes.
    return _repeatForever.Value() || _runs < _count.Value();
}

void Repeater::OnChildExecuted(int /*childIndex*/, TaskStatus childStatus) {
    _runs++;
    _last = childStatus;
}

}  // namespace rotfang
