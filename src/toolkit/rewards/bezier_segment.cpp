/*
 * Evaluates the curve a reward flies along and the direction of its path. Positions come from
 * repeated interpolation, rotations from two nearby positions, and UpdatePointB replaces the far
 * end, control point included, while A stays as it was made.
 */
#include "toolkit/rewards/bezier_segment.hpp"

#include "engine/render/camera.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/canvas.hpp"
#include "toolkit/rewards/a_to_b_utiles.hpp"

namespace rotfang {

void BesierPointInput::Describe(Fields<BesierPointInput>& fields) {
    fields.Add("point", &BesierPointInput::Point);
    fields.Add("tangent", &BesierPointInput::Tangent);
    fields.Add("canvas", &BesierPointInput::Canvas);
}

BesierPoint::BesierPoint(const BesierPointInput& input) {
    if (const SceneObject* point = input.Point.Get()) {
        Point = point->GetTransform().Position();
    }
    const SceneObject* tangent = input.Tangent.Get();
    // Falls back on the point set just above, so a missing tangent puts the control point on the
    // end itself.
    Tangent = tangent != nullptr ? tangent->GetTransform().Position() : Point;
}

BezierSegment::BezierSegment(BesierPoint pointA, BesierPoint pointB, BesierPointInput inputPointA,
                             BesierPointInput inputPointB, Camera* mainCamera, float distance)
    : _pointA(pointA),
      _pointB(pointB),
      _inputPointA(inputPointA),
      _inputPointB(inputPointB),
      _mainCamera(mainCamera),
      _distance(distance) {}

Vec3 BezierSegment::EvaluatePosition(float t) const {
    // Three rounds of interpolation reduce four points to one. In one dimension, with points 0, 0,
    // 10, 10 and t 0.5, they give 0, 5, 10, then 2.5, 7.5, then 5.
    const Vec3 q0 = LerpUnclamped(_pointA.Point, _pointA.Tangent, t);
    const Vec3 q1 = LerpUnclamped(_pointA.Tangent, _pointB.Tangent, t);
    const Vec3 q2 = LerpUnclamped(_pointB.Tangent, _pointB.Point, t);
    const Vec3 r0 = LerpUnclamped(q0, q1, t);
    const Vec3 r1 = LerpUnclamped(q1, q2, t);
    return LerpUnclamped(r0, r1, t);
}

Quat BezierSegment::EvaluateRotation(float progress) const {
    // At progress 1 the second sample lies at 1.05, which works because positions are not clamped.
    // In a reversed flight this backward direction is the direction of travel.
    return LookRotation(EvaluatePosition(progress) - EvaluatePosition(progress + PROGRESS_OFFSET), axis::Up);
}

void BezierSegment::UpdatePointB() {
    if (_inputPointB) {
        _pointB = AtoBUtiles::PreparePoint(*_inputPointB, _mainCamera.Get(), _distance);
    }
}

}  // namespace rotfang
