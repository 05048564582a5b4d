/*
 * Describes the tracks, clips and markers of a timeline and gives each track a runtime that
 * carries it out. `Bind` creates the runtime for one player and target; `Evaluate` then brings the
 * target to a given time, and `Stop` ends what is still running. Runtimes hold references and
 * pointers into their track, so the track has to outlive them and its clip lists must not change
 * meanwhile. Markers are not fired by these runtimes; they only count towards the length.
 */
#include "engine/animation/timeline.hpp"

#include "engine/animation/animatable.hpp"
#include "engine/animation/pose.hpp"
#include "engine/animation/timeline_player.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/scene_object.hpp"

namespace rotfang {

void Marker::Describe(Fields<Marker>& fields) {
    fields.Required("time", &Marker::time);
    fields.Add("name", &Marker::name);
    fields.Add("emitOnce", &Marker::emitOnce);
}

// Neither `time` nor `emitOnce` is looked at here, so the caller decides whether the marker is
// due. Each receiver has its own try block, so one that throws doesn't keep the others from being
// told.
void Marker::Emit(TimelinePlayer& player, SceneObject* target) const {
    for (MarkerReceiver* receiver : player.ReceiversFor(target)) {
        try {
            receiver->OnNotify(player, *this);
        } catch (const std::exception& error) {
            Log::Error("a receiver of marker {} of {} failed: {}", name, player.ToString(), error.what());
        }
    }
}

void Signal::Describe(Fields<Signal>& fields) {
    fields.Inherit<Marker>();
    fields.Required("function", &Signal::function);
    fields.Add("argument", &Signal::argument);
}

// Replaces the receivers of a plain marker with a function call by name, on the player's own
// object if there is no target. A result of 0 means that nothing took the call, which is worth a
// warning because a mistyped name would otherwise go unnoticed.
void Signal::Emit(TimelinePlayer& player, SceneObject* target) const {
    SceneObject& receiver = target != nullptr ? *target : player.GetSceneObject();
    if (ComponentFunctions::Call(receiver, function, argument) == 0) {
        Log::Warning("signal {} of {} reached nothing on {}", function, player.ToString(), receiver.ToString());
    }
}

void TimelineSpan::Describe(Fields<TimelineSpan>& fields) {
    fields.Required("start", &TimelineSpan::start);
    fields.Add("duration", &TimelineSpan::duration);
}

void TimelineTrack::Describe(Fields<TimelineTrack>& fields) {
    fields.Add("name", &TimelineTrack::name);
    fields.Add("target", &TimelineTrack::target);
    fields.Add("muted", &TimelineTrack::muted);
    fields.Add("markers", &TimelineTrack::markers);
}

namespace {

// Starts from 0, so a track without markers ends at 0 and the result is never negative.
double LastMarker(const std::vector<std::unique_ptr<Marker>>& markers) {
    double end = 0;
    for (const auto& marker : markers) {
        end = std::max(end, marker->time);
    }
    return end;
}

// Works for any list whose items have `End()`; `markersEnd` is the least it returns.
template <typename Spans>
double LastEnd(const Spans& spans, double markersEnd) {
    double end = markersEnd;
    for (const auto& span : spans) {
        end = std::max(end, span.End());
    }
    return end;
}

// Plays the clips of a track through a `Pose` of its own, whose bindings last as long as the
// runtime.
class AnimationRuntime final : public TrackRuntime {
public:
    AnimationRuntime(const AnimationTrack& track, SceneObject& target) : _track(track), _pose(target) {}

    // Between clips nothing is sampled, so `Apply` writes nothing and the target keeps its last
    // pose. Overlapping clips all count with weight 1, which the pose turns into their average.
    void Evaluate(double time, bool) override {
        _pose.Begin();
        for (const TimelineAnimationClip& clip : _track.clips) {
            // Both ends are included, so a clip is still sampled at the very time it ends.
            if (!clip.clip || time < clip.start || time > clip.start + clip.Duration()) {
                continue;
            }
            // At time 3, a clip with start 1, speed 2 and clipIn 0.5 is read at 2 * 2 + 0.5 = 4.5,
            // which `LocalTime` then maps into the clip.
            const double local = (time - clip.start) * clip.speed + clip.clipIn;
            _pose.Sample(*clip.clip, clip.clip->LocalTime(local), 1);
        }
        _pose.Apply();
    }

private:
    const AnimationTrack& _track;
    Pose _pose;
};

// Keeps the target active exactly while the time is in one of the spans.
class ActivationRuntime final : public TrackRuntime {
public:
    ActivationRuntime(const ActivationTrack& track, SceneObject& target) : _track(track), _target(&target) {}

