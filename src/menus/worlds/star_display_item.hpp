#pragma once

#include "engine/content/fields.hpp"
#include "engine/scene/component.hpp"

namespace rotfang {

class SplinePath;

/// A star of the boss progress: shown full or empty, or flown along a path to its place, where it lands
/// with a pulse. The star's full picture is a child, so that it can leave its place and come back.
///
///     StarDisplayItem: {fullImage: Full, starAnimationTime: 2, starScaleAmount: 1.2, starScaleTime: 0.3}
class StarDisplayItem : public Component {
public:
    static void Describe(Fields<StarDisplayItem>& fields);

    void Display(bool isFull);
    /// Shows the full star and flies it from the path's start to its end over the animation time, in game
    /// time; then it sits in its place again and pulses once. The path is in world space and is copied.
    RoutineId Animate(const SplinePath& path);

private:
    Ref<SceneObject> _fullImage;
    float _starAnimationTime = 2;
    float _starScaleAmount = 1.2f;
    float _starScaleTime = 0.3f;
};

}  // namespace rotfang
