#pragma once

#include "engine/content/fields.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/draw_list.hpp"
#include "engine/ui/texture_cache.hpp"

namespace rotfang {

class RectTransform;
class UiSystem;

/// What a graphic is given to draw itself: its rectangle, how canvas units map to the draw list's units,
/// the alpha of the groups above it, and the pixel density its pictures are rasterised at.
struct GraphicContext {
    UiDrawList* list = nullptr;
    UiSystem* system = nullptr;
    const RectTransform* rect = nullptr;
    /// Draw-list units per canvas unit (screen pixels, or 1 on a world canvas) and the offset after it.
    float unitScale = 1;
    /// Pixels per canvas unit that pictures and glyphs are made at.
    float density = 1;
    float alpha = 1;

    /// A canvas point in draw-list units.
    Vec2 Place(Vec2 canvasPoint) const { return canvasPoint * unitScale; }
    void Quad(TextureId texture, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Color color) const;
};

/// Anything an interface element draws. A graphic is a press target unless `raycastTarget` is off.
class Graphic : public Component {
public:
    static void Describe(Fields<Graphic>& fields);

    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool value) { _raycastTarget = value; }
    /// A tint on top of the colour, set by buttons for their states.
    void SetTint(Color tint) { _tint = tint; }
    Color Tint() const { return _tint; }

    /// Adds the graphic's quads; its rectangle is already laid out.
    virtual void Build(const GraphicContext& context) = 0;
    /// The size it would like, in canvas units, for content size fitting; none when it has no opinion.
    virtual std::optional<Vec2> PreferredSize(UiSystem& /*system*/, float /*width*/) { return std::nullopt; }

protected:
    Color DrawColor(float alpha) const;

private:
    Color _color = Color::White;
    Color _tint = Color::White;
    bool _raycastTarget = true;
};

enum class ImageType : std::uint8_t { Simple, Sliced, Filled };
enum class FillMethod : std::uint8_t { Horizontal, Vertical, Radial };
/// Where a fill starts: Left or Bottom for straight fills (Right or Top reverse them); radial fills start
/// at the top and run clockwise, or anticlockwise with `fillClockwise` off.
enum class FillOrigin : std::uint8_t { Left, Right, Bottom, Top };

/// A picture, from an SVG or PNG file under the assets folder, rasterised for the pixel density it is shown
/// at. Drawn plain, nine-sliced (the sprite's borders keep their size), or filled to a fraction.
class Image : public Graphic {
public:
    static void Describe(Fields<Image>& fields);

    const std::string& SpritePath() const { return _sprite; }
    void SetSprite(std::string path) { _sprite = std::move(path); }
    ImageType Type() const { return _type; }
    void SetType(ImageType type) { _type = type; }
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount) { _fillAmount = Clamp01(amount); }
    void SetFillMethod(FillMethod method) { _fillMethod = method; }
    void SetBorders(Vec4 borders) { _borders = borders; }
    void SetPreserveAspect(bool value) { _preserveAspect = value; }

    void Build(const GraphicContext& context) override;
    std::optional<Vec2> PreferredSize(UiSystem& system, float width) override;

protected:
    /// The picture at the context's density, with the authored borders; plain white without one.
    Sprite Resolve(const GraphicContext& context) const;

private:
    void BuildSliced(const GraphicContext& context, const Sprite& sprite, Rect rect, Color color) const;
    void BuildFilled(const GraphicContext& context, const Sprite& sprite, Rect rect, Color color) const;
    void BuildRadial(const GraphicContext& context, const Sprite& sprite, Rect rect, Color color) const;

    std::string _sprite;
    ImageType _type = ImageType::Simple;
    /// Left, bottom, right, top, in the picture's units; zero takes none.
    Vec4 _borders{0};
    FillMethod _fillMethod = FillMethod::Horizontal;
    FillOrigin _fillOrigin = FillOrigin::Left;
    bool _fillClockwise = true;
    float _fillAmount = 1;
    bool _preserveAspect = false;
};

}  // namespace rotfang
