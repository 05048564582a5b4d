#pragma once

#include "engine/content/fields.hpp"
#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

#include <array>
#include <memory>
#include <string>

namespace rotfang {

struct Picture;

/// The marks a floor sprite can draw without a picture.
enum class FloorShape {
    /// A filled disc with a crisp rim.
    Circle,
    /// A band round the rim, `ringWidth` of the radius thick, over a faint fill of `fill`.
    Ring,
    /// A dark disc fading out to its rim.
    SoftShadow,
    /// An arrow pointing along the object's forward.
    Arrow,
    /// The picture given as `texture`, tinted by the colour.
    Texture,
};

/// A flat mark lying on the floor under its object: range warnings, aim markers, spots under units. It
/// lies `height` above the object, turns with the object's heading and is `size` across (x and z) times
/// the object's scale. It draws over the floor and under everything standing on it:
///
///     FloorSprite: {shape: Ring, color: "#F5403F", size: [4, 4], ringWidth: 0.12, fill: 0.15}
class FloorSprite : public Component {
public:
    static void Describe(Fields<FloorSprite>& fields);

    void Awake() override;

    FloorShape Shape() const { return _shape; }
    void SetShape(FloorShape shape) { _shape = shape; }
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    glm::vec2 Size() const { return _size; }
    void SetSize(glm::vec2 size) { _size = size; }
    float RingWidth() const { return _ringWidth; }
    float Fill() const { return _fill; }
    float Height() const { return _height; }
    bool Additive() const { return _additive; }
    /// The picture a `Texture` sprite draws; null for none.
    const std::shared_ptr<const Picture>& Texture() const { return _texture; }

    /// The four corners on the floor, in the world, for the uv corners (0, 0), (1, 0), (1, 1), (0, 1).
    std::array<Vec3, 4> Corners() const;

private:
    FloorShape _shape = FloorShape::Circle;
    Color _color = Color::White;
    glm::vec2 _size{1};
    float _ringWidth = 0.15f;
    float _fill = 0;
    float _height = 0.02f;
    bool _additive = false;
    std::string _texturePath;  ///< A PNG under the assets folder, such as "Pictures/Arrow.png".

    std::shared_ptr<const Picture> _texture;
};

}  // namespace rotfang
