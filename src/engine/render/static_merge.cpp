#include "engine/render/static_merge.hpp"

#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/scene_object.hpp"

#include <fmt/format.h>

#include <map>
#include <tuple>

namespace rotfang {

namespace {

/// What must agree for two renderers to draw as one.
struct Look {
    Material* material = nullptr;
    std::string colorName;
    float outline = 0;
    bool castsShadow = true;

    auto Key() const { return std::tuple{material, colorName, outline, castsShadow}; }
    bool operator<(const Look& other) const { return Key() < other.Key(); }
};

}  // namespace

int MergeStatic(SceneObject& root) {
    const Mat4 toRoot = root.GetTransform().WorldToLocal();
    std::map<Look, MeshData> merged;
    int count = 0;
    for (MeshRenderer* renderer : root.GetComponentsInChildren<MeshRenderer>()) {
        // A renderer with its own material or a property block may be changed later; it stays apart.
        if (!renderer->Enabled() || renderer->HasPropertyBlock()) {
            continue;
        }
        const Look look{renderer->SharedMaterial(), renderer->ColorName(), renderer->OutlineWidth(),
                        renderer->CastsShadow()};
        if (look.material == nullptr) {
            continue;
        }
        merged[look].Append(renderer->Mesh().data, toRoot * renderer->GetTransform().LocalToWorld());
        renderer->SetEnabled(false);
        count++;
    }
    int index = 0;
    for (auto& [look, mesh] : merged) {
        SceneObject& child = root.AdoptChild(std::make_unique<SceneObject>(fmt::format("Merged {}", index++)));
        child.SetLayer(root.Layer());
        MeshRenderer& renderer = child.AddComponent<MeshRenderer>();
        renderer.SetMesh(std::move(mesh));
        renderer.SetSharedMaterial(AssetRef<Material>(look.material->Name(), look.material));
        renderer.SetColorName(look.colorName);
        renderer.SetOutlineWidth(look.outline);
        renderer.SetCastShadow(look.castsShadow);
    }
    return count;
}

}  // namespace rotfang
