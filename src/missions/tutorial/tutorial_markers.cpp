/*
 * Keeps tutorial markers to a single use. TryConsume flips a flag stored in the marker itself, and
 * ResetTutorialMarkers clears those flags when a tutorial scene is set up, because the timeline
 * that owns the markers is shared.
 */
#include "missions/tutorial/tutorial_markers.hpp"

namespace rotfang {

bool TutorialMarker::TryConsume() const {
    if (_didConsume) {
        return false;
    }
    _didConsume = true;
    return true;
}

void SetPlayerControlMarker::Describe(Fields<SetPlayerControlMarker>& fields) {
    fields.Inherit<TutorialMarker>();
    fields.Add("setActive", &SetPlayerControlMarker::_setActive);
}

void SetPlayerAttachedToNullObjectMarker::Describe(Fields<SetPlayerAttachedToNullObjectMarker>& fields) {
    fields.Inherit<TutorialMarker>();
    fields.Add("setAttached", &SetPlayerAttachedToNullObjectMarker::_setAttached);
    fields.Add("shouldPauseTutorial", &SetPlayerAttachedToNullObjectMarker::_shouldPauseTutorial);
}

void ResetTutorialMarkers(const Timeline& timeline) {
    const auto reset = [](const std::vector<std::unique_ptr<Marker>>& markers) {
        for (const auto& marker : markers) {
            if (const auto* tutorial = dynamic_cast<const TutorialMarker*>(marker.get())) {
                tutorial->ResetConsumption();
            }
        }
    };
    // Markers sit on the timeline itself or on its tracks, so both lists are walked. Markers of
    // other kinds fail the cast and are left alone.
    reset(timeline.Markers());
    for (const auto& track : timeline.Tracks()) {
        reset(track->markers);
    }
}

}  // namespace rotfang
