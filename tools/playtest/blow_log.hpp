#pragma once

#include "engine/core/event.hpp"
#include "engine/core/ref.hpp"

#include <vector>

namespace rotfang {
class Damageable;
class Humanoid;
}  // namespace rotfang

namespace rotfang::playtest {

/// Tells, in the log, what hurts the player: every blow as it lands, with what most likely dealt it (the
/// enemy shot touching the player, else the nearest enemy), and once a second the player's life, the
/// enemies left and their life, and the shots in the air. It watches from a chosen room on, so that a
/// fight deep in a mission can be read without wading through the rooms before it. Beside the player's
/// side it tells, once a room, the paper damage a second of the player's gun and of each survivor's, and
/// in each summary the shots each of them has fired in the room, so that the survivors' share of the fire
/// can be read off.
class BlowLog {
public:
    explicit BlowLog(int fromRoom) : _fromRoom(fromRoom) {}
    ~BlowLog();
    BlowLog(const BlowLog&) = delete;
    BlowLog& operator=(const BlowLog&) = delete;

    /// Looks once a frame, after the frame has played.
    void Watch(double now);

private:
    void OnBlow(float damage, double now);
    void TellStrength(const Damageable& health);
    void WatchShooters();
    void DetachShooters();
    void Detach();

    /// One of the player's side, with the shots it has fired in this room.
    struct Shooter {
        Ref<Humanoid> unit;
        ListenerId listener = 0;
        int shots = 0;
    };

    int _fromRoom;
    int _room = -1;
    double _roomStarted = 0;
    double _nextSummary = 0;
    Ref<Damageable> _watched;
    ListenerId _listener = 0;
    int _blows = 0;
    bool _toldStrength = false;
    float _dealt = 0;
    double _now = 0;
    std::vector<Shooter> _shooters;
};

}  // namespace rotfang::playtest
