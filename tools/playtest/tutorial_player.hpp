#pragma once

#include "engine/core/event.hpp"
#include "engine/core/math.hpp"
#include "engine/platform/input.hpp"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace rotfang {
class SceneObject;
}

namespace rotfang::playtest {

/// Plays the first run the way a new player would: confirms the consent panel, reads every line of the
/// tutorial (a tap finishes it, the next goes on), tries the controls, stops to let the rifle fire while
/// zombies come, keeps away from those that come close, walks to the gate once the hint says so and steers
/// Timmy there when it is his turn. It only looks at the scene; it acts through the pointer (on the
/// interface's own hit test) and the keys.
class TutorialPlayer {
public:
    using StepFrames = std::function<void(int frames)>;

    struct Result {
        /// The mission scene is the active one.
        bool reachedMission = false;
        /// What it was waiting for when it gave up; empty when it got through.
        std::string stuck;
        std::vector<int> steps;
        bool started = false;
        bool completed = false;
        int rooms = 0;
        int taps = 0;
    };

    /// Frames between two looks at the screen.
    static constexpr int FramesPerDecision = 3;

    TutorialPlayer(Input& input, StepFrames frames);
    ~TutorialPlayer();
    TutorialPlayer(const TutorialPlayer&) = delete;
    TutorialPlayer& operator=(const TutorialPlayer&) = delete;

    /// Plays until the mission scene is on show, or until nothing has moved on for `patience` seconds of
    /// frames.
    Result Play(float patience = 120);
    /// One look and what follows from it; true when the mission scene is on show.
    bool Act();

    /// A press and release on an element, at its centre.
    void Tap(const SceneObject& element);
    /// Holds the keys that move along a direction on the ground; zero lets go of all.
    void Hold(Vec2 direction);
    /// The screen point at the centre of an element.
    static Vec2 CentreOf(const SceneObject& element);

    const Result& Progress() const { return _result; }
    /// The window lost focus and every key was let go: nothing is held any more.
    void FocusLost() { _held.clear(); }
    /// From now on, in every other stretch of a few seconds, makes for the gate whatever the script says.
    void SetRushingForTheGate(bool rushing) { _rushing = rushing; }

private:
    bool ActInTutorial();
    void GoTowards(Vec3 from, Vec3 to);
    void Fight(Vec3 position);
    void Wander();
    void Press(Key key, bool down);

    Input& _input;
    StepFrames _frames;
    Result _result;
    std::set<Key> _held;
    int _decisions = 0;
    int _lastProgressAt = 0;
    std::string _waitingFor;
    /// Walking towards a target: how near it was when last measured, and a sidestep to get round things.
    float _bestDistance = 1e9f;
    int _bestAt = 0;
    int _sidestepUntil = 0;
    float _sidestepSign = 1;
    bool _useArrows = false;
    bool _rushing = false;
    ListenerId _started = 0;
    ListenerId _step = 0;
    ListenerId _completed = 0;
};

}  // namespace rotfang::playtest
