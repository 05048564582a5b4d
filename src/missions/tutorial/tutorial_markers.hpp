#pragma once

#include "engine/animation/timeline.hpp"

namespace rotfang {

/// A moment of a tutorial script that acts at most once: a script held in a loop passes it again and
/// again, and only the first pass counts.
class TutorialMarker : public Marker {
public:
    static void Describe(Fields<TutorialMarker>& fields) { fields.Inherit<Marker>(); }

    bool DidConsume() const { return _didConsume; }
    /// False when it was consumed already; otherwise marks it consumed.
    bool TryConsume() const;
    /// A fresh tutorial scene plays its scripts from the start.
    void ResetConsumption() const { _didConsume = false; }

private:
    // The timeline is shared content; being passed is the only thing about a marker that changes.
    mutable bool _didConsume = false;
};

/// Hands the controls to the player (and wakes the room's zombies), or takes them away.
class SetPlayerControlMarker : public TutorialMarker {
public:
    static void Describe(Fields<SetPlayerControlMarker>& fields);

    bool SetActive() const { return _setActive; }

private:
    bool _setActive = true;
};

/// Lays the room's path grid again, once what blocks the way has moved.
class RefreshPathfindingControlMarker : public TutorialMarker {
public:
    static void Describe(Fields<RefreshPathfindingControlMarker>& fields) { fields.Inherit<TutorialMarker>(); }
};

/// Puts the player into the animated container that carries it through a scene, walking it in, or lets it
/// out again where it stands.
class SetPlayerAttachedToNullObjectMarker : public TutorialMarker {
public:
    static void Describe(Fields<SetPlayerAttachedToNullObjectMarker>& fields);

    bool SetAttached() const { return _setAttached; }
    bool ShouldPauseTutorial() const { return _shouldPauseTutorial; }

private:
    bool _setAttached = true;
    bool _shouldPauseTutorial = false;
};

/// Makes every tutorial marker of the timeline fresh again.
void ResetTutorialMarkers(const Timeline& timeline);

}  // namespace rotfang
