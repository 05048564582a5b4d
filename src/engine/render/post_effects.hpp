#pragma once

#include "engine/content/fields.hpp"
#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

#include <memory>
#include <optional>

namespace rotfang {

class GlProgram;
class RenderTarget;

/// Darkens the picture's edges towards a colour: nothing in the middle, `intensity` in the corners,
/// blended in over the outer `smoothness` of the way.
struct VignetteSettings {
    static void Describe(Fields<VignetteSettings>& fields);

    Color color = Color::FromHex("#1C1050").value_or(Color::Black);
    float intensity = 0.4f;
    float smoothness = 0.6f;
};

/// Parts red and blue from green towards the edges; 0 shows nothing, 1 is a hard hit.
struct ChromaticAberrationSettings {
    static void Describe(Fields<ChromaticAberrationSettings>& fields);

    float intensity = 0;
};

/// The effects laid over the game's picture once its cameras have drawn it, as the first active volume
/// of the loaded scenes asks. An effect the volume leaves out is off:
///
///     PostProcessVolume: {vignette: {intensity: 0.4}, chromaticAberration: {intensity: 0}}
class PostProcessVolume : public Component {
public:
    static void Describe(Fields<PostProcessVolume>& fields);

    /// Null when the volume has no vignette.
    VignetteSettings* Vignette() { return _vignette ? &*_vignette : nullptr; }
    void SetVignette(std::optional<VignetteSettings> vignette) { _vignette = vignette; }
    /// Null when the volume has no chromatic aberration; the game raises its intensity on hits.
    ChromaticAberrationSettings* ChromaticAberration() { return _aberration ? &*_aberration : nullptr; }

private:
    std::optional<VignetteSettings> _vignette;
    std::optional<ChromaticAberrationSettings> _aberration;
};

/// What the post effects do this frame.
struct PostSettings {
    VignetteSettings vignette{.intensity = 0};
    float aberration = 0;

    /// The first active volume's, or none.
    static PostSettings FromVolumes();
};

/// Draws the scene's picture into the game's picture through the post effects, in one pass.
class PostChain {
public:
    PostChain();
    ~PostChain();
    PostChain(const PostChain&) = delete;
    PostChain& operator=(const PostChain&) = delete;

    /// Whether the effects need the scene in a picture of its own to read from.
    static bool ReadsScene(const PostSettings& settings) { return settings.aberration > 0; }
    /// `scene` is resolved and read; `picture` is written whole.
    void Apply(const RenderTarget& scene, const RenderTarget& picture, const PostSettings& settings);
    /// Lays the effects that need no copy of the picture (the vignette) over it where it is.
    void Overlay(const RenderTarget& picture, const PostSettings& settings);
    /// As `Apply`, through the pass that reads the scene whatever the settings: drawn once under a loading
    /// cover, so that the software renderer builds its code for that pass then, rather than in the frame of
    /// the first colour jolt.
    void Warm(const RenderTarget& scene, const RenderTarget& picture, const PostSettings& settings);

private:
    void DrawReading(const RenderTarget& scene, const RenderTarget& picture, const PostSettings& settings);
    void SetVignette(GlProgram& program, const PostSettings& settings);
    void DrawCovering();

    std::unique_ptr<GlProgram> _program;
    std::unique_ptr<GlProgram> _vignette;
    unsigned _emptyVertexArray = 0;
};

}  // namespace rotfang
