#pragma once

#include "engine/core/event.hpp"
#include "engine/core/ref.hpp"
#include "toolkit/core/mono_singleton.hpp"

#include <memory>

namespace rotfang {

class MissionController;

/// Decides when a mission is won. Each kind listens to the mission's cleared rooms and its exit door,
/// and completes the mission at most once.
class BaseObjectiveTracker {
public:
    explicit BaseObjectiveTracker(MissionController& mission);
    virtual ~BaseObjectiveTracker();
    BaseObjectiveTracker(const BaseObjectiveTracker&) = delete;
    BaseObjectiveTracker& operator=(const BaseObjectiveTracker&) = delete;

    virtual void OnPlayerEnteredExitDoor() {}
    virtual void OnRoomCleared() {}

    /// The first call marks the mission complete and tells it; later calls do nothing.
    void CompleteMission();
    void ObjectiveUpdated();
    bool IsMissionComplete() const { return _isMissionComplete; }

    Event<> MissionCompleted;
    Event<> ObjectivesUpdated;

private:
    Ref<MissionController> _mission;
    ListenerId _roomCleared = 0;
    ListenerId _exitDoor = 0;
    bool _isMissionComplete = false;
};

/// The mission is won by walking out of the boss room.
class ClearAllRoomsObjectiveTracker final : public BaseObjectiveTracker {
public:
    using BaseObjectiveTracker::BaseObjectiveTracker;

    void OnPlayerEnteredExitDoor() override { CompleteMission(); }
};

/// The mission's own tracker: sets up its objective when the mission starts and passes its completion on.
class MissionObjectiveTracker {
public:
    explicit MissionObjectiveTracker(MissionController& mission);
    ~MissionObjectiveTracker();
    MissionObjectiveTracker(const MissionObjectiveTracker&) = delete;
    MissionObjectiveTracker& operator=(const MissionObjectiveTracker&) = delete;

    BaseObjectiveTracker* Objective() const { return _objectiveTracker.get(); }

    Event<> MissionComplete;

private:
    Ref<MissionController> _mission;
    ListenerId _started = 0;
    std::unique_ptr<BaseObjectiveTracker> _objectiveTracker;
};

/// Records at the end of a mission how far the player got, for the difficulty of later missions, and
/// moves the player on to the next boss after a win. The record is saved by the loot payment after it.
class MissionCompletionController : public MonoSingleton<MissionCompletionController> {
public:
    static void Describe(Fields<MissionCompletionController>& fields) {
        fields.Inherit<MonoSingleton<MissionCompletionController>>();
    }

protected:
    void InternalInit() override;
    void InternalOnDestroy() override;

private:
    void OnMissionEnded(bool didWin, bool didAbort);

    ListenerId _endedListener = 0;
};

}  // namespace rotfang
