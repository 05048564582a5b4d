#pragma once

#include "engine/core/math.hpp"
#include "tools/playtest/play_session.hpp"

#include <functional>
#include <string>

namespace rotfang {
class SceneObject;
}

namespace rotfang::playtest {

/// A person's hand on the screen of a scripted run: it waits while the game plays on, and taps points and
/// interface elements through the game's own input, so that the game's hit test decides what is pressed.
class ScreenHands {
public:
    /// Longer than any one stop of play needs: a fight, a walk across a room, a scene load.
    static constexpr float DefaultTimeout = 90;

    explicit ScreenHands(PlaySession& session) : _session(session) {}

    PlaySession& Session() { return _session; }

    void Frames(int count) { _session.Frames(count); }
    /// Plays on for a while, at least a frame.
    void Seconds(float seconds);

    /// Plays until the condition holds, tapping nothing; false after the time-out.
    bool WaitUntil(const std::function<bool()>& condition, float timeout = DefaultTimeout);

    void TapAt(Vec2 point);
    /// Taps the middle of an element as it stands on screen; false when it is not there to tap.
    bool Tap(const SceneObject* element);
    /// Taps an element that is on screen and takes a press; false when it is not there, or is a button
    /// that is switched off.
    bool Press(const SceneObject* element);
    bool Press(const std::string& path) { return Press(Find(path)); }

    /// An element of the active scene by its path, or null.
    SceneObject* Find(const std::string& path);
    /// The element is on screen.
    bool Shown(const std::string& path);

private:
    PlaySession& _session;
};

/// Brings along every survivor the planning offers, tapping each card of its picker once.
void TakeSurvivors(ScreenHands& hands);

}  // namespace rotfang::playtest
