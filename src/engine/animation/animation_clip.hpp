#pragma once

#include "engine/content/fields.hpp"
#include "engine/content/node.hpp"
#include "engine/core/curve.hpp"
#include "engine/core/ref.hpp"

#include <string>
#include <vector>

namespace rotfang {

/// One keyed property of one joint. The path names the joint below the animated object ("" is the
/// object itself); the property is "position", "rotation" (Euler degrees), "scale" or an exposed float
/// such as "CanvasGroup.alpha". Vector properties key x, y and z apart; an unkeyed axis keeps the
/// value the joint had when it was bound.
struct ClipTrack {
    static void Describe(Fields<ClipTrack>& fields);

    std::string path;
    std::string property;
    Curve x;
    Curve y;
    Curve z;
    Curve value;

    float EndTime() const;
};

/// A call at a moment of the clip to every component of the animator's object that exposes the
/// function ("OnMeleeHit"), with an optional argument.
struct ClipEvent {
    static void Describe(Fields<ClipEvent>& fields);

    float time = 0;
    std::string function;
    Node argument;
};

/// An authored animation: curves that key joints and exposed properties, a length, whether it loops,
/// and events at given times.
class AnimationClip : public Object {
public:
    static void Describe(Fields<AnimationClip>& fields);

    /// The clip's own name: the authored one, else the last part of its path.
    std::string ClipName() const;
    /// Seconds; when not authored, the time of the last key.
    float Length() const;
    bool Loop() const { return _loop; }
    const std::vector<ClipTrack>& Tracks() const { return _tracks; }
    const std::vector<ClipEvent>& Events() const { return _events; }

    /// The time within the clip at a time since it started: wrapped when it loops, held at the end
    /// when not.
    float LocalTime(double time) const;

    // For clips made in code (tests, tools).
    void SetLoop(bool loop) { _loop = loop; }
    void AddTrack(ClipTrack track) { _tracks.push_back(std::move(track)); }

private:
    std::string _name;
    float _length = 0;
    bool _loop = false;
    std::vector<ClipTrack> _tracks;
    std::vector<ClipEvent> _events;
};

}  // namespace rotfang
