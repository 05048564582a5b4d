#pragma once

namespace rotfang {

/// The shapes a tween's progress can take, from 0 at its start to 1 at its end.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// The eased progress at t in [0, 1]; back and elastic shapes leave [0, 1] on the way.
float EaseValue(Ease ease, float t);

}  // namespace rotfang
