#pragma once

#include "engine/core/event.hpp"
#include "engine/core/ref.hpp"

namespace rotfang {
class Damageable;
}  // namespace rotfang

namespace rotfang::playtest {

/// Tells, in the log, what hurts the player: every blow as it lands, with what most likely dealt it (the
/// enemy shot touching the player, else the nearest enemy), and once a second the player's life, the
/// enemies left and their life, and the shots in the air. It watches from a chosen room on, so that a
/// fight deep in a mission can be read without wading through the rooms before it.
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
    void Detach();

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
};

}  // namespace rotfang::playtest
