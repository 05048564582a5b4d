#pragma once

#include "combat/traps/trap_effects.hpp"
#include "engine/content/fields.hpp"
#include "engine/render/material.hpp"
#include "engine/scene/component.hpp"

#include <optional>
#include <string>
#include <vector>

namespace rotfang {

class MeshRenderer;

/// Marks a renderer that tints never touch, such as a glowing eye that must stay lit.
class FlickeringRendererIgnore : public Component {
public:
    static void Describe(Fields<FlickeringRendererIgnore>&) {}
};

/// Tints every renderer of an object and its children through one shared property block: to one colour,
/// or part of the way from each renderer's own colour to a target. Hit flashes, countdowns and traps all
/// tint through it. Shadows and renderers on layer 1 are left out unless it tints a particle effect.
///
///     FlickeringRenderers: {property: _BaseColor}
class FlickeringRenderers : public Component, public IRendererTint {
public:
    static constexpr int IgnoredLayer = 1;

    static void Describe(Fields<FlickeringRenderers>& fields);

    void Awake() override;

    /// Every renderer shows that colour.
    void SetColor(Color color) override;
    /// Each renderer shows its own starting colour moved towards the target by `t` (0 to 1), in 8-bit steps.
    void Lerp(Color target, float t);
    /// Each renderer shows its own starting colour again.
    void Restore() { Lerp(Color::White, 0); }

    /// The renderers tinted; empty when none were found.
    std::vector<MeshRenderer*> Renderers() const;
    bool HasRenderers() const { return _renderers.has_value(); }

private:
    void Collect();

    std::string _property = "_BaseColor";
    bool _isParticleSystem = false;
    std::optional<std::vector<Ref<MeshRenderer>>> _renderers;
    std::vector<Color> _originalColors;
    MaterialPropertyBlock _propertyBlock;
    bool _collected = false;
};

/// A colour rounded to the 8 bits a channel is stored with.
Color To8Bit(Color color);
/// The 8-bit blend of two colours.
Color Lerp8Bit(Color from, Color to, float t);

}  // namespace rotfang
