#pragma once

#include "engine/core/event.hpp"
#include "engine/core/ref.hpp"
#include "toolkit/core/mono_singleton.hpp"
#include "toolkit/core/quill_behaviour.hpp"

#include <vector>

namespace rotfang {

class Damageable;
class Enemy;
class RoomInstance;

/// What a kind of room asks of the player before its doors open. Each room is reset when built; the
/// controller for its kind starts it once the room stands and meets it when its condition holds.
class BaseRoomObjectiveController : public QuillBehaviour {
public:
    static void Describe(Fields<BaseRoomObjectiveController>& fields);

    void StartLevel() { _isActive = true; }
    /// Plays the cleared-room slow motion, marks the objective met and tells it.
    void ClearLevel();
    void Reset();

    float MissionClearedSlowmoTime() const { return _missionClearedSlowmoTime; }
    bool IsActive() const { return _isActive; }
    bool IsObjectiveClear() const { return _isObjectiveClear; }

    Event<> ObjectiveCleared;

private:
    float _missionClearedSlowmoTime = 5;
    bool _isActive = false;
    bool _isObjectiveClear = false;
};

/// Gathers the objective controllers on its object and below it: resets them for each new room, answers
/// whether the current room's objective is met, and passes each met objective on as one event.
class RoomObjectiveController : public MonoSingleton<RoomObjectiveController> {
public:
    static void Describe(Fields<RoomObjectiveController>& fields) {
        fields.Inherit<MonoSingleton<RoomObjectiveController>>();
    }

    bool IsObjectiveClear() const;
    const std::vector<Ref<BaseRoomObjectiveController>>& Controllers() const { return _controllers; }

    Event<> RoomObjectiveCleared;

protected:
    void InternalInit() override;
    void InternalOnDestroy() override {}

private:
    std::vector<Ref<BaseRoomObjectiveController>> _controllers;
};

/// The objective of the fighting rooms (regular, infestation, base, mega zombies): every enemy dead.
class RegularRoomObjectiveController : public BaseRoomObjectiveController {
public:
    static void Describe(Fields<RegularRoomObjectiveController>& fields) {
        fields.Inherit<BaseRoomObjectiveController>();
    }

    void Awake() override;

private:
    void OnNewRoomFullyGenerated(RoomInstance& room);
    void StopListening();

    ListenerId _allKilledListener = 0;
};

/// The boss room's objective: the boss dies, the rest of the room dies with it, and a shower of loot and
/// the boss's chest fall where it fell.
class BossRoomController : public BaseRoomObjectiveController {
public:
    static void Describe(Fields<BossRoomController>& fields);

    void Awake() override;

    Enemy* Boss() const { return _boss.Get(); }

private:
    void OnNewRoomFullyGenerated(RoomInstance& room);
    void OnBossDied(Damageable& damageable);
    Routine ClearLevelInternal(Vec3 position);

    int _rewardCount = 20;
    float _rewardDelay = 0.1f;
    Ref<Enemy> _boss;
    RoutineId _shower = 0;
};

}  // namespace rotfang
