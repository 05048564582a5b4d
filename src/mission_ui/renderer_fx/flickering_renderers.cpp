/*
 * Gathers the renderers below an object once, together with their starting colours, and tints them
 * through a property block. SetColor and Lerp both gather on first use, so they also work before
 * Awake. When nothing was found the list stays unset and tinting does nothing.
 */
#include "mission_ui/renderer_fx/flickering_renderers.hpp"

#include "engine/core/log.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/scene_object.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace rotfang {
namespace {

// Clamps first, then rounds to the nearest of 256 levels: 0.5 gives 127.5, rounded to 128, so
// about 0.502.
float Channel8(float value) {
    return std::round(std::clamp(value, 0.0f, 1.0f) * 255.0f) / 255.0f;
}

bool IsShadow(const SceneObject& object) {
    std::string name = object.Name();
    std::ranges::transform(name, name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name.find("shadow") != std::string::npos;
}

}  // namespace

Color To8Bit(Color color) {
    return {Channel8(color.r), Channel8(color.g), Channel8(color.b), Channel8(color.a)};
}

Color Lerp8Bit(Color from, Color to, float t) {
    const Color a = To8Bit(from);
    const Color b = To8Bit(to);
    const float k = std::clamp(t, 0.0f, 1.0f);
    return To8Bit({a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k, a.a + (b.a - a.a) * k});
}

void FlickeringRenderers::Describe(Fields<FlickeringRenderers>& fields) {
    fields.Add("property", &FlickeringRenderers::_property);
    fields.Add("isParticleSystem", &FlickeringRenderers::_isParticleSystem);
}

void FlickeringRenderers::Awake() {
    Collect();
}

void FlickeringRenderers::Collect() {
    if (_collected) {
        return;
    }
    // Set before the search, so an object without renderers is searched, and warned about, only
    // once.
    _collected = true;
    std::vector<Ref<MeshRenderer>> kept;
    for (MeshRenderer* renderer : GetSceneObject().GetComponentsInChildren<MeshRenderer>(true)) {
        const SceneObject& object = renderer->GetSceneObject();
        // Shadows are told by "shadow" anywhere in the object's name, in upper or lower case.
        if (!_isParticleSystem && (IsShadow(object) || object.Layer() == IgnoredLayer)) {
            continue;
        }
        if (object.GetComponent<FlickeringRendererIgnore>() != nullptr || !Material::HasProperty(_property)) {
            continue;
        }
        kept.emplace_back(*renderer);
    }
    if (kept.empty()) {
        Log::Warning("No renderers found for FlickeringRenderers on {}", GetSceneObject().Name());
        return;
    }
    // Colours are stored in the order of the renderers, as Lerp pairs the two lists by index.
    for (const Ref<MeshRenderer>& renderer : kept) {
        _originalColors.push_back(To8Bit(renderer->MainColor()));
    }
    _renderers = std::move(kept);
}

std::vector<MeshRenderer*> FlickeringRenderers::Renderers() const {
    std::vector<MeshRenderer*> renderers;
    if (_renderers) {
        for (const Ref<MeshRenderer>& renderer : *_renderers) {
            if (MeshRenderer* alive = renderer.Get()) {
                renderers.push_back(alive);
            }
        }
    }
    return renderers;
}

void FlickeringRenderers::SetColor(Color color) {
    Collect();
    if (!_renderers) {
        return;
    }
    _propertyBlock.SetColor(_property, color);
    for (const Ref<MeshRenderer>& renderer : *_renderers) {
        // Destroyed renderers are skipped, not removed, which keeps the indexes of both lists in
        // step.
        if (MeshRenderer* alive = renderer.Get()) {
            alive->SetPropertyBlock(_propertyBlock);
        }
    }
}

void FlickeringRenderers::Lerp(Color target, float t) {
    Collect();
    if (!_renderers) {
        return;
    }
    for (size_t i = 0; i < _renderers->size(); ++i) {
        if (MeshRenderer* alive = (*_renderers)[i].Get()) {
            // The block is filled anew for each renderer because the starting colours differ. With
            // `t` at 0 the target drops out, which is how Restore works.
            _propertyBlock.SetColor(_property, Lerp8Bit(_originalColors[i], target, t));
            alive->SetPropertyBlock(_propertyBlock);
        }
    }
}

}  // namespace rotfang
