/*
 * Turns a graphic's rectangle and picture into textured quads for the draw list. Build works out
 * the colour and the picture, fits the rectangle to the picture's shape if asked, then hands over
 * to the plain, sliced, filled or radial path. The upright paths stay in canvas units and convert
 * as each quad is added; the radial one writes its vertices itself, because its triangles aren't
 * upright rectangles. An image without a sprite path still draws, in its plain colour.
 */
#include "engine/core/log.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"

#include <numbers>

namespace rotfang {

namespace {

Vec4 ToVec(Color color) {
    return {color.r, color.g, color.b, color.a};
}

/// The texture coordinate at a point of a rectangle that shows the whole sprite.
Vec2 UvAt(const Sprite& sprite, const Rect& rect, Vec2 point) {
    // A rectangle without width or height would divide by zero, so each side counts as at least
    // 1e-6.
    const Vec2 t = (point - rect.Min()) / Vec2(std::max(rect.width, 1e-6f), std::max(rect.height, 1e-6f));
    return sprite.uvMin + (sprite.uvMax - sprite.uvMin) * t;
}

}  // namespace

void GraphicContext::Quad(TextureId texture, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Color color) const {
    const Vec4 c = ToVec(color);
    const Vec2 a = Place(min);
    const Vec2 b = Place(max);
    const UiVertex corners[4] = {{{a.x, a.y}, {uvMin.x, uvMin.y}, c},
                                 {{a.x, b.y}, {uvMin.x, uvMax.y}, c},
                                 {{b.x, b.y}, {uvMax.x, uvMax.y}, c},
                                 {{b.x, a.y}, {uvMax.x, uvMin.y}, c}};
    list->Quad(texture, corners);
}

void Graphic::Describe(Fields<Graphic>& fields) {
    fields.Add("color", &Graphic::_color);
    fields.Add("raycastTarget", &Graphic::_raycastTarget);
}

Color Graphic::DrawColor(float alpha) const {
    Color color = _color * _tint;
    // Only alpha takes the groups' fade, since vertex colours are straight, not premultiplied.
    color.a *= alpha;
    return color;
}

void Image::Describe(Fields<Image>& fields) {
    fields.Inherit<Graphic>();
    fields.Add("sprite", &Image::_sprite);
    fields.Add("type", &Image::_type);
    fields.Add("borders", &Image::_borders);
    fields.Add("fillMethod", &Image::_fillMethod);
    fields.Add("fillOrigin", &Image::_fillOrigin);
    fields.Add("fillClockwise", &Image::_fillClockwise);
    fields.Bounded("fillAmount", &Image::_fillAmount, 0.0f, 1.0f);
    fields.Add("preserveAspect", &Image::_preserveAspect);
}

Sprite Image::Resolve(const GraphicContext& context) const {
    Sprite sprite;
    if (!_sprite.empty()) {
        sprite = context.system->Textures().Load(_sprite, context.density);
    }
    // Borders set on the image win over those that came with the sprite; all zero leaves the
    // sprite's in place.
    if (_borders != Vec4(0)) {
        sprite.borders = _borders;
    }
    return sprite;
}

std::optional<Vec2> Image::PreferredSize(UiSystem& system, float /*width*/) {
    if (_sprite.empty()) {
        return std::nullopt;
    }
    return system.Textures().Load(_sprite, 1).size;
}

void Image::Build(const GraphicContext& context) {
    const Color color = DrawColor(context.alpha);
    if (color.a <= 0) {
        return;
    }
    const Sprite sprite = Resolve(context);
    Rect rect = context.rect->CanvasRect();
    if (_preserveAspect && sprite.Valid() && _type != ImageType::Sliced) {
        const float aspect = sprite.size.x / sprite.size.y;
        const Vec2 centre = rect.Center();
        // One side is cut and the centre kept: a square picture in a 200 by 100 rectangle gets 100
        // by 100, starting 50 in from the left. Sliced images are left out, since their middle is
        // there to stretch.
        if (rect.width / std::max(rect.height, 1e-6f) > aspect) {
            rect.width = rect.height * aspect;
        } else {
            rect.height = rect.width / aspect;
        }
        rect.x = centre.x - rect.width / 2;
        rect.y = centre.y - rect.height / 2;
    }
    switch (_type) {
        case ImageType::Simple:
            context.Quad(sprite.texture, rect.Min(), rect.Max(), sprite.uvMin, sprite.uvMax, color);
            break;
        case ImageType::Sliced:
            BuildSliced(context, sprite, rect, color);
            break;
        case ImageType::Filled:
            if (_fillMethod == FillMethod::Radial) {
                BuildRadial(context, sprite, rect, color);
            } else {
                BuildFilled(context, sprite, rect, color);
            }
            break;
    }
}

void Image::BuildSliced(const GraphicContext& context, const Sprite& sprite, Rect rect, Color color) const {
    if (!sprite.Valid() || sprite.borders == Vec4(0)) {
        context.Quad(sprite.texture, rect.Min(), rect.Max(), sprite.uvMin, sprite.uvMax, color);
        return;
    }
    // Borders shrink together when the rectangle is smaller than the two of them.
    Vec4 borders = sprite.borders;
    // Borders of 20 and 20 in a width of 30 give 30 / 40 = 0.75, so each becomes 15 and no middle
    // column is left. The cap of 1 keeps borders from growing in larger rectangles.
    const float shrinkX = std::min(1.0f, rect.width / std::max(borders.x + borders.z, 1e-6f));
    const float shrinkY = std::min(1.0f, rect.height / std::max(borders.y + borders.w, 1e-6f));
    borders *= Vec4(shrinkX, shrinkY, shrinkX, shrinkY);
    const float xs[4] = {rect.x, rect.x + borders.x, rect.x + rect.width - borders.z, rect.x + rect.width};
    const float ys[4] = {rect.y, rect.y + borders.y, rect.y + rect.height - borders.w, rect.y + rect.height};
    const Vec2 du = sprite.uvMax - sprite.uvMin;
    // The texture is cut at the unshrunken borders, so a squeezed corner still shows all of its
    // picture. A left border of 8 on a sprite 32 wide cuts a quarter of the way from uvMin.x to
    // uvMax.x.
    const float us[4] = {sprite.uvMin.x, sprite.uvMin.x + du.x * sprite.borders.x / sprite.size.x,
                         sprite.uvMax.x - du.x * sprite.borders.z / sprite.size.x, sprite.uvMax.x};
    const float vs[4] = {sprite.uvMin.y, sprite.uvMin.y + du.y * sprite.borders.y / sprite.size.y,
                         sprite.uvMax.y - du.y * sprite.borders.w / sprite.size.y, sprite.uvMax.y};
    for (int row = 0; row < 3; row++) {
        for (int column = 0; column < 3; column++) {
            // Skips columns and rows that a zero border or the shrinking has left without size.
            if (xs[column + 1] - xs[column] <= 0 || ys[row + 1] - ys[row] <= 0) {
                continue;
            }
            context.Quad(sprite.texture, {xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}, {us[column], vs[row]},
                         {us[column + 1], vs[row + 1]}, color);
        }
    }
}

void Image::BuildFilled(const GraphicContext& context, const Sprite& sprite, Rect rect, Color color) const {
    if (_fillAmount <= 0) {
        return;
    }
    const Rect full = rect;
    const bool horizontal = _fillMethod == FillMethod::Horizontal;
    const bool reversed = horizontal ? _fillOrigin == FillOrigin::Right : _fillOrigin == FillOrigin::Top;
    if (horizontal) {
        // A fill of 0.25 on a width of 200 from x 0 gives a strip 50 wide, starting at 150 when
        // reversed. Texture coordinates are taken against the full rectangle, so the picture is
        // uncovered rather than squeezed: the reversed strip shows its last quarter.
        rect.width *= _fillAmount;
        if (reversed) {
            rect.x = full.x + full.width - rect.width;
        }
    } else {
        rect.height *= _fillAmount;
        if (reversed) {
            rect.y = full.y + full.height - rect.height;
        }
    }
    context.Quad(sprite.texture, rect.Min(), rect.Max(), UvAt(sprite, full, rect.Min()), UvAt(sprite, full, rect.Max()),
                 color);
}

void Image::BuildRadial(const GraphicContext& context, const Sprite& sprite, Rect rect, Color color) const {
    if (_fillAmount <= 0) {
        return;
    }
    const Vec2 centre = rect.Center();
    const Vec2 half{rect.width / 2, rect.height / 2};
    // The point on the rectangle's edge in a direction (angle from the top, clockwise).
    const auto edge = [&](float angle) {
        const Vec2 direction{std::sin(angle), std::cos(angle)};
        // The nearer side stops the ray. A direction parallel to a side never meets it, so 1e9
        // takes that side out of the choice.
        const float reach = std::min(std::abs(direction.x) > 1e-6f ? half.x / std::abs(direction.x) : 1e9f,
                                     std::abs(direction.y) > 1e-6f ? half.y / std::abs(direction.y) : 1e9f);
        return centre + direction * reach;
    };
    const float direction = _fillClockwise ? 1.0f : -1.0f;
    const float total = _fillAmount * 2 * std::numbers::pi_v<float>;
    const Vec4 c{color.r, color.g, color.b, color.a};
    // Each part of the turn ends on a corner or an edge's middle, so what it covers is a triangle.
    constexpr float Pi = std::numbers::pi_v<float>;
    // The angle from the top to the upper-right corner: 45 degrees for a square, about 63 for a
    // rectangle twice as wide as it is high. The other corners follow by symmetry.
    const float corner = std::atan2(half.x, half.y);
    const float breaks[9] = {0, corner, Pi / 2, Pi - corner, Pi, Pi + corner, 3 * Pi / 2, 2 * Pi - corner, 2 * Pi};
    // At 0.3 the turn is 108 degrees. In a square the parts then start at 0, 45 and 90, and the
    // last is cut off at 108, which makes three triangles.
    for (int part = 0; part < 8 && breaks[part] < total; part++) {
        // A negative direction mirrors the angles about the top, which turns the fill
        // anticlockwise.
        const float from = direction * breaks[part];
        const float to = direction * std::min(breaks[part + 1], total);
        const Vec2 points[3] = {centre, edge(from), edge(to)};
        UiVertex corners[4];
        for (int i = 0; i < 3; i++) {
            corners[i] = {context.Place(points[i]), UvAt(sprite, rect, points[i]), c};
        }
        corners[3] = corners[2];
        context.list->Quad(sprite.texture, corners);
    }
}

}  // namespace rotfang
