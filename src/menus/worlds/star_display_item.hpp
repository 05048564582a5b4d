#pragma once

#include "engine/animation/tween.hpp"
#include "engine/content/fields.hpp"
#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

#include <vector>

namespace rotfang {

class Image;

/// A star of a progress display: empty or filled, and able to fly its filled star in along a path, landing
/// with a pop where it belongs.
///
///     StarDisplayItem: {fullImage: Full, starAnimationTime: 2}
class StarDisplayItem : public Component {
public:
    static void Describe(Fields<StarDisplayItem>& fields);

    /// Shows the filled star, or only the empty one under it.
    void Display(bool isFull);
    /// Moves the filled star along the path's points in world space, from the first to the last, shows it as
    /// it starts and pops it in place as it lands. Gives the running path tween; 0 for a path with no point.
    TweenId Animate(const std::vector<Vec3>& spline);

private:
    void Land();

    Ref<Image> _fullImage;
    float _starAnimationTime = 2;
    float _starScaleAmount = 1.2f;
    float _starScaleTime = 0.3f;
    TweenId _pathTween = 0;
};

}  // namespace rotfang
