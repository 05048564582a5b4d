/*
 * Attaches the object to its container, or detaches it, when the tutorial's timeline says so.
 * `Start` registers with the current director and with each later one; `OnNotify` reacts to the
 * attach marker, and attaching starts `Walk`, which moves the unit to the container, eases it into
 * the exact pose and can hold the timeline meanwhile.
 */
#include "missions/tutorial/synced_tutorial_transform.hpp"

#include "combat/units/humanoid.hpp"
#include "engine/animation/timeline_player.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/scene_object.hpp"
#include "missions/tutorial/tutorial_markers.hpp"
#include "missions/tutorial/tutorial_room_controller.hpp"
#include "toolkit/tweens/fast_tween.hpp"

namespace rotfang {

namespace {

// Moves the physics body along with the transform and stops it, so the two agree and no leftover
// velocity carries the object on.
void Place(SceneObject& object, Vec3 position) {
    object.GetTransform().SetPosition(position);
    if (auto* body = object.GetComponent<Rigidbody>()) {
        body->SetPosition(position);
        body->SetVelocity(Vec3{0});
    }
}

}  // namespace

bool SyncedTutorialTransform::IsAttached() const {
    return GetSceneObject().Parent() != nullptr;
}

void SyncedTutorialTransform::Awake() {
    // The container is whatever parent the object has now, so it must start out as the container's
    // child; detaching later clears the parent but not this.
    _container = GetSceneObject().Parent();
}

void SyncedTutorialTransform::Start() {
    TutorialRoomController* tutorial = TutorialRoomController::Instance();
    if (tutorial == nullptr) {
        return;
    }
    if (TimelinePlayer* director = tutorial->ActiveDirector()) {
        Listen(*director);
    }
    tutorial->DirectorChanged.Add(this, [this](TimelinePlayer& director) { Listen(director); });
}

void SyncedTutorialTransform::Listen(TimelinePlayer& director) {
    // Removed first, so a director announced twice still notifies this object once.
    director.RemoveReceiver(*this);
    director.AddReceiver(*this);
}

void SyncedTutorialTransform::OnNotify(TimelinePlayer&, const Marker& marker) {
    const auto* attach = dynamic_cast<const SetPlayerAttachedToNullObjectMarker*>(&marker);
    if (attach == nullptr || !attach->TryConsume()) {
        return;
    }
    const bool isAttached = IsAttached();
    // The marker has been consumed by now, even if the object is already in the wanted state and
    // nothing happens.
    if (attach->SetAttached() == isAttached) {
        return;
    }
    SceneObject* container = _container.Get();
    if (attach->SetAttached() && container == nullptr) {
        return;
    }
    GetSceneObject().SetParent(attach->SetAttached() ? container : nullptr, true);
    if (attach->SetAttached()) {
        StartRoutine(Walk(attach->ShouldPauseTutorial()));
    }
}

Routine SyncedTutorialTransform::Walk(bool shouldPauseTutorial) {
    if (shouldPauseTutorial) {
        if (TutorialRoomController* tutorial = TutorialRoomController::Instance()) {
            tutorial->PauseTimeline();
        }
    }
    Humanoid* unit = GetComponent<Humanoid>();
    const double deadline = GameTime().GameTime() + WalkTimeout;
    Vec3 position = GetTransform().Position();
    while (unit != nullptr && _container) {
        co_yield NextFixedStep{};
        // Read anew on each step, as the container may itself be moving.
        const Vec3 target = _container->GetTransform().Position();
        if (GameTime().GameTime() > deadline || glm::distance(target, position) < ArrivedDistance) {
            // Arrival and timeout both leave the loop rather than the routine, so the easing, the
            // animator's reset and the timeline's resuming below still run.
            break;
        }
        const Vec3 toward = target - position;
        const float step = unit->MovementSpeed() * Time::FixedDeltaTime;
        // The last step lands on the target instead of passing it, which also keeps a zero vector
        // away from `normalize`. With a step of 0.1, a target 0.3 away is 0.2 away afterwards.
        position = glm::length(toward) <= step ? target : position + glm::normalize(toward) * step;
        Place(GetSceneObject(), position);
        unit->UnitAnimator().SetMovementSpeed(1);
        unit->RotateTowards(toward);
    }

    // Taken after the walk, so the easing covers whatever distance and turn are left, down to the
    // parent's origin and no rotation. Without a `Humanoid` the walk is skipped and this does all
    // the moving.
    const Vec3 fromPosition = GetTransform().LocalPosition();
    const Quat fromRotation = GetTransform().LocalRotation();
    co_yield FastTween::Tween(0.0f, 1.0f, SnapTime, [this, fromPosition, fromRotation](float t) {
        GetTransform().SetLocalPosition(glm::mix(fromPosition, Vec3{0}, t));
        GetTransform().SetLocalRotation(glm::slerp(fromRotation, Quat{1, 0, 0, 0}, t));
    });

    if (unit != nullptr) {
        unit->Move(Vec3{0});
        unit->UnitAnimator().SetMovementSpeed(0);
    }
    if (shouldPauseTutorial) {
        if (TutorialRoomController* tutorial = TutorialRoomController::Instance()) {
            tutorial->ResumeTimeline();
        }
    }
}

}  // namespace rotfang
