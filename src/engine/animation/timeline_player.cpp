/*
 * Runs one timeline for the scene object it sits on. Play or the first evaluation binds every
 * track to its target, giving a list of runtimes, and Advance then moves the clock and calls
 * EvaluateAt, which writes the tracks first and sends the markers passed since the last evaluation
 * after them. Stop, pause and time changes may come from inside those calls, so a flag defers a
 * stop until the evaluation is over and Advance checks the state again afterwards. The current
 * time and the last evaluated time together decide which markers are due.
 */
#include "engine/animation/timeline_player.hpp"

#include "engine/animation/animation_system.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/scene_object.hpp"

#include <cmath>

namespace rotfang {

namespace {

/// Before any moment of a timeline, so that markers at time 0 are sent on the first evaluation.
constexpr double BeforeStart = -1e-9;

}  // namespace

// These keys name the authored settings. Speed, play state and current time are not among them, so
// they begin at their defaults.
void TimelinePlayer::Describe(Fields<TimelinePlayer>& fields) {
    fields.Add("timeline", &TimelinePlayer::_timeline);
    fields.Add("playOnAwake", &TimelinePlayer::_playOnAwake);
    fields.Add("updateMode", &TimelinePlayer::_updateMode);
    fields.Add("wrapMode", &TimelinePlayer::_wrapMode);
    fields.Add("initialTime", &TimelinePlayer::_initialTime);
}

void TimelinePlayer::Awake() {
    _time = _initialTime;
    if (_playOnAwake) {
        Play();
    }
}

// Registration is what gets Advance called each frame. Neither this nor OnDisable touches the play
// state, so a player disabled while playing carries on from the same time once enabled again.
void TimelinePlayer::OnEnable() {
    if (AnimationSystem* system = AnimationSystem::Find()) {
        system->Add(*this);
    }
}

void TimelinePlayer::OnDisable() {
    if (AnimationSystem* system = AnimationSystem::Find()) {
        system->Remove(*this);
    }
}

void TimelinePlayer::OnDestroy() {
    _bound.clear();
    _isBound = false;
}

void TimelinePlayer::SetTimeline(const AssetRef<Timeline>& timeline) {
    Stop();
    Unbind();
    _timeline = timeline;
    _sentOnce.clear();
}

double TimelinePlayer::Duration() const {
    return _timeline ? _timeline->Duration() : 0;
}

// From Stopped this rewinds to the initial time, which discards a time set while stopped. From
// Paused it carries on where it was, with its bindings kept.
void TimelinePlayer::Play() {
    if (!_timeline) {
        Log::Warning("{} has no timeline to play", ToString());
        return;
    }
    if (_state == State::Stopped) {
        // Evaluate may have bound the tracks while the player was stopped. Binding afresh looks
        // the targets up again and gives each track a new runtime.
        Unbind();
        Bind();
        _time = _initialTime;
        _lastEvaluated = BeforeStart;
    }
    _state = State::Playing;
}

void TimelinePlayer::Pause() {
    if (_state == State::Playing) {
        _state = State::Paused;
    }
}

void TimelinePlayer::Resume() {
    if (_state == State::Paused) {
        _state = State::Playing;
    } else if (_state == State::Stopped) {
        Play();
    }
}

void TimelinePlayer::Stop() {
    // Unbinding here would destroy runtimes that EvaluateAt is still looping over, so the request
    // is noted and carried out when that loop is done. Until then the state still reads as before.
    if (_evaluating) {
        _stopAfterEvaluate = true;
        return;
    }
    const bool wasRunning = _state != State::Stopped;
    _state = State::Stopped;
    Unbind();
    _time = _initialTime;
    _lastEvaluated = BeforeStart;
    // Raised last, so a handler sees a player already rewound and may call Play at once. Stopping
    // a stopped player raises nothing.
    if (wasRunning) {
        Stopped.Raise(*this);
    }
}

void TimelinePlayer::SetTime(double time) {
    _time = std::max(0.0, time);
}

void TimelinePlayer::AddReceiver(MarkerReceiver& receiver) {
    // A receiver that is also an engine object is tracked by reference; for a plain class the cast
    // gives null and the caller must remove it before it dies.
    auto* object = dynamic_cast<Object*>(&receiver);
    _receivers.emplace_back(&receiver, Ref<Object>(object));
}

void TimelinePlayer::RemoveReceiver(MarkerReceiver& receiver) {
    std::erase_if(_receivers, [&](const auto& entry) { return entry.first == &receiver; });
}

std::vector<MarkerReceiver*> TimelinePlayer::ReceiversFor(SceneObject* target) const {
    std::vector<MarkerReceiver*> receivers;
    auto add = [&receivers](MarkerReceiver* receiver) {
        if (std::ranges::find(receivers, receiver) == receivers.end()) {
            receivers.push_back(receiver);
        }
    };
    for (const auto& [receiver, owner] : _receivers) {
        // A receiver that is an object counts while it lives; a plain one until it is removed.
        if (owner || dynamic_cast<Object*>(receiver) == nullptr) {
            add(receiver);
        }
    }
    for (MarkerReceiver* receiver : GetSceneObject().GetComponents<MarkerReceiver>()) {
        add(receiver);
    }
    if (target != nullptr) {
        for (MarkerReceiver* receiver : target->GetComponents<MarkerReceiver>()) {
            add(receiver);
        }
    }
    return receivers;
}

SceneObject* TimelinePlayer::TargetOf(const TimelineTrack& track) const {
    // A binding by hand wins over the path, even when its object is gone and the result is null.
    // Tracks without a name skip the lookup, since they would all share one key.
    if (const auto bound = _bindings.find(track.name); bound != _bindings.end() && !track.name.empty()) {
        return bound->second.Get();
    }
    if (track.target.empty()) {
        return nullptr;
    }
    SceneObject* target = GetSceneObject().Find(track.target);
    if (target == nullptr) {
        Log::Warning("{} finds no '{}' for track {}", ToString(), track.target, track.name);
    }
    return target;
}

void TimelinePlayer::Bind() {
    if (_isBound || !_timeline) {
        return;
    }
    _isBound = true;
    for (const auto& track : _timeline->Tracks()) {
        SceneObject* target = TargetOf(*track);
        _bound.push_back({track.get(), Ref<SceneObject>(target), track->Bind(*this, target)});
    }
}

void TimelinePlayer::Unbind() {
    // The list is emptied before any runtime is told to stop, so code run by Stop that comes back
    // here finds nothing left to unbind.
    std::vector<BoundTrack> bound;
    bound.swap(_bound);
    _isBound = false;
    for (BoundTrack& track : bound) {
        track.runtime->Stop();
    }
}

void TimelinePlayer::Evaluate() {
    EvaluateAt(false);
}

void TimelinePlayer::EvaluateAt(bool isPlayback) {
    if (_evaluating || !_timeline) {
        return;
    }
    Bind();
    _evaluating = true;
    // Taken once, because clips and markers may call SetTime during the evaluation. All tracks and
    // markers see the same moment, and a new time counts from the next evaluation.
    const double time = _time;
    const bool isPlaying = isPlayback && _state == State::Playing;
    for (BoundTrack& track : _bound) {
        // Muted tracks are bound all the same, so unmuting one takes effect at the next
        // evaluation.
        if (!track.track->muted) {
            track.runtime->Evaluate(time, isPlaying);
        }
    }
    // After a jump back nothing is sent, but the last time moves back too, so markers after it are
    // sent again when playback reaches them.
    if (time > _lastEvaluated) {
        SendMarkers(_lastEvaluated, time);
    }
    _lastEvaluated = time;
    // Cleared before the deferred Stop, which would otherwise only defer itself again.
    _evaluating = false;
    if (_stopAfterEvaluate) {
        _stopAfterEvaluate = false;
        Stop();
    }
}

void TimelinePlayer::SendMarkers(double from, double to) {
    std::vector<std::pair<const Marker*, SceneObject*>> passed;
    auto collect = [&](const std::vector<std::unique_ptr<Marker>>& markers, SceneObject* target) {
        for (const auto& marker : markers) {
            // Open at the start and closed at the end: going from 1.0 to 1.5 sends a marker at 1.5
            // but not one at 1.0, which the evaluation before had sent.
            if (marker->time > from && marker->time <= to) {
                passed.emplace_back(marker.get(), target);
            }
        }
    };
    collect(_timeline->Markers(), nullptr);
    for (const BoundTrack& track : _bound) {
        if (!track.track->muted) {
            collect(track.track->markers, track.target.Get());
        }
    }
    // In time order; markers at one time keep the order they were written in.
    std::vector<size_t> order(passed.size());
    for (size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    // The index breaks ties, because this sort alone does not keep equal elements in order.
    std::ranges::sort(order, [&passed](size_t a, size_t b) {
        return std::pair(passed[a].first->time, a) < std::pair(passed[b].first->time, b);
    });
    for (size_t i : order) {
        Send(*passed[i].first, passed[i].second);
    }
}

void TimelinePlayer::Send(const Marker& marker, SceneObject* target) {
    // Remembered by the marker's address and forgotten only in SetTimeline, so looping or stopping
    // and playing again does not send it twice.
    if (marker.emitOnce && !_sentOnce.insert(&marker).second) {
        return;
    }
    marker.Emit(*this, target);
}

void TimelinePlayer::Advance(float deltaTime, float unscaledDeltaTime) {
    if (_state != State::Playing || _updateMode == TimelineUpdateMode::Manual || !_timeline) {
        return;
    }
    const float step = _updateMode == TimelineUpdateMode::UnscaledGameTime ? unscaledDeltaTime : deltaTime;
    _time += static_cast<double>(step * _speed);
    const double duration = Duration();
    if (_time < duration) {
        EvaluateAt(true);
        return;
    }
    const double overshoot = _time - duration;
    // The last moment is evaluated exactly before wrapping, so clips and markers at the very end
    // are not skipped by a long step.
    _time = duration;
    EvaluateAt(true);
    if (_state != State::Playing || _time != duration) {
        return;  // something in the last moment paused, stopped or moved it
    }
    switch (_wrapMode) {
        case TimelineWrapMode::Hold:
            break;
        case TimelineWrapMode::Loop:
            // The excess carries into the next round: with a duration of 2, a step to 2.15
            // continues at 0.15. An excess of 4.5 lands at 0.5, without playing the whole rounds
            // between. A zero duration is kept away from fmod, which would give NaN.
            _time = duration > 0 ? std::fmod(overshoot, duration) : 0;
            // Lets markers from time 0 up to the new time be sent in this round.
            _lastEvaluated = BeforeStart;
            EvaluateAt(true);
            break;
        case TimelineWrapMode::None:
            Stop();
            break;
    }
}

}  // namespace rotfang