    void Evaluate(double time, bool) override {
        SceneObject* target = _target.Get();
        if (target == nullptr) {
            return;
        }
        const bool active =
            std::ranges::any_of(_track.spans, [time](const TimelineSpan& s) { return s.Contains(time); });
        // `SetActive` is called on a change only, not every frame.
        if (target->ActiveSelf() != active) {
            target->SetActive(active);
        }
    }

private:
    const ActivationTrack& _track;
    Ref<SceneObject> _target;
};

// Hands control of the target's `TimeControlled` components to the span the time is in. `_running`
// remembers that span between calls, and a change of it triggers the stop and start hooks.
class ControlRuntime final : public TrackRuntime {
public:
    ControlRuntime(const ControlTrack& track, SceneObject& target) : _track(track), _target(&target) {}

    void Evaluate(double time, bool) override {
        const TimelineSpan* inside = nullptr;
        // There is no early exit, so where spans overlap the last one written wins.
        for (const TimelineSpan& span : _track.spans) {
            if (span.Contains(time)) {
                inside = &span;
            }
        }
        if (inside != _running) {
            // Going straight from one span to another stops the old one and starts the new one in
            // the same call, without deactivating the target in between.
            if (_running != nullptr) {
                Each([](TimeControlled& c) { c.OnControlTimeStop(); });
            }
            _running = inside;
            if (_running != nullptr) {
                if (SceneObject* target = _target.Get(); target != nullptr && _track.activate) {
                    // The target is activated before its components hear of the start, and
                    // deactivated below only after they have heard of the stop.
                    target->SetActive(true);
                }
                Each([](TimeControlled& c) { c.OnControlTimeStart(); });
            } else if (SceneObject* target = _target.Get(); target != nullptr && _track.activate) {
                target->SetActive(false);
            }
        }
        if (_running != nullptr) {
            // Time counts from the start of the span: at 3.5 in a span that starts at 2 the
            // components get 1.5. In the frame a span begins, this follows the start hook.
            const double local = time - _running->start;
            Each([local](TimeControlled& c) { c.SetTime(local); });
        }
    }

    // Clearing `_running` makes a second call do nothing.
    void Stop() override {
        if (_running != nullptr) {
            _running = nullptr;
            Each([](TimeControlled& c) { c.OnControlTimeStop(); });
        }
    }

private:
    // The components are looked up on each call, so ones added later take part. An exception is
    // logged per component and the others still get the call.
    template <typename F>
    void Each(F call) {
        SceneObject* target = _target.Get();
        if (target == nullptr) {
            return;
        }
        for (TimeControlled* controlled : target->GetComponents<TimeControlled>()) {
            try {
                call(*controlled);
            } catch (const std::exception& error) {
                Log::Error("a control clip on {} failed: {}", target->ToString(), error.what());
            }
        }
    }

    const ControlTrack& _track;
    Ref<SceneObject> _target;
    const TimelineSpan* _running = nullptr;
};

// Runs the behaviours of a track's clips and sees to it that each start is followed by at most one
// stop. Unlike the other runtimes it also works without a target; the frame then carries a null
// one.
class BehaviourRuntime final : public TrackRuntime {
public:
    BehaviourRuntime(const BehaviourTrack& track, TimelinePlayer& player, SceneObject* target)
        : _player(&player), _target(target) {
        for (const BehaviourClip& clip : track.clips) {
            if (clip.behaviour) {
                // Each runtime works on its own copies, so what a behaviour remembers while
                // playing stays out of the authored track and isn't shared between players.
                std::unique_ptr<ClipBehaviour> copy = clip.behaviour->Clone();
                copy->SetOwner(clip);
                _clips.push_back({&clip, std::move(copy), false});
            }
        }
    }

    // A clip gets its start and its first frame in the same call. One that lies wholly between two
    // evaluated times gets no call at all.
    void Evaluate(double time, bool isPlaying) override {
        for (Running& clip : _clips) {
            const bool inside = clip.span->Contains(time);
            const ClipFrame frame{*_player, _target.Get(), time - clip.span->start, inside ? 1.0f : 0.0f, isPlaying};
            if (inside && !clip.active) {
                // Set before the hook runs, so a start that throws isn't repeated on the next
                // frame.
                clip.active = true;
                Call(clip, &ClipBehaviour::OnClipStart, frame);
            }
            if (inside) {
                Call(clip, &ClipBehaviour::OnClipFrame, frame);
            } else if (clip.active) {
                // The frame passed here already lies outside the clip, so its weight is 0 and its
                // time may be negative or past the end.
                clip.active = false;
                Call(clip, &ClipBehaviour::OnClipStop, frame);
            }
        }
    }

    // Stops only clips that were started, with a frame of zeros that says the timeline isn't
    // playing.
    void Stop() override {
        for (Running& clip : _clips) {
            if (clip.active) {
                clip.active = false;
                Call(clip, &ClipBehaviour::OnClipStop, {*_player, _target.Get(), 0, 0, false});
            }
        }
    }

private:
    struct Running {
        const TimelineSpan* span;
        std::unique_ptr<ClipBehaviour> behaviour;
        bool active;
    };

    // All hooks go through here, so a clip that throws is logged and the remaining ones still run.
    void Call(Running& clip, void (ClipBehaviour::*hook)(const ClipFrame&), const ClipFrame& frame) {
        try {
            (clip.behaviour.get()->*hook)(frame);
        } catch (const std::exception& error) {
            Log::Error("a clip of {} failed: {}", _player->ToString(), error.what());
        }
    }

