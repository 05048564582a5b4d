#pragma once

#include "engine/content/fields.hpp"
#include "engine/core/curve.hpp"
#include "engine/core/ref.hpp"

namespace rotfang {

/// How the items of a flight move: curves over progress 0..1, times in seconds, angles in degrees; every
/// "randomize" is the largest fraction taken off its value at random.
struct MotionData {
    static void Describe(Fields<MotionData>& fields);

    Curve CurveXOffset = Curve::Linear(0, 0, 1, 0);
    Curve CurveProgressRemap = Curve::Linear(0, 0, 1, 1);
    Curve CurveFallowDirection = Curve::Linear(0, 1, 1, 1);
    Curve CurveRotationRemap = Curve::Linear(0, 0, 1, 1);
    float Duration = 3;
    float RandomizeDuration = 0;
    float StartDelay = 0;
    float MaxMotionRadius = 1;
    float RandomizeMotionRadius = 1;
    float ScaleStart = 3;
    float ScaleEnd = 1;
    float StartAngleOffset = 0;
    float StartRandomAngle = 360;
    float RotationTargetAngle = 0;
    float RandomizeRotationTarget = 0;

    float RandomizedRightOffset() const;
    float RandomizedDuration() const;
    float RandomizedStartAngle() const;
    float RandomizedDestinationAngle() const;
};

/// An authored motion of flying rewards.
class MotionPresetAsset : public Object {
public:
    static void Describe(Fields<MotionPresetAsset>& fields);

    MotionData Data;
};

}  // namespace rotfang
