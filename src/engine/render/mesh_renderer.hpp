#pragma once

#include "engine/content/asset_ref.hpp"
#include "engine/content/fields.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/scene/component.hpp"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace rotfang {

/// Triangles shared by every renderer of the same shape; built once on the program's side, uploaded once
/// by the renderer system, and freed on the graphics card once the last mesh renderer lets go of them.
struct SharedMesh {
    SharedMesh(MeshData meshData, std::uint64_t meshId) : data(std::move(meshData)), id(meshId) {}
    ~SharedMesh();
    SharedMesh(const SharedMesh&) = delete;
    SharedMesh& operator=(const SharedMesh&) = delete;

    /// The ids of uploaded meshes gone since the last call, taken by the renderer to free their uploads.
    static std::vector<std::uint64_t> TakeReleased();

    MeshData data;
    std::uint64_t id = 0;
    /// Built from a primitive, so closed and convex (a merged or given mesh may be neither).
    bool convex = false;
    /// Set by the renderer when it uploads the mesh, so that only uploads are told of when it goes.
    mutable std::atomic<bool> uploaded = false;
};

/// Draws one primitive (or a mesh made by merging) on its object, with a material, an optional colour
/// name from the palette, and an ink outline whose width comes from the material unless set here:
///
///     MeshRenderer: {primitive: RoundedBox, size: [1.25, 1.05, 1.1], material: Materials/Unit, color: skin}
class MeshRenderer : public Component {
public:
    static void Describe(Fields<MeshRenderer>& fields);

    void Awake() override;

    const PrimitiveShape& Shape() const { return _shape; }
    void SetShape(const PrimitiveShape& shape);
    /// Draws these triangles in place of the primitive.
    void SetMesh(MeshData mesh);
    const SharedMesh& Mesh();

    /// The material as authored, shared with other renderers.
    Material* SharedMaterial() const;
    void SetSharedMaterial(AssetRef<Material> material);
    /// This renderer's own copy of its material, made on first use; changes to it touch no other renderer.
    Material& GetMaterial();
    /// The material it draws with: its own copy when it has one, else the shared one.
    const Material& DrawnMaterial();
    /// Whether it has made its own copy of its material, which may be changed at any time.
    bool HasOwnMaterial() const { return _instance != nullptr; }

    const std::string& ColorName() const { return _color; }
    void SetColorName(std::string name);
    /// The colour it draws with: the property block's, else its own colour name, else the material's.
    Color MainColor();

    void SetPropertyBlock(const MaterialPropertyBlock& block) { _block = block; }
    const MaterialPropertyBlock& PropertyBlock() const { return _block; }
    bool HasPropertyBlock() const { return !_block.IsEmpty(); }

    /// Ink hull width in the mesh's own units; 0 for none.
    float OutlineWidth();
    void SetOutlineWidth(float width) { _outline = width; }
    bool CastsShadow();
    void SetCastShadow(bool casts) { _castShadow = casts; }

private:
    Primitive _primitive = Primitive::Box;
    Vec3 _size{1};
    int _segments = 0;
    float _rounding = -1;
    float _topScale = 1;
    PrimitiveShape _shape;
    AssetRef<Material> _material;
    std::string _color;
    std::optional<float> _outline;
    std::optional<bool> _castShadow;

    std::shared_ptr<const SharedMesh> _mesh;
    std::unique_ptr<Material> _instance;
    MaterialPropertyBlock _block;
    std::optional<Color> _resolvedColor;
};

}  // namespace rotfang
