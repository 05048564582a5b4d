/*
 * Lights or hides a star's full picture, and can fly it along a path before letting it settle with
 * a pulse. The flight and the pulse run in sequence inside one routine, whose id goes back to the
 * caller.
 */
#include "menus/worlds/star_display_item.hpp"

#include "engine/content/fields.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "toolkit/tweens/fast_tween.hpp"
#include "toolkit/tweens/fast_tween_util.hpp"
#include "toolkit/tweens/spline_path.hpp"

namespace rotfang {

namespace {

/// One swell of the landed star, out and back.
constexpr int LandingPulses = 1;

}  // namespace

void StarDisplayItem::Describe(Fields<StarDisplayItem>& fields) {
    fields.Required("fullImage", &StarDisplayItem::_fullImage);
    fields.Add("starAnimationTime", &StarDisplayItem::_starAnimationTime);
    fields.Add("starScaleAmount", &StarDisplayItem::_starScaleAmount);
    fields.Add("starScaleTime", &StarDisplayItem::_starScaleTime);
}

void StarDisplayItem::Display(bool isFull) {
    _fullImage->SetActive(isFull);
}

RoutineId StarDisplayItem::Animate(const SplinePath& path) {
    _fullImage->SetActive(true);
    // The lambda captures nothing: the reference and the path come in as parameters, which live in
    // the coroutine's frame. Captures would belong to the temporary closure and be gone after the
    // first suspension.
    return StartRoutine([](Ref<StarDisplayItem> self, SplinePath copy) -> Routine {
        Transform& star = self->_fullImage->GetTransform();
        co_yield FastTween::Tween(0.0f, 1.0f, self->_starAnimationTime,
                                  [&star, &copy](float t) { star.SetPosition(copy.Evaluate(t)); });
        // A local position of zero puts the picture back on its parent, wherever the path ended.
        star.SetLocalPosition(Vec3{0});
        co_yield FastTweenUtil::PulsateObject(star, LandingPulses, self->_starScaleTime, self->_starScaleAmount);
    }(Ref<StarDisplayItem>(*this), path));
}

}  // namespace rotfang
