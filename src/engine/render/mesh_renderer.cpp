/*
 * Gives renderers their triangles, material and colour, sharing meshes between equal shapes. A
 * shape is looked up in a table of weak references, so the renderers alone keep a mesh alive, and
 * the last one to let go destroys it. If it had been uploaded, its id then waits in a shared list
 * until TakeReleased collects it. Material questions go through DrawnMaterial, which prefers the
 * renderer's own copy, then the shared material, then a copy made on the spot.
 */
#include "engine/render/mesh_renderer.hpp"

#include "engine/core/enum_names.hpp"
#include "engine/render/released_ids.hpp"

#include <atomic>
#include <map>
#include <mutex>
#include <tuple>

namespace rotfang {

namespace {

using ShapeKey = std::tuple<Primitive, float, float, float, int, float, float>;

ReleasedIds& Released() {
    static ReleasedIds released;
    return released;
}

std::uint64_t NextMeshId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

/// One mesh for each shape in use, so that sixteen zombies share their triangles.
std::shared_ptr<const SharedMesh> MeshFor(const PrimitiveShape& shape) {
    // Held through the build as well, so two threads asking for the same new shape cannot both
    // make it.
    static std::mutex guard;
    static std::map<ShapeKey, std::weak_ptr<const SharedMesh>> meshes;
    // Fields are compared exactly as given: segments of 0 and the same default count written out
    // are two keys, hence two meshes.
    const ShapeKey key{shape.primitive, shape.size.x,   shape.size.y,  shape.size.z,
                       shape.segments,  shape.rounding, shape.topScale};
    const std::lock_guard lock(guard);
    // A missing key gets an empty weak reference here, so a shape never built and one whose mesh
    // has gone both fall through to the build.
    if (auto existing = meshes[key].lock()) {
        return existing;
    }
    auto made = std::make_shared<SharedMesh>(BuildPrimitive(shape), NextMeshId());
    made->convex = true;
    meshes[key] = made;
    return made;
}

}  // namespace

SharedMesh::~SharedMesh() {
    if (uploaded) {
        Released().Add(id);
    }
}

std::vector<std::uint64_t> SharedMesh::TakeReleased() {
    return Released().Take();
}

void MeshRenderer::Describe(Fields<MeshRenderer>& fields) {
    fields.Add("primitive", &MeshRenderer::_primitive);
    fields.Add("size", &MeshRenderer::_size);
    fields.Add("segments", &MeshRenderer::_segments);
    fields.Add("rounding", &MeshRenderer::_rounding);
    fields.Add("topScale", &MeshRenderer::_topScale);
    fields.Add("material", &MeshRenderer::_material);
    fields.Add("color", &MeshRenderer::_color);
    fields.Add("outline", &MeshRenderer::_outline);
    fields.Add("castShadow", &MeshRenderer::_castShadow);
}

// A mesh given by SetShape or SetMesh before waking is kept.
void MeshRenderer::Awake() {
    if (!_mesh) {
        _shape = {_primitive, _size, _segments, _rounding, _topScale};
        _mesh = MeshFor(_shape);
    }
}

void MeshRenderer::SetShape(const PrimitiveShape& shape) {
    _shape = shape;
    _primitive = shape.primitive;
    _size = shape.size;
    _segments = shape.segments;
    _rounding = shape.rounding;
    _topScale = shape.topScale;
    _mesh = MeshFor(_shape);
}

// The mesh gets a fresh id and stays out of the shape table; Shape() goes on returning the earlier
// primitive.
void MeshRenderer::SetMesh(MeshData mesh) {
    _mesh = std::make_shared<SharedMesh>(std::move(mesh), NextMeshId());
}

const SharedMesh& MeshRenderer::Mesh() {
    if (!_mesh) {
        _shape = {_primitive, _size, _segments, _rounding, _topScale};
        _mesh = MeshFor(_shape);
    }
    return *_mesh;
}

Material* MeshRenderer::SharedMaterial() const {
    return _material.Get();
}

// Dropping the own copy ends the life of any reference GetMaterial returned earlier.
void MeshRenderer::SetSharedMaterial(AssetRef<Material> material) {
    _material = std::move(material);
    _instance.reset();
    _resolvedColor.reset();
}

Material& MeshRenderer::GetMaterial() {
    if (!_instance) {
        _instance = std::make_unique<Material>();
        if (Material* shared = SharedMaterial()) {
            _instance->CopyFrom(*shared);
            _instance->SetName(shared->Name() + " (Instance)");
        }
        // MainColor ignores the colour name once a copy exists, so the copy must carry it.
        if (!_color.empty()) {
            _instance->SetColorName(_color);
        }
    }
    return *_instance;
}

const Material& MeshRenderer::DrawnMaterial() {
    if (_instance) {
        return *_instance;
    }
    if (Material* shared = SharedMaterial()) {
        return *shared;
    }
    return GetMaterial();
}

void MeshRenderer::SetColorName(std::string name) {
    _color = std::move(name);
    _resolvedColor.reset();
    if (_instance) {
        _instance->SetColorName(_color);
    }
}

Color MeshRenderer::MainColor() {
    if (const std::optional<Color> block = _block.GetColor("_MainColor")) {
        return *block;
    }
    // Fetched before _instance is tested, because this call may itself create the copy.
    const Material& material = DrawnMaterial();
    if (_instance || _color.empty()) {
        return material.MainColor();
    }
    if (!_resolvedColor) {
        _resolvedColor = material.ResolveColor(_color);
    }
    return *_resolvedColor;
}

float MeshRenderer::OutlineWidth() {
    return _outline.value_or(DrawnMaterial().Outline());
}

bool MeshRenderer::CastsShadow() {
    return _castShadow.value_or(DrawnMaterial().CastsShadow());
}

}  // namespace rotfang