    TimelinePlayer* _player;
    Ref<SceneObject> _target;
    std::vector<Running> _clips;
};

// Stands in where there is nothing to evaluate, so that `Bind` never has to return null.
class NoRuntime final : public TrackRuntime {
public:
    void Evaluate(double, bool) override {}
};

}  // namespace

void TimelineAnimationClip::Describe(Fields<TimelineAnimationClip>& fields) {
    fields.Required("start", &TimelineAnimationClip::start);
    fields.Required("clip", &TimelineAnimationClip::clip);
    fields.Add("duration", &TimelineAnimationClip::duration);
    fields.Add("speed", &TimelineAnimationClip::speed);
    fields.Add("clipIn", &TimelineAnimationClip::clipIn);
}

// A duration above 0 is taken as it is. Otherwise the clip plays from `clipIn` to its end: length
// 5, clipIn 1 and speed 2 give 4 / 2 = 2 seconds. Without a clip, or with a speed of 0 or less,
// the result is 0, which also avoids dividing by zero.
double TimelineAnimationClip::Duration() const {
    if (duration > 0) {
        return duration;
    }
    return clip && speed > 0 ? (clip->Length() - clipIn) / speed : 0;
}

void AnimationTrack::Describe(Fields<AnimationTrack>& fields) {
    fields.Inherit<TimelineTrack>();
    fields.Add("clips", &AnimationTrack::clips);
}

// These clips have a `Duration()` that may depend on the asset, but no `End()`, so `LastEnd`
// doesn't fit.
double AnimationTrack::End() const {
    double end = LastMarker(markers);
    for (const TimelineAnimationClip& clip : clips) {
        end = std::max(end, clip.start + clip.Duration());
    }
    return end;
}

std::unique_ptr<TrackRuntime> AnimationTrack::Bind(TimelinePlayer&, SceneObject* target) const {
    if (target == nullptr) {
        return std::make_unique<NoRuntime>();
    }
    return std::make_unique<AnimationRuntime>(*this, *target);
}

void ActivationTrack::Describe(Fields<ActivationTrack>& fields) {
    fields.Inherit<TimelineTrack>();
    fields.Add("spans", &ActivationTrack::spans);
}

double ActivationTrack::End() const {
    return LastEnd(spans, LastMarker(markers));
}

std::unique_ptr<TrackRuntime> ActivationTrack::Bind(TimelinePlayer&, SceneObject* target) const {
    if (target == nullptr) {
        return std::make_unique<NoRuntime>();
    }
    return std::make_unique<ActivationRuntime>(*this, *target);
}

void ControlTrack::Describe(Fields<ControlTrack>& fields) {
    fields.Inherit<TimelineTrack>();
    fields.Add("spans", &ControlTrack::spans);
    fields.Add("activate", &ControlTrack::activate);
}

double ControlTrack::End() const {
    return LastEnd(spans, LastMarker(markers));
}

std::unique_ptr<TrackRuntime> ControlTrack::Bind(TimelinePlayer&, SceneObject* target) const {
    if (target == nullptr) {
        return std::make_unique<NoRuntime>();
    }
    return std::make_unique<ControlRuntime>(*this, *target);
}

void BehaviourClip::Describe(Fields<BehaviourClip>& fields) {
    fields.Inherit<TimelineSpan>();
    fields.Required("behaviour", &BehaviourClip::behaviour);
}

void BehaviourTrack::Describe(Fields<BehaviourTrack>& fields) {
    fields.Inherit<TimelineTrack>();
    fields.Add("clips", &BehaviourTrack::clips);
}

double BehaviourTrack::End() const {
    double end = LastMarker(markers);
    for (const BehaviourClip& clip : clips) {
        end = std::max(end, clip.End());
    }
    return end;
}

// A null target is passed on, since a behaviour may do its work without one.
std::unique_ptr<TrackRuntime> BehaviourTrack::Bind(TimelinePlayer& player, SceneObject* target) const {
    return std::make_unique<BehaviourRuntime>(*this, player, target);
}

double MarkerTrack::End() const {
    return LastMarker(markers);
}

// There is nothing to evaluate on such a track; it matters through its markers.
std::unique_ptr<TrackRuntime> MarkerTrack::Bind(TimelinePlayer&, SceneObject*) const {
    return std::make_unique<NoRuntime>();
}

void Timeline::Describe(Fields<Timeline>& fields) {
    fields.Add("duration", &Timeline::_duration);
    fields.Add("tracks", &Timeline::_tracks);
    fields.Add("markers", &Timeline::_markers);
}

// A written duration wins even if tracks run longer. Otherwise the latest end of any track or
// marker counts, worked out anew on each call; muted tracks are included.
double Timeline::Duration() const {
    if (_duration > 0) {
        return _duration;
    }
    double end = LastMarker(_markers);
    for (const auto& track : _tracks) {
        end = std::max(end, track->End());
    }
    return end;
}

}  // namespace rotfang
