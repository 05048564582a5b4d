#pragma once

#include "engine/content/fields.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

#include <optional>

namespace rotfang {

class Camera;
class Canvas;
class SceneObject;

/// Where one end of a flight is authored: an object of the world or an element of the interface (then
/// `Canvas` is set), and where its control point is.
struct BesierPointInput {
    static void Describe(Fields<BesierPointInput>& fields);

    Ref<SceneObject> Point;
    Ref<SceneObject> Tangent;
    Ref<rotfang::Canvas> Canvas;
};

/// One end of a curve and its control point, in the world.
struct BesierPoint {
    BesierPoint() = default;
    BesierPoint(Vec3 point, Vec3 tangent) : Point(point), Tangent(tangent) {}
    /// The world positions of the input's two objects (the point's own for a missing one).
    explicit BesierPoint(const BesierPointInput& input);

    Vec3 Point{0};
    Vec3 Tangent{0};
};

/// A cubic Bezier curve from A to B. When it was made from inputs, B can be found again from its input, so
/// that a flight follows a target that moves.
class BezierSegment {
public:
    /// How far ahead of a point the path's direction there is taken.
    static constexpr float PROGRESS_OFFSET = 0.05f;

    BezierSegment() = default;
    BezierSegment(BesierPoint pointA, BesierPoint pointB) : _pointA(pointA), _pointB(pointB) {}
    BezierSegment(BesierPoint pointA, BesierPoint pointB, BesierPointInput inputPointA, BesierPointInput inputPointB,
                  Camera* mainCamera, float distance);
    BezierSegment(Vec3 pointA, Vec3 tangentA, Vec3 pointB, Vec3 tangentB)
        : _pointA(pointA, tangentA), _pointB(pointB, tangentB) {}

    const BesierPoint& PointA() const { return _pointA; }
    const BesierPoint& PointB() const { return _pointB; }

    /// Not clamped: progress outside 0..1 runs on along the curve.
    Vec3 EvaluatePosition(float progress) const;
    /// Looks back toward where the path comes from, world up as up.
    Quat EvaluateRotation(float progress) const;
    /// Finds B again from its input; a segment made without one keeps its B.
    void UpdatePointB();

private:
    BesierPoint _pointA;
    BesierPoint _pointB;
    std::optional<BesierPointInput> _inputPointA;
    std::optional<BesierPointInput> _inputPointB;
    Ref<Camera> _mainCamera;
    float _distance = 0;
};

}  // namespace rotfang
