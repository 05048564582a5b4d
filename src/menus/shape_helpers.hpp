#pragma once

#include "engine/core/math.hpp"
#include "engine/ui/graphic.hpp"

namespace rotfang {

class Label;

/// An image drawn as one skewed quadrilateral over its whole picture: the left and right edges slide by
/// `skewAngleX` and the top and bottom by `skewAngleY` (both in interface units).
class SkewedImage : public Image {
public:
    static void Describe(Fields<SkewedImage>& fields);

    void Build(const GraphicContext& context) override;
    /// The four corners, lower left first and clockwise, in canvas units.
    static std::array<Vec2, 4> Corners(const Rect& rect, float skewX, float skewY);
    /// Nothing to do here: the interface rebuilds every graphic each frame.
    void Invalidate() {}

    float SkewAngleX = 0;
    float SkewAngleY = 0;
};

/// Shears a label's glyphs vertically: each glyph corner rises by `skewY` times its distance from the
/// label's origin.
class TextVertexModify : public Component {
public:
    static void Describe(Fields<TextVertexModify>& fields);

    void Start() override;
    void Update() override;
    void ModifiMesh();
    static Vec2 Shear(Vec2 corner, float skewY) { return {corner.x, corner.y + skewY * corner.x}; }

    float SkewY = 0.25f;

private:
    Ref<Label> _text;
};

/// Sets up a rotate, scale, rotate chain of transforms so that their children appear sheared. Its results
/// are stored in the authored transforms, so a copy made while the game runs removes itself.
class TransformShearHelper2D : public Component {
public:
    static void Describe(Fields<TransformShearHelper2D>& fields);

    void Awake() override;
    void ApplyShear();

private:
    float _shearAngle = 0;
    Ref<SceneObject> _rotateToTransform;
    Ref<SceneObject> _scaleToTransform;
    Ref<SceneObject> _rotateFromTransform;
    Ref<SceneObject> _scaleFromTransform;
};

}  // namespace rotfang
