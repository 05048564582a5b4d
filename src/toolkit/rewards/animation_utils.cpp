/*
 * Runs a flight as one outer routine that starts an inner routine for each item and then waits for
 * them all. The two levels share a pending count, which each item lowers once in Land.
 * AnimationProcess draws an item's random values once, then lets EvalueteValue drive Place with
 * progress from 0 to 1. The shared segment is refreshed on each placement, so items follow a
 * moving end B.
 */
#include "toolkit/rewards/animation_utils.hpp"

#include "engine/scene/application.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "toolkit/rewards/a_to_b_item.hpp"

#include <glm/gtc/quaternion.hpp>

namespace rotfang::AnimationUtils {

namespace {

/// One item's draws and where it starts.
struct Flight {
    float radius;
    float duration;
    Vec3 startSpin;
    Vec3 endSpin;
    Vec3 startScale;
    Vec3 endScale;
    Quat startRotation;
};

void Place(AtoBItem& item, BezierSegment& segment, const MotionData& motion, const Flight& flight, float p) {
    if (SceneObject* spin = item.RotationOffset.Get()) {
        const float spinProgress = Clamp01(motion.CurveRotationRemap.Evaluate(p));
        spin->GetTransform().SetLocalEulerAngles(LerpUnclamped(flight.startSpin, flight.endSpin, spinProgress));
    }
    // Remapped progress is left unclamped for the position, so a curve may overshoot the ends, but
    // it is clamped for the scale. With scales 3 to 1, a value of 0.25 gives 2.5.
    const float c = motion.CurveProgressRemap.Evaluate(p);
    if (SceneObject* holder = item.BodyHolder.Get()) {
        Transform& transform = holder->GetTransform();
        transform.SetLocalPosition(axis::Right * (motion.CurveXOffset.Evaluate(p) * flight.radius));
        transform.SetLocalScale(LerpUnclamped(flight.startScale, flight.endScale, Clamp01(c)));
    }
    // B has to be refreshed before the position and rotation are evaluated from it.
    segment.UpdatePointB();
    Transform& transform = item.GetTransform();
    transform.SetPosition(segment.EvaluatePosition(c));
    // Clamped because glm::lerp accepts only 0 to 1 for quaternions. Its result is shorter than
    // unit length between two different rotations, hence the normalize.
    const float follow = Clamp01(motion.CurveFallowDirection.Evaluate(c));
    transform.SetRotation(glm::normalize(glm::lerp(flight.startRotation, segment.EvaluateRotation(c), follow)));
}

void Land(const std::shared_ptr<int>& pending, AtoBItem* item, const ItemCallback& onReleaseItem,
          const Callback& onComplete) {
    (*pending)--;
    if (item != nullptr && onReleaseItem) {
        onReleaseItem(*item);
    }
    if (onComplete) {
        onComplete();
    }
}

}  // namespace

Routine StartAnimationProcesses(std::vector<Ref<AtoBItem>> items, std::shared_ptr<BezierSegment> segment,
                                MotionData motionData, Ref<Component> host, ItemCallback onReleaseItem, bool reverse,
                                Callback onCompleteItem, Callback onCompleteAllItems) {
    // Counts every item before the first one starts, so an early landing cannot bring it to zero
    // while others still wait for their delay.
    auto pending = std::make_shared<int>(static_cast<int>(items.size()));
    for (const Ref<AtoBItem>& item : items) {
        if (!host) {
            co_return;
        }
        host->StartRoutine(
            AnimationProcess(item, segment, motionData, pending, onReleaseItem, onCompleteItem, reverse));
        // The delay also follows the last item: three items at 0.2 seconds hold the completion
        // back for at least 0.6 seconds. Without a delay they all start in one pass.
        if (motionData.StartDelay > 0) {
            co_yield Seconds{motionData.StartDelay};
        }
    }
    while (*pending > 0) {
        co_yield NextFrame{};
    }
    if (onCompleteAllItems) {
        onCompleteAllItems();
    }
}

Routine AnimationProcess(Ref<AtoBItem> item, std::shared_ptr<BezierSegment> segment, MotionData motionData,
                         std::shared_ptr<int> pending, ItemCallback onReleaseItem, Callback onComplete, bool reverse) {
    if (!item) {
        Land(pending, nullptr, onReleaseItem, onComplete);
        co_return;
    }
    item->GetSceneObject().SetActive(true);
    Flight flight{};
    flight.radius = motionData.RandomizedRightOffset();
    flight.duration = motionData.RandomizedDuration();
    const float startAngle = motionData.RandomizedStartAngle();
    const float addedSpin = motionData.RandomizedDestinationAngle();
    // Angles are interpolated as numbers, so whole turns survive: a start of 90 with 360 added
    // spins from 90 to 450.
    flight.startSpin = {0, 0, startAngle};
    flight.endSpin = {0, 0, startAngle + addedSpin};
    flight.startScale = Vec3(motionData.ScaleStart);
    flight.endScale = Vec3(motionData.ScaleEnd);
    flight.startRotation = segment->EvaluateRotation(0);

    // The callback refers to motionData and flight in this routine's own frame, which stays
    // suspended while the inner routine runs. Reverse flips the progress, so the item flies from B
    // to A.
    co_yield EvalueteValue(flight.duration, [item, segment, &motionData, &flight, reverse](float value) {
        if (AtoBItem* alive = item.Get()) {
            Place(*alive, *segment, motionData, flight, reverse ? 1 - value : value);
        }
    });

    // An item destroyed on the way is null here: its release is skipped, but it still counts as
    // landed.
    Land(pending, item.Get(), onReleaseItem, onComplete);
}

Routine EvalueteValue(float duration, std::function<void(float)> onProgress) {
    float clock = 0;
    onProgress(0);
    while (true) {
        co_yield NextFrame{};
        clock += GameTime().DeltaTime();
        // Tested before the division, so a duration of zero or less ends after one frame without
        // dividing. With a duration of 1 and frames of 0.4, the reports are 0, 0.4, 0.8 and 1.
        if (clock >= duration) {
            break;
        }
        onProgress(clock / duration);
    }
    onProgress(1);
}

}  // namespace rotfang::AnimationUtils
