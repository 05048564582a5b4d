#include "menus/worlds/star_display_item.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/graphic.hpp"
#include "toolkit/tweens/fast_tween.hpp"

namespace rotfang {

void StarDisplayItem::Describe(Fields<StarDisplayItem>& fields) {
    fields.Required("fullImage", &StarDisplayItem::_fullImage);
    fields.Add("starAnimationTime", &StarDisplayItem::_starAnimationTime);
    fields.Add("starScaleAmount", &StarDisplayItem::_starScaleAmount);
    fields.Add("starScaleTime", &StarDisplayItem::_starScaleTime);
}

void StarDisplayItem::Display(bool isFull) {
    _fullImage->GetSceneObject().SetActive(isFull);
}

TweenId StarDisplayItem::Animate(const std::vector<Vec3>& spline) {
    if (spline.empty()) {
        return 0;
    }
    tweens::Kill(_pathTween);
    Transform& star = _fullImage->GetTransform();
    star.SetPosition(spline.front());
    _fullImage->GetSceneObject().SetActive(true);
    const std::vector<Vec3> rest(spline.begin() + 1, spline.end());
    Tween& path = tweens::Path(
        _fullImage->GetSceneObject(), [&star] { return star.Position(); },
        [&star](Vec3 position) { star.SetPosition(position); }, rest, _starAnimationTime);
    path.OnComplete([self = Ref<StarDisplayItem>(*this)] {
        if (StarDisplayItem* item = self.Get()) {
            item->Land();
        }
    });
    _pathTween = path.Id();
    return _pathTween;
}

void StarDisplayItem::Land() {
    Transform& star = _fullImage->GetTransform();
    star.SetLocalPosition(Vec3(0));
    StartRoutine(FastTween::Pulsate(1, _starScaleAmount, _starScaleTime,
                                    [&star](float scale) { star.SetLocalScale(Vec3(scale)); }));
}

}  // namespace rotfang
