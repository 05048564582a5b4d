/*
 * Reports the player's step into a doorway. There are two ways in: the trigger event, and a check
 * one frame after Open for a player who already stands there. Both end in ReportPlayerEntered,
 * which plays the clip, raises the event and drops its subscribers, so the opener must subscribe
 * anew for each report.
 */
#include "missions/rooms/door.hpp"

#include "combat/units/layers.hpp"
#include "engine/animation/animator.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/scene_object.hpp"
#include "toolkit/core/safe_invoke.hpp"

#include <algorithm>

namespace rotfang {

namespace {

constexpr const char* OpenedTrigger = "Opened";

bool OnPlayerLayer(const SceneObject& object) {
    return object.Layer() == Layers::Player || object.Layer() == Layers::PlayerNoClip;
}

}  // namespace

void Door::Describe(Fields<Door>& fields) {
    fields.Add("direction", &Door::_direction);
    fields.Add("enterClip", &Door::_enterClip);
}

void Door::Open() {
    if (auto* animator = GetSceneObject().GetComponentInChildren<Animator>()) {
        animator->SetTrigger(OpenedTrigger);
    }
    // Whoever waited in the doorway while it was shut has entered it already, and would never again.
    StopAllRoutines();
    // Earlier checks are stopped first, so opening twice in a row leaves a single check pending.
    StartRoutine(ReportPlayerAlreadyInside());
}

void Door::OnTriggerEnter(Collider& other) {
    if (IsPlayerCollider(other)) {
        ReportPlayerEntered();
    }
}

void Door::ReportPlayerEntered() {
    _enterClip.Play2D();
    SafeInvoke(OnPlayerEntered);
    // Clearing after the call gives each subscriber one report. A handler that subscribes again
    // while it is being called would be cleared here too, so that has to wait until the report is
    // over.
    OnPlayerEntered.Clear();
}

Routine Door::ReportPlayerAlreadyInside() {
    // The opener subscribes after opening: look once it has.
    co_yield NextFrame{};
    const Collider* trigger = GetSceneObject().GetComponent<Collider>();
    // An empty event means that nobody subscribed or that the trigger reported the player during
    // the wait; stopping here keeps the clip from playing a second time.
    if (trigger == nullptr || !trigger->Enabled() || OnPlayerEntered.Empty() || !Physics::Exists()) {
        co_return;
    }
    const Bounds bounds = trigger->GetBounds();
    // The box is the collider's world-aligned bounds, hence no rotation, and the mask takes in
    // both layers the player can be on.
    const std::vector<Collider*> inside = Physics::OverlapBox(
        bounds.center, bounds.extents, Identity, Masks::Player | LayerBit(Layers::PlayerNoClip), QueryTriggers::Ignore);
    if (std::ranges::any_of(inside, [](const Collider* found) { return IsPlayerCollider(*found); })) {
        ReportPlayerEntered();
    }
}

void Door::OnDestroy() {
    OnPlayerEntered.Clear();
}

bool IsPlayerCollider(const Collider& collider) {
    if (OnPlayerLayer(collider.GetSceneObject())) {
        return true;
    }
    // A collider on some other layer still counts when the rigidbody it is attached to stands on a
    // player layer.
    const Rigidbody* body = collider.AttachedRigidbody();
    return body != nullptr && OnPlayerLayer(body->GetSceneObject());
}

}  // namespace rotfang
