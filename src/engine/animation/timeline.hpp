#pragma once

#include "engine/animation/animation_clip.hpp"
#include "engine/content/asset_ref.hpp"
#include "engine/content/fields.hpp"
#include "engine/content/node.hpp"

#include <memory>
#include <string>
#include <vector>

namespace rotfang {

class SceneObject;
class TimelinePlayer;

/// A moment of a timeline that is sent to receivers when playback passes it. Game code derives its own
/// kinds with their own fields; the plain kind carries a name.
class Marker {
public:
    static void Describe(Fields<Marker>& fields);
    virtual ~Marker() = default;

    double time = 0;
    std::string name;
    /// Sent at most once per player, however often its time is passed again.
    bool emitOnce = false;

    /// Delivers the marker; by default to every `MarkerReceiver` of the player and of the track's
    /// target. `target` may be null.
    virtual void Emit(TimelinePlayer& player, SceneObject* target) const;
};

/// A marker that calls a function by name on the components of the track's target, or of the
/// player's own object when the track has none.
class Signal : public Marker {
public:
    static void Describe(Fields<Signal>& fields);

    std::string function;
    Node argument;

    void Emit(TimelinePlayer& player, SceneObject* target) const override;
};

/// Something that hears a timeline's markers: a component on the player's object, on a track's target,
/// or added to the player by hand.
class MarkerReceiver {
public:
    virtual ~MarkerReceiver() = default;
    virtual void OnNotify(TimelinePlayer& origin, const Marker& marker) = 0;
};

/// A component that a control clip drives: told when the clip starts, the time within it on each
/// evaluation, and when it stops.
class TimeControlled {
public:
    virtual ~TimeControlled() = default;
    virtual void OnControlTimeStart() {}
    virtual void SetTime(double) {}
    virtual void OnControlTimeStop() {}
};

/// A stretch of a track.
struct TimelineSpan {
    static void Describe(Fields<TimelineSpan>& fields);

    double start = 0;
    double duration = 1;
    double End() const { return start + duration; }
    bool Contains(double time) const { return time >= start && time < End(); }
};

/// What a behaviour clip is told on each evaluation.
struct ClipFrame {
    TimelinePlayer& player;
    SceneObject* target;
    /// Seconds since the clip's start.
    double localTime;
    float weight;
    /// False when the timeline is only evaluated at a time, not playing through it.
    bool isPlaying;
};

/// Game code on a stretch of a behaviour track: called when playback enters the clip, on every
/// evaluation inside it, and when it leaves. Each player works on its own copy of the authored one.
class ClipBehaviour {
public:
    static void Describe(Fields<ClipBehaviour>&) {}
    virtual ~ClipBehaviour() = default;
    virtual std::unique_ptr<ClipBehaviour> Clone() const = 0;
    virtual void OnClipStart(const ClipFrame&) {}
    virtual void OnClipFrame(const ClipFrame&) {}
    virtual void OnClipStop(const ClipFrame&) {}

    /// The stretch the behaviour belongs to: where a loop jumps back to.
    const TimelineSpan& Owner() const { return *_owner; }
    void SetOwner(const TimelineSpan& owner) { _owner = &owner; }

private:
    const TimelineSpan* _owner = nullptr;
};

/// Gives a behaviour type its copy.
template <typename T>
// NOLINTNEXTLINE(bugprone-crtp-constructor-accessibility): made through the behaviour type, `T`
class ClipBehaviourOf : public ClipBehaviour {
public:
    std::unique_ptr<ClipBehaviour> Clone() const override { return std::make_unique<T>(static_cast<const T&>(*this)); }
};

/// What a track becomes in one player: it is evaluated at the player's time and told when playback stops.
class TrackRuntime {
public:
    virtual ~TrackRuntime() = default;
    virtual void Evaluate(double time, bool isPlaying) = 0;
    virtual void Stop() {}
};

/// A row of a timeline. Its target is a path from the player's object, or bound by hand by the track's
/// name; it may also carry markers.
class TimelineTrack {
public:
    static void Describe(Fields<TimelineTrack>& fields);
    virtual ~TimelineTrack() = default;

    std::string name;
    std::string target;
    bool muted = false;
    std::vector<std::unique_ptr<Marker>> markers;

    /// The time its last clip ends.
    virtual double End() const = 0;
    virtual std::unique_ptr<TrackRuntime> Bind(TimelinePlayer& player, SceneObject* target) const = 0;
};

struct TimelineAnimationClip {
    static void Describe(Fields<TimelineAnimationClip>& fields);

    double start = 0;
    AssetRef<AnimationClip> clip;
    /// Seconds on the timeline; 0 for the clip's own length.
    double duration = 0;
    float speed = 1;
    /// Seconds into the clip where the stretch begins.
    float clipIn = 0;

    double Duration() const;
};

/// Plays animation clips on the target's joints.
class AnimationTrack : public TimelineTrack {
public:
    static void Describe(Fields<AnimationTrack>& fields);

    std::vector<TimelineAnimationClip> clips;

    double End() const override;
    std::unique_ptr<TrackRuntime> Bind(TimelinePlayer& player, SceneObject* target) const override;
};

/// The target is active during the stretches and inactive outside them.
class ActivationTrack : public TimelineTrack {
public:
    static void Describe(Fields<ActivationTrack>& fields);

    std::vector<TimelineSpan> spans;

    double End() const override;
    std::unique_ptr<TrackRuntime> Bind(TimelinePlayer& player, SceneObject* target) const override;
};

/// Drives the target's `TimeControlled` components during the stretches, activating it for them.
class ControlTrack : public TimelineTrack {
public:
    static void Describe(Fields<ControlTrack>& fields);

    std::vector<TimelineSpan> spans;
    bool activate = true;

    double End() const override;
    std::unique_ptr<TrackRuntime> Bind(TimelinePlayer& player, SceneObject* target) const override;
};

struct BehaviourClip : TimelineSpan {
    static void Describe(Fields<BehaviourClip>& fields);

    std::unique_ptr<ClipBehaviour> behaviour;
};

/// Stretches that run game code (`ClipBehaviour`s).
class BehaviourTrack : public TimelineTrack {
public:
    static void Describe(Fields<BehaviourTrack>& fields);

    std::vector<BehaviourClip> clips;

    double End() const override;
    std::unique_ptr<TrackRuntime> Bind(TimelinePlayer& player, SceneObject* target) const override;
};

/// A track of markers and signals only.
class MarkerTrack : public TimelineTrack {
public:
    double End() const override;
    std::unique_ptr<TrackRuntime> Bind(TimelinePlayer& player, SceneObject* target) const override;
};

/// An authored sequence: tracks of clips on targets, and markers.
class Timeline : public Object {
public:
    static void Describe(Fields<Timeline>& fields);

    /// Seconds: the authored duration, else where the last clip or marker ends.
    double Duration() const;
    const std::vector<std::unique_ptr<TimelineTrack>>& Tracks() const { return _tracks; }
    const std::vector<std::unique_ptr<Marker>>& Markers() const { return _markers; }

    // For timelines made in code.
    void AddTrack(std::unique_ptr<TimelineTrack> track) { _tracks.push_back(std::move(track)); }
    void SetDuration(double duration) { _duration = duration; }

private:
    double _duration = 0;
    std::vector<std::unique_ptr<TimelineTrack>> _tracks;
    std::vector<std::unique_ptr<Marker>> _markers;
};

}  // namespace rotfang
