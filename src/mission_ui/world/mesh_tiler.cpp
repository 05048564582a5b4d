/*
 * Fills the floor area of the object's box collider with copies of one primitive, joined into a
 * single mesh. Enabling the component bakes that mesh and gives it to the renderer. TileCount sets
 * the grid, and Bake places the copies from the box's minimum corner along x and z.
 */
#include "mission_ui/world/mesh_tiler.hpp"

#include "engine/scene/scene_object.hpp"

#include "engine/core/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/mesh_renderer.hpp"

#include <glm/gtc/matrix_transform.hpp>

namespace rotfang {

void TileShape::Describe(Fields<TileShape>& fields) {
    fields.Add("primitive", &TileShape::primitive);
    fields.Add("size", &TileShape::size);
    fields.Add("rounding", &TileShape::rounding);
}

void MeshTiler::Describe(Fields<MeshTiler>& fields) {
    fields.Add("singleMesh", &MeshTiler::_singleMesh);
    fields.Add("size", &MeshTiler::_size);
    fields.Add("spacing", &MeshTiler::_spacing);
}

glm::ivec2 MeshTiler::TileCount() const {
    const BoxCollider* box = GetComponent<BoxCollider>();
    if (box == nullptr) {
        return {0, 0};
    }
    // This size only spaces the grid; the tile's own dimensions come from the single mesh's size.
    const Vec2 step = _size + _spacing;
    if (step.x <= 0 || step.y <= 0) {
        return {0, 0};
    }
    // The cast drops any part step: a 9 by 5 box with size 1.5 and spacing 0.5 has a step of 2 and
    // holds 4 by 2 tiles.
    return {static_cast<int>(box->Size().x / step.x), static_cast<int>(box->Size().z / step.y)};
}

MeshData MeshTiler::Bake() const {
    MeshData baked;
    const BoxCollider* box = GetComponent<BoxCollider>();
    if (box == nullptr) {
        return baked;
    }
    const MeshData tile = BuildPrimitive(
        {.primitive = _singleMesh.primitive, .size = _singleMesh.size, .rounding = _singleMesh.rounding});
    const Vec3 minimum = box->Center() - box->Size() / 2.0f;
    const Vec2 step = _size + _spacing;
    const glm::ivec2 count = TileCount();
    for (int i = 0; i < count.x; ++i) {
        for (int j = 0; j < count.y; ++j) {
            // In that 9 wide box centred on 0, the tiles' origins fall at x -4.5, -2.5, -0.5 and
            // 1.5, all at the box's lowest y.
            const Vec3 at = minimum + Vec3{step.x * static_cast<float>(i), 0, step.y * static_cast<float>(j)};
            baked.Append(tile, glm::translate(Mat4{1}, at));
        }
    }
    // Runs after the last append, so that it covers the whole joined mesh.
    baked.ComputeOutlineNormals();
    return baked;
}

void MeshTiler::OnEnable() {
    if (MeshRenderer* renderer = GetComponent<MeshRenderer>()) {
        renderer->SetMesh(Bake());
        Log::Info("Baked");
    }
}

}  // namespace rotfang
