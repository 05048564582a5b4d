/*
 * Lays and ages the points of a trail once a frame in `LateUpdate`, on a clock that advances by
 * game time, and gives the width and colour at any place along the band. New points go to the back
 * of the list, which keeps it sorted by age.
 */
#include "engine/render/trail_renderer.hpp"

#include "engine/scene/application.hpp"
#include "engine/scene/transform.hpp"

namespace rotfang {

void TrailRenderer::Describe(Fields<TrailRenderer>& fields) {
    fields.Bounded("time", &TrailRenderer::_time, 0, 3600);
    fields.Bounded("width", &TrailRenderer::_width, 0, 1000);
    fields.Add("widthCurve", &TrailRenderer::_widthCurve);
    fields.Add("color", &TrailRenderer::_color);
    fields.Add("gradient", &TrailRenderer::_gradient);
    fields.Bounded("minVertexDistance", &TrailRenderer::_minVertexDistance, 0, 1000);
    fields.Add("emitting", &TrailRenderer::_emitting);
    fields.Add("additive", &TrailRenderer::_additive);
}

void TrailRenderer::OnEnable() {
    Clear();
}

void TrailRenderer::Clear() {
    _points.clear();
}

void TrailRenderer::LateUpdate() {
    _clock += GameTime().DeltaTime();
    // Points expire before the check on emitting, so that a trail that has stopped still fades
    // out.
    std::erase_if(_points, [this](const Point& point) { return AgeOf(point) >= _time; });
    if (!_emitting) {
        return;
    }
    const Vec3 position = GetTransform().Position();
    // Once every point has expired, one is laid even if the object has not moved.
    if (_points.empty() || glm::distance(_points.back().position, position) >= _minVertexDistance) {
        _points.push_back({position, _clock});
    }
}

float TrailRenderer::WidthAt(float along) const {
    return _width * (_widthCurve.Empty() ? 1 : _widthCurve.Evaluate(along));
}

Color TrailRenderer::ColorAt(float along) const {
    return _gradient.Empty() ? _color : _color * _gradient.Evaluate(along);
}

}  // namespace rotfang
