/*
 * Files the drawing layer's types in the given registry under the names that authored content uses
 * for them.
 */
#include "engine/render/render_types.hpp"

#include "engine/render/blob_shadow.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/floor_sprite.hpp"
#include "engine/render/light.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/post_effects.hpp"
#include "engine/render/skinned_model.hpp"
#include "engine/render/static_merge.hpp"
#include "engine/render/trail_renderer.hpp"
#include "engine/scene/component_types.hpp"

namespace rotfang {

void RegisterRenderTypes(TypeRegistry& types) {
    // These two go to the registry directly, while the types below pass through
    // `RegisterComponent`.
    types.Register<Palette>("Palette");
    types.Register<Material>("Material");
    RegisterComponent<BlobShadow>(types, "BlobShadow");
    RegisterComponent<Camera>(types, "Camera");
    RegisterComponent<Light>(types, "Light");
    RegisterComponent<MeshRenderer>(types, "MeshRenderer");
    RegisterComponent<ParticleSystem>(types, "ParticleSystem");
    RegisterComponent<LineRenderer>(types, "LineRenderer");
    RegisterComponent<TrailRenderer>(types, "TrailRenderer");
    RegisterComponent<FloorSprite>(types, "FloorSprite");
    // The string is the key written in content, as in `PostProcessVolume: {vignette: {intensity:
    // 0.4}}`, so changing it means changing the content that uses it as well.
    RegisterComponent<PostProcessVolume>(types, "PostProcessVolume");
    RegisterComponent<SkinnedModel>(types, "SkinnedModel");
    RegisterComponent<StaticBatch>(types, "StaticBatch");
}

}  // namespace rotfang
