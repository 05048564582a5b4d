#pragma once

#include "engine/animation/timeline.hpp"
#include "engine/core/routine.hpp"
#include "engine/scene/component.hpp"

namespace rotfang {

class TimelinePlayer;

/// Lets a tutorial script carry a unit (the player) in an animated container: the unit walks into the
/// container and rides it while attached, and stands where it is when let out. The container is the
/// unit's parent when the scene is made.
class SyncedTutorialTransform : public Component, public MarkerReceiver {
public:
    /// Game seconds the walk in may take before the rest is closed at once.
    static constexpr float WalkTimeout = 2;
    static constexpr float ArrivedDistance = 0.2f;
    static constexpr float SnapTime = 0.2f;

    static void Describe(Fields<SyncedTutorialTransform>&) {}

    void Awake() override;
    void Start() override;

    void OnNotify(TimelinePlayer& origin, const Marker& marker) override;

    SceneObject* Container() const { return _container.Get(); }
    bool IsAttached() const;

private:
    Routine Walk(bool shouldPauseTutorial);
    void Listen(TimelinePlayer& director);

    Ref<SceneObject> _container;
};

}  // namespace rotfang
