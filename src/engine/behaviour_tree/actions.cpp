/*
 * Gives the two leaf tasks their authored fields and turns waiting into a comparison of game time
 * with an end time.
 */
#include "engine/behaviour_tree/actions.hpp"

#include "engine/scene/application.hpp"

namespace rotfang {

void Wait::Describe(Fields<Wait>& fields) {
    fields.Inherit<Task>();
    fields.Add("waitTime", &Wait::_waitTime);
    fields.Add("randomWait", &Wait::_randomWait);
    fields.Add("randomWaitMin", &Wait::_randomWaitMin);
    fields.Add("randomWaitMax", &Wait::_randomWaitMax);
}

void Idle::Describe(Fields<Idle>& fields) {
    fields.Inherit<Task>();
}

void Wait::OnStart() {
    const float seconds =
        _randomWait.Value() ? SharedRandom().Range(_randomWaitMin.Value(), _randomWaitMax.Value()) : _waitTime.Value();
    // Fixed once per start, so later changes to the variables do not move it: 2.5 seconds from
    // time 10 ends at 12.5.
    _endTime = GameTime().GameTime() + seconds;
}

TaskStatus Wait::OnUpdate() {
    return GameTime().GameTime() >= _endTime ? TaskStatus::Success : TaskStatus::Running;
}

}  // namespace rotfang
