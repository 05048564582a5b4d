/*
 * Describes how clips are loaded and answers questions of time about them. LocalTime relies on
 * Length, which falls back on the end times of the tracks.
 */
#include "engine/animation/animation_clip.hpp"

#include <cmath>

namespace rotfang {

void ClipTrack::Describe(Fields<ClipTrack>& fields) {
    fields.Add("path", &ClipTrack::path);
    fields.Required("property", &ClipTrack::property);
    fields.Add("x", &ClipTrack::x);
    fields.Add("y", &ClipTrack::y);
    fields.Add("z", &ClipTrack::z);
    fields.Add("value", &ClipTrack::value);
}

// The latest last key among the four curves, which relies on keys being in time order. Empty
// curves are skipped, and a track without keys ends at 0.
float ClipTrack::EndTime() const {
    float end = 0;
    for (const Curve* curve : {&x, &y, &z, &value}) {
        if (!curve->Empty()) {
            end = std::max(end, curve->Keys().back().time);
        }
    }
    return end;
}

void ClipEvent::Describe(Fields<ClipEvent>& fields) {
    fields.Required("time", &ClipEvent::time);
    fields.Required("function", &ClipEvent::function);
    fields.Add("argument", &ClipEvent::argument);
}

void AnimationClip::Describe(Fields<AnimationClip>& fields) {
    fields.Add("name", &AnimationClip::_name);
    fields.Add("length", &AnimationClip::_length);
    fields.Add("loop", &AnimationClip::_loop);
    fields.Add("tracks", &AnimationClip::_tracks);
    fields.Add("events", &AnimationClip::_events);
}

std::string AnimationClip::ClipName() const {
    if (!_name.empty()) {
        return _name;
    }
    // An unnamed clip goes by the last part of its asset path: "Units/Run" gives "Run".
    const std::string& path = Name();
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

float AnimationClip::Length() const {
    if (_length > 0) {
        return _length;
    }
    float end = 0;
    for (const ClipTrack& track : _tracks) {
        end = std::max(end, track.EndTime());
    }
    return end;
}

float AnimationClip::LocalTime(double time) const {
    const float length = Length();
    // Also keeps fmod from dividing by zero, which would give NaN.
    if (length <= 0) {
        return 0;
    }
    // For a length of 2, time 5 gives 1 when looping and 2 when not. Time 2 itself wraps to 0 in a
    // loop, and negative times give 0 either way.
    if (_loop) {
        return static_cast<float>(std::fmod(std::max(0.0, time), static_cast<double>(length)));
    }
    return static_cast<float>(std::clamp(time, 0.0, static_cast<double>(length)));
}

}  // namespace rotfang
