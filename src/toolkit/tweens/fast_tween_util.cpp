/*
 * Swells an object by running single 0-to-1 pulses and mapping each onto its local scale.
 */
#include "toolkit/tweens/fast_tween_util.hpp"

namespace rotfang {
namespace {

Routine PulsateScale(Ref<SceneObject> target, int pulsationAmount, float pulsationDuration, float targetScale,
                     Vec3 startScale) {
    // Read once, before the first pulse changes the scale. An object at scale 2 with a
    // `targetScale` of 1.1 swings from 1 to 2.2 and ends at 1.
    const Vec3 peak = target->GetTransform().LocalScale() * targetScale;
    for (int pulse = 0; pulse < pulsationAmount; ++pulse) {
        co_yield FastTween::Pulsate(0, 1, pulsationDuration, [&target, peak, startScale](float p) {
            target->GetTransform().SetLocalScale(LerpUnclamped(startScale, peak, p));
        });
    }
}

}  // namespace

Routine FastTweenUtil::PulsateObject(Transform& target, int pulsationAmount, float pulsationDuration,
                                     float targetScale) {
    return PulsateScale(Ref<SceneObject>(target.GetSceneObject()), pulsationAmount, pulsationDuration, targetScale,
                        StartScale);
}

}  // namespace rotfang
