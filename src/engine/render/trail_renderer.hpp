#pragma once

#include "engine/content/fields.hpp"
#include "engine/core/curve.hpp"
#include "engine/core/math.hpp"
#include "engine/render/particle_values.hpp"
#include "engine/scene/component.hpp"

#include <span>
#include <vector>

namespace rotfang {

/// A band left behind by its moving object, each point fading out `time` seconds after it was laid. Its
/// width (times `widthCurve`) and colour (times `gradient`) run from the head (0) to the oldest point
/// (1). A point is laid once the object has moved `minVertexDistance` from the last one.
///
///     TrailRenderer: {time: 0.25, width: 0.3, widthCurve: [[0, 1], [1, 0]], gradient: [[0, "#FFE94A"], [1,
///     "#FFE94A00"]]}
///
/// It starts afresh each time it is enabled, so that a pooled bullet does not draw a streak from where it
/// was put away.
class TrailRenderer : public Component {
public:
    struct Point {
        Vec3 position{0};
        float laid = 0;  ///< On the trail's own clock, in seconds.
    };

    static void Describe(Fields<TrailRenderer>& fields);

    void OnEnable() override;
    void LateUpdate() override;

    /// Drops every point laid so far.
    void Clear();
    bool Emitting() const { return _emitting; }
    /// While not emitting it lays no points, and the ones laid fade out.
    void SetEmitting(bool emitting) { _emitting = emitting; }
    float Time() const { return _time; }
    void SetTime(float seconds) { _time = seconds; }
    float Width() const { return _width; }
    void SetWidth(float width) { _width = width; }
    void SetWidthCurve(Curve curve) { _widthCurve = std::move(curve); }
    void SetGradient(Gradient gradient) { _gradient = std::move(gradient); }
    void SetColor(Color color) { _color = color; }
    bool Additive() const { return _additive; }

    /// The points laid, oldest first.
    std::span<const Point> Points() const { return _points; }
    /// Seconds since a point was laid.
    float AgeOf(const Point& point) const { return _clock - point.laid; }
    float WidthAt(float along) const;
    Color ColorAt(float along) const;

private:
    float _time = 0.3f;
    float _width = 0.2f;
    Curve _widthCurve;
    Color _color = Color::White;
    Gradient _gradient;
    float _minVertexDistance = 0.1f;
    bool _emitting = true;
    bool _additive = false;

    std::vector<Point> _points;
    float _clock = 0;
};

}  // namespace rotfang
