#pragma once

#include "engine/behaviour_tree/shared_variable.hpp"
#include "engine/behaviour_tree/task.hpp"

namespace rotfang {

/// Waits a number of game seconds (a random number between two bounds, when told to), then succeeds.
class Wait : public Action {
public:
    static void Describe(Fields<Wait>& fields);

    void OnStart() override;
    TaskStatus OnUpdate() override;

    SharedFloat _waitTime = 1;
    SharedBool _randomWait = false;
    SharedFloat _randomWaitMin = 1;
    SharedFloat _randomWaitMax = 1;

private:
    double _endTime = 0;
};

/// Runs for ever; a tree parks a branch on it until a conditional abort moves it on.
class Idle : public Action {
public:
    static void Describe(Fields<Idle>& fields);

    TaskStatus OnUpdate() override { return TaskStatus::Running; }
};

}  // namespace rotfang
