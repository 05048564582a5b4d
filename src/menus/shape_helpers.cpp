/*
 * Slants interface elements in three ways: SkewedImage draws its sprite on a shifted quad,
 * TextVertexModify hands its label a function that moves glyph corners, and TransformShearHelper2D
 * imitates a shear with rotations and scales on up to four objects. The first two take effect as
 * the interface is drawn or updated, while the third acts when ApplyShear is called.
 */
#include "menus/shape_helpers.hpp"

#include "engine/scene/lifecycle.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"

namespace rotfang {

void SkewedImage::Describe(Fields<SkewedImage>& fields) {
    fields.Inherit<Image>();
    fields.Add("skewAngleX", &SkewedImage::SkewAngleX);
    fields.Add("skewAngleY", &SkewedImage::SkewAngleY);
}

// The skews are lengths in the rectangle's own units, added to the corners, although the fields
// speak of angles. For a 100 by 40 rectangle at the origin with skewX 10 and skewY 0 the result is
// (-10, 0), (10, 40), (110, 40), (90, 0): the yMin edge moves left by 10 and the yMax edge right
// by 10. The order runs around the outline, and Build pairs its texture coordinates with it by
// index.
std::array<Vec2, 4> SkewedImage::Corners(const Rect& rect, float skewX, float skewY) {
    const float xMin = rect.x;
    const float yMin = rect.y;
    const float xMax = rect.x + rect.width;
    const float yMax = rect.y + rect.height;
    return {Vec2(xMin - skewX, yMin - skewY), Vec2(xMin + skewX, yMax - skewY), Vec2(xMax + skewX, yMax + skewY),
            Vec2(xMax - skewX, yMin + skewY)};
}

void SkewedImage::Build(const GraphicContext& context) {
    const Color color = DrawColor(context.alpha);
    // A fully transparent picture leaves before its sprite is resolved or a quad is added.
    if (color.a <= 0) {
        return;
    }
    const Sprite sprite = Resolve(context);
    const std::array<Vec2, 4> corners = Corners(context.rect->CanvasRect(), SkewAngleX, SkewAngleY);
    const Vec4 tint(color.r, color.g, color.b, color.a);
    // The picture's own slicing and fill give way to one quad over the whole of it.
    const UiVertex vertices[4] = {{context.Place(corners[0]), {sprite.uvMin.x, sprite.uvMin.y}, tint},
                                  {context.Place(corners[1]), {sprite.uvMin.x, sprite.uvMax.y}, tint},
                                  {context.Place(corners[2]), {sprite.uvMax.x, sprite.uvMax.y}, tint},
                                  {context.Place(corners[3]), {sprite.uvMax.x, sprite.uvMin.y}, tint}};
    context.list->Quad(sprite.texture, vertices);
}

void TextVertexModify::Describe(Fields<TextVertexModify>& fields) {
    fields.Add("skewY", &TextVertexModify::SkewY);
}

void TextVertexModify::Start() {
    _text = GetComponent<Label>();
}

// Sets the warp again each frame, so a changed SkewY shows without further calls.
void TextVertexModify::Update() {
    ModifiMesh();
}

void TextVertexModify::ModifiMesh() {
    if (!_text) {
        return;
    }
    const float skew = SkewY;
    // The skew is captured by value and `this` is not, so the function held by the label does not
    // refer back to this component.
    _text->SetVertexWarp([skew](Vec2 corner) { return Shear(corner, skew); });
}

void TransformShearHelper2D::Describe(Fields<TransformShearHelper2D>& fields) {
    fields.Add("shearAngle", &TransformShearHelper2D::_shearAngle);
    fields.Add("rotateToTransform", &TransformShearHelper2D::_rotateToTransform);
    fields.Add("scaleToTransform", &TransformShearHelper2D::_scaleToTransform);
    fields.Add("rotateFromTransform", &TransformShearHelper2D::_rotateFromTransform);
    fields.Add("scaleFromTransform", &TransformShearHelper2D::_scaleFromTransform);
}

void TransformShearHelper2D::Awake() {
    // Removes just this component; the object and the transforms already set on it stay.
    Destroy(*this);
}

// Needs three of the four objects and does nothing if one of them is unset; the fourth,
// _scaleFromTransform, is optional. With a shear angle of 150, a is 60: the first object turns to
// -30 degrees, the second scales to (0.5, 0.866), the third turns to 45 degrees and the fourth
// scales to (1.633, 1.414). At 180 the turns are -45 and 45 and the scales 0.707 and 1.414, which
// cancel out.
void TransformShearHelper2D::ApplyShear() {
    if (!_rotateToTransform || !_scaleToTransform || !_rotateFromTransform) {
        return;
    }
    const float a = _shearAngle - 90;
    const float half = glm::radians(a / 2);
    Transform& rotateTo = _rotateToTransform->GetTransform();
    const Vec3 euler = EulerAngles(rotateTo.LocalRotation());
    // Just the z angle is replaced; x and y keep what the object had.
    rotateTo.SetLocalRotation(Euler(Vec3(euler.x, euler.y, -a / 2)));
    _scaleToTransform->GetTransform().SetLocalScale(Vec3(std::sin(half), std::cos(half), 1));
    _rotateFromTransform->GetTransform().SetLocalRotation(Euler(Vec3(0, 0, 45)));
    if (_scaleFromTransform) {
        _scaleFromTransform->GetTransform().SetLocalScale(Vec3(1.4142135f / std::sin(glm::radians(a)), 1.4142135f, 1));
    }
}

}  // namespace rotfang
