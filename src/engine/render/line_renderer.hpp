#pragma once

#include "engine/content/fields.hpp"
#include "engine/core/curve.hpp"
#include "engine/core/math.hpp"
#include "engine/render/particle_values.hpp"
#include "engine/scene/component.hpp"

#include <span>
#include <vector>

namespace rotfang {

/// A band through a list of points, turned to face the camera, such as an aim laser or a tether. Its
/// width (times `widthCurve` along its length, when given) and colour (or `gradient`) run from the first
/// point to the last:
///
///     LineRenderer: {width: 0.08, gradient: [[0, "#FF2FB0"], [1, "#FF2FB000"]], worldSpace: true}
class LineRenderer : public Component {
public:
    static void Describe(Fields<LineRenderer>& fields);

    int PositionCount() const { return static_cast<int>(_positions.size()); }
    /// Keeps the first points and puts new ones at the origin.
    void SetPositionCount(int count);
    Vec3 Position(int index) const { return _positions.at(static_cast<std::size_t>(index)); }
    void SetPosition(int index, Vec3 position);
    void SetPositions(std::span<const Vec3> positions) { _positions.assign(positions.begin(), positions.end()); }
    std::span<const Vec3> Positions() const { return _positions; }
    /// The points in the world: as they are in world space, else placed by the object.
    std::vector<Vec3> WorldPositions() const;

    void SetWorldSpace(bool world) { _worldSpace = world; }
    float Width() const { return _width; }
    void SetWidth(float width) { _width = width; }
    void SetWidthCurve(Curve curve) { _widthCurve = std::move(curve); }
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    void SetGradient(Gradient gradient) { _gradient = std::move(gradient); }
    bool Additive() const { return _additive; }

    /// The width and colour at a share of the length (0 at the first point, 1 at the last).
    float WidthAt(float along) const;
    Color ColorAt(float along) const;

private:
    std::vector<Vec3> _positions;
    bool _worldSpace = true;
    float _width = 0.1f;
    Curve _widthCurve;
    Color _color = Color::White;
    Gradient _gradient;
    bool _additive = false;
};

}  // namespace rotfang
