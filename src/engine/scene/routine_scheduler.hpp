#pragma once

#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/scene/component.hpp"

#include <vector>

namespace rotfang {

class Time;

/// Steps the routines of every component. A routine belongs to a component and ends when that
/// component's object is deactivated or destroyed. Routines that wait for the next frame, for seconds
/// or for a condition are stepped after `Update`; those that wait for a physics step after each step;
/// those that wait for the end of the frame after drawing.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : _time(&time) {}
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineId Start(Component& owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(const Component& owner);
    /// Ends every routine of the components on this object.
    void StopAllOn(const SceneObject& object);
    bool IsRunning(RoutineId id) const;
    size_t Count() const;

    void StepFrame();
    void StepFixed();
    void StepEndOfFrame();
    /// Ends every routine at once (the application is closing).
    void Clear();

private:
    enum class Wait { Frame, GameSeconds, RealUntil, EndOfFrame, FixedStep, Condition };

    struct Entry {
        RoutineId id = 0;
        Ref<Component> owner;
        const SceneObject* object = nullptr;
        std::vector<Routine> stack;
        Wait wait = Wait::Frame;
        double remaining = 0;
        std::function<bool()> condition;
        bool dead = false;
    };

    enum class Phase { Frame, Fixed, EndOfFrame };

    void Advance(Entry& entry);
    bool IsDue(Entry& entry, Phase phase);
    void Step(Phase phase);
    void Compact();

    const Time* _time;
    std::vector<Entry> _entries;
    RoutineId _lastId = 0;
    int _stepping = 0;
};

}  // namespace rotfang
