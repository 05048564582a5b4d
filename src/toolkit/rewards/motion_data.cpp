/*
 * Describes the motion settings and draws the random variations of one item. Each Randomized
 * method makes a new draw on every call, so AnimationProcess calls it once per item and keeps the
 * result for the whole flight.
 */
#include "toolkit/rewards/motion_data.hpp"

#include "engine/core/random.hpp"
#include "engine/scene/application.hpp"

namespace rotfang {

namespace {

/// A uniform draw from 0 to `max`.
float UpTo(float max) {
    return SharedRandom().Range(0.0f, max);
}

}  // namespace

void MotionData::Describe(Fields<MotionData>& fields) {
    fields.Add("curveXOffset", &MotionData::CurveXOffset);
    fields.Add("curveProgressRemap", &MotionData::CurveProgressRemap);
    fields.Add("curveFallowDirection", &MotionData::CurveFallowDirection);
    fields.Add("curveRotationRemap", &MotionData::CurveRotationRemap);
    fields.Add("duration", &MotionData::Duration);
    fields.Add("randomizeDuration", &MotionData::RandomizeDuration);
    fields.Add("startDelay", &MotionData::StartDelay);
    fields.Add("maxMotionRadius", &MotionData::MaxMotionRadius);
    fields.Add("randomizeMotionRadius", &MotionData::RandomizeMotionRadius);
    fields.Add("scaleStart", &MotionData::ScaleStart);
    fields.Add("scaleEnd", &MotionData::ScaleEnd);
    fields.Add("startAngleOffset", &MotionData::StartAngleOffset);
    fields.Add("startRandomAngle", &MotionData::StartRandomAngle);
    fields.Add("rotationTargetAngle", &MotionData::RotationTargetAngle);
    fields.Add("randomizeRotationTarget", &MotionData::RandomizeRotationTarget);
}

float MotionData::RandomizedRightOffset() const {
    // A radius of 2 with a fraction of 0.25 gives 1.5 to 2. At the default fraction of 1 it can
    // drop to 0, which leaves no sideways swing.
    return MaxMotionRadius - UpTo(MaxMotionRadius * RandomizeMotionRadius);
}

float MotionData::RandomizedDuration() const {
    // Randomness only shortens a flight: 3 seconds with a fraction of 0.5 lasts 1.5 to 3.
    return Duration - UpTo(Duration * RandomizeDuration);
}

float MotionData::RandomizedStartAngle() const {
    // Here the random part is an angle added on top, not a fraction: an offset of 45 with 360
    // random gives 45 to 405 degrees.
    return UpTo(StartRandomAngle) + StartAngleOffset;
}

float MotionData::RandomizedDestinationAngle() const {
    // This is the spin added to the start angle, not a final angle.
    return RotationTargetAngle - UpTo(RotationTargetAngle * RandomizeRotationTarget);
}

void MotionPresetAsset::Describe(Fields<MotionPresetAsset>& fields) {
    fields.Add("data", &MotionPresetAsset::Data);
}

}  // namespace rotfang
