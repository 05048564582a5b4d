/*
 * Holds a line's points and answers what a renderer asks of them: where they lie in the world, and
 * how wide and what colour the band is along its length. Points are kept as given and placed by
 * the object only when read.
 */
#include "engine/render/line_renderer.hpp"

#include "engine/scene/transform.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace rotfang {

void LineRenderer::Describe(Fields<LineRenderer>& fields) {
    fields.Add("positions", &LineRenderer::_positions);
    fields.Add("worldSpace", &LineRenderer::_worldSpace);
    fields.Bounded("width", &LineRenderer::_width, 0, 1000);
    fields.Add("widthCurve", &LineRenderer::_widthCurve);
    fields.Add("color", &LineRenderer::_color);
    fields.Add("gradient", &LineRenderer::_gradient);
    fields.Add("additive", &LineRenderer::_additive);
}

void LineRenderer::SetPositionCount(int count) {
    // A negative count empties the list; cast unclamped it would ask for a huge size.
    _positions.resize(static_cast<std::size_t>(std::max(count, 0)), Vec3{0});
}

void LineRenderer::SetPosition(int index, Vec3 position) {
    // An index equal to the count is refused too, so SetPositionCount has to grow the line first.
    if (index < 0 || index >= PositionCount()) {
        throw std::out_of_range(fmt::format("A line of {} points has no point {}", PositionCount(), index));
    }
    _positions[static_cast<std::size_t>(index)] = position;
}

std::vector<Vec3> LineRenderer::WorldPositions() const {
    if (_worldSpace) {
        return _positions;
    }
    const Mat4 toWorld = GetTransform().LocalToWorld();
    std::vector<Vec3> world;
    world.reserve(_positions.size());
    for (const Vec3& position : _positions) {
        // The fourth part of 1 lets the object's translation apply.
        world.emplace_back(toWorld * Vec4(position, 1));
    }
    return world;
}

float LineRenderer::WidthAt(float along) const {
    return _width * (_widthCurve.Empty() ? 1 : _widthCurve.Evaluate(along));
}

Color LineRenderer::ColorAt(float along) const {
    return _gradient.Empty() ? _color : _color * _gradient.Evaluate(along);
}

}  // namespace rotfang
