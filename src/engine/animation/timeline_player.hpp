#pragma once

#include "engine/animation/timeline.hpp"
#include "engine/core/event.hpp"
#include "engine/scene/component.hpp"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace rotfang {

enum class TimelineUpdateMode {
    GameTime,          ///< Scaled time.
    UnscaledGameTime,  ///< Real time, through pauses of the time scale.
    Manual,            ///< Moves only when its time is set and it is evaluated.
};

enum class TimelineWrapMode {
    None,  ///< Stops at the end.
    Hold,  ///< Stays on the last moment.
    Loop,  ///< Starts again.
};

/// Plays a `Timeline` on the objects around it: each track's target is found by its path from this
/// object (or bound by hand). It moves on in the engine's animation phase, sends the markers it passes
/// to receivers, and raises `Stopped` when it ends or is stopped.
class TimelinePlayer : public Component {
public:
    enum class State { Stopped, Playing, Paused };

    static void Describe(Fields<TimelinePlayer>& fields);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    const Timeline* GetTimeline() const { return _timeline.Get(); }
    void SetTimeline(const AssetRef<Timeline>& timeline);

    void Play();
    void Pause();
    void Resume();
    void Stop();
    State GetState() const { return _state; }
    bool IsPlaying() const { return _state == State::Playing; }

    double Time() const { return _time; }
    /// Moves to a time; nothing is written or sent until the next evaluation.
    void SetTime(double time);
    /// Writes every track at the current time and sends the markers passed since the last evaluation.
    /// Behaviour clips are told that this is an evaluation, not playback.
    void Evaluate();
    double Duration() const;

    /// How fast playback runs; 0 holds it where it is.
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    TimelineUpdateMode UpdateMode() const { return _updateMode; }
    void SetUpdateMode(TimelineUpdateMode mode) { _updateMode = mode; }
    void SetWrapMode(TimelineWrapMode mode) { _wrapMode = mode; }

    void AddReceiver(MarkerReceiver& receiver);
    void RemoveReceiver(MarkerReceiver& receiver);
    /// Every receiver of markers of a track with that target: those added, this object's and the target's.
    std::vector<MarkerReceiver*> ReceiversFor(SceneObject* target) const;

    /// Moves playback on; the animation system calls it each frame with both times.
    void Advance(float deltaTime, float unscaledDeltaTime);

    /// Raised when playback ends or is stopped.
    Event<TimelinePlayer&> Stopped;

private:
    struct BoundTrack {
        const TimelineTrack* track;
        Ref<SceneObject> target;
        std::unique_ptr<TrackRuntime> runtime;
    };

    void Bind();
    void Unbind();
    void EvaluateAt(bool isPlayback);
    SceneObject* TargetOf(const TimelineTrack& track) const;
    void SendMarkers(double from, double to);
    void Send(const Marker& marker, SceneObject* target);

    AssetRef<Timeline> _timeline;
    bool _playOnAwake = false;
    TimelineUpdateMode _updateMode = TimelineUpdateMode::GameTime;
    TimelineWrapMode _wrapMode = TimelineWrapMode::None;
    double _initialTime = 0;

    State _state = State::Stopped;
    double _time = 0;
    double _lastEvaluated = 0;
    float _speed = 1;
    bool _evaluating = false;
    bool _stopAfterEvaluate = false;
    std::vector<BoundTrack> _bound;
    bool _isBound = false;
    std::map<std::string, Ref<SceneObject>> _bindings;
    std::vector<std::pair<MarkerReceiver*, Ref<Object>>> _receivers;
    std::set<const Marker*> _sentOnce;
};

}  // namespace rotfang
