#pragma once

#include "engine/content/fields.hpp"
#include "engine/render/mesh.hpp"
#include "engine/scene/component.hpp"

namespace rotfang {

/// One tile of a `MeshTiler`, as a primitive.
struct TileShape {
    static void Describe(Fields<TileShape>& fields);

    Primitive primitive = Primitive::Box;
    Vec3 size{1, 0.1f, 1};
    float rounding = -1;
};

/// Lays a grid of one tile over the floor of its box (paving slabs, grates) and bakes them into the one
/// mesh of its renderer whenever it is enabled.
///
///     MeshTiler: {singleMesh: {primitive: RoundedBox, size: [1, 0.1, 1]}, size: [1, 1], spacing: [0.5, 0.5]}
class MeshTiler : public Component {
public:
    static void Describe(Fields<MeshTiler>& fields);

    void OnEnable() override;

    /// The tiles along x and z that fit the box.
    glm::ivec2 TileCount() const;
    /// The baked grid, in the box's local space.
    MeshData Bake() const;

private:
    TileShape _singleMesh;
    Vec2 _size{1, 1};
    Vec2 _spacing{0.5f, 0.5f};
};

}  // namespace rotfang
