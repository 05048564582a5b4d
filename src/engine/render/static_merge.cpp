#include "engine/render/static_merge.hpp"

#include "engine/render/mesh_renderer.hpp"
#include "engine/render/renderer_frame.hpp"
#include "engine/scene/scene_object.hpp"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <map>
#include <tuple>
#include <unordered_set>

namespace rotfang {

namespace {

/// Side of the squares of floor that merged batches are cut into, so that what lies off screen is still
/// left out: about two wall pieces, a quarter of the view's width.
constexpr float BatchCell = 10;
/// One cell for everything, for merging that keeps no culling.
constexpr float NoCells = std::numeric_limits<float>::infinity();

/// What must agree for two renderers to draw as one: their look, their layer (cameras pick by layer),
/// whether they lie flat like the floor (the ground stays out of the shadow map and draws last) and the
/// cell of floor they stand on.
struct Look {
    Material* material = nullptr;
    std::string colorName;
    float outline = 0;
    bool castsShadow = true;
    int layer = 0;
    bool ground = false;
    int cellX = 0;
    int cellZ = 0;

    auto Key() const { return std::tie(material, colorName, outline, castsShadow, layer, ground, cellX, cellZ); }
    bool operator<(const Look& other) const { return Key() < other.Key(); }
};

/// Whether a renderer may be merged: switched on, in its shared look, opaque and with triangles. A
/// renderer with its own material or a property block may be changed later; it stays apart, as does
/// anything blended, which must be drawn back to front.
bool Mergeable(MeshRenderer& renderer) {
    const Material* material = renderer.SharedMaterial();
    if (!renderer.IsActiveAndEnabled() || renderer.HasPropertyBlock() || renderer.HasOwnMaterial() ||
        material == nullptr || renderer.Mesh().data.indices.empty()) {
        return false;
    }
    return !material->Transparent() && material->RenderQueue() < Material::TransparentQueue &&
           !material->ShadowCatcher() && renderer.MainColor().a >= 1;
}

int Cell(float place, float cell) {
    return std::isinf(cell) ? 0 : static_cast<int>(std::floor(place / cell));
}

int Merge(SceneObject& root, const std::vector<MeshRenderer*>& renderers, float cell) {
    const Mat4 toRoot = root.GetTransform().WorldToLocal();
    std::map<Look, std::vector<MeshRenderer*>> looks;
    for (MeshRenderer* renderer : renderers) {
        if (!Mergeable(*renderer)) {
            continue;
        }
        const Mat4 model = renderer->GetTransform().LocalToWorld();
        const Bounds world = render_frame::WorldBounds(renderer->Mesh().data.GetBounds(), model);
        const Look look{.material = renderer->SharedMaterial(),
                        .colorName = renderer->ColorName(),
                        .outline = renderer->OutlineWidth(),
                        .castsShadow = renderer->CastsShadow(),
                        .layer = renderer->GetSceneObject().Layer(),
                        .ground = render_frame::IsGround(world),
                        .cellX = Cell(world.center.x, cell),
                        .cellZ = Cell(world.center.z, cell)};
        looks[look].push_back(renderer);
    }
    int count = 0;
    int index = 0;
    for (auto& [look, members] : looks) {
        MeshData mesh;
        for (MeshRenderer* renderer : members) {
            mesh.Append(renderer->Mesh().data, toRoot * renderer->GetTransform().LocalToWorld());
            renderer->SetEnabled(false);
            count++;
        }
        // Placed at the middle of what it holds, so that it is sorted by its distance like its parts.
        const Vec3 middle = mesh.GetBounds().center;
        for (Vec3& position : mesh.positions) {
            position -= middle;
        }
        SceneObject& child = root.AdoptChild(std::make_unique<SceneObject>(fmt::format("Merged {}", index++)));
        child.SetLayer(look.layer);
        child.GetTransform().SetLocalPosition(middle);
        MeshRenderer& renderer = child.AddComponent<MeshRenderer>();
        renderer.SetMesh(std::move(mesh));
        renderer.SetSharedMaterial(AssetRef<Material>(look.material->Name(), look.material));
        renderer.SetColorName(look.colorName);
        renderer.SetOutlineWidth(look.outline);
        renderer.SetCastShadow(look.castsShadow);
    }
    return count;
}

}  // namespace

void StaticBatch::Describe(Fields<StaticBatch>& /*fields*/) {}

int MergeStatic(SceneObject& root) {
    return Merge(root, root.GetComponentsInChildren<MeshRenderer>(), NoCells);
}

int MergeStaticBatches(SceneObject& root) {
    std::vector<MeshRenderer*> renderers;
    std::unordered_set<const MeshRenderer*> taken;
    for (StaticBatch* batch : root.GetComponentsInChildren<StaticBatch>()) {
        if (!batch->IsActiveAndEnabled()) {
            continue;
        }
        // A batch inside another is taken once.
        for (MeshRenderer* renderer : batch->GetSceneObject().GetComponentsInChildren<MeshRenderer>()) {
            if (taken.insert(renderer).second) {
                renderers.push_back(renderer);
            }
        }
    }
    return Merge(root, renderers, BatchCell);
}

}  // namespace rotfang
