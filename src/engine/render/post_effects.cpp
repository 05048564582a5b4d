/*
 * Turns the settings of the first volume found into drawing from a scene target into a picture
 * target. `FromVolumes` gathers the values for a frame; `Apply` then either copies the scene
 * across and blends the vignette over it, or, with aberration above 0, runs one shader pass that
 * samples the scene's texture. Both shader passes share `SetVignette` and `DrawCovering`. They
 * change global OpenGL state and leave framebuffer 0 bound, so a caller binds its own target
 * before drawing more.
 */
#include "engine/render/post_effects.hpp"

#include "engine/render/drawn_components.hpp"
#include "engine/render/gl_program.hpp"
#include "engine/render/render_target.hpp"
#include "engine/render/renderer_frame.hpp"
#include "engine/render/shaders.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"

#include <GLES3/gl3.h>

namespace rotfang {

void VignetteSettings::Describe(Fields<VignetteSettings>& fields) {
    fields.Add("color", &VignetteSettings::color);
    fields.Bounded("intensity", &VignetteSettings::intensity, 0.0f, 1.0f);
    fields.Bounded("smoothness", &VignetteSettings::smoothness, 0.01f, 1.0f);
}

void ChromaticAberrationSettings::Describe(Fields<ChromaticAberrationSettings>& fields) {
    fields.Bounded("intensity", &ChromaticAberrationSettings::intensity, 0.0f, 1.0f);
}

void PostProcessVolume::Describe(Fields<PostProcessVolume>& fields) {
    fields.Add("vignette", &PostProcessVolume::_vignette);
    fields.Add("chromaticAberration", &PostProcessVolume::_aberration);
}

PostSettings PostSettings::FromVolumes() {
    PostSettings settings;
    const DrawnComponents::Scope drawn;
    for (PostProcessVolume* volume : drawn.Of<PostProcessVolume>()) {
        // A null pointer means the volume leaves the effect out, and the zero intensity that
        // `settings` starts with then stands.
        if (const VignetteSettings* vignette = volume->Vignette()) {
            settings.vignette = *vignette;
        }
        if (const ChromaticAberrationSettings* aberration = volume->ChromaticAberration()) {
            // The intensity can be written through the volume's pointer during play, so it is
            // limited here too: 1.5 becomes 1.
            settings.aberration = std::clamp(aberration->intensity, 0.0f, 1.0f);
        }
        // Returning inside the loop is what makes the first volume win; later ones are not blended
        // in.
        return settings;
    }
    return settings;
}

PostChain::PostChain()
    : _program(std::make_unique<GlProgram>("post effects", shaders::PostVertex, shaders::PostFragment)),
      _vignette(std::make_unique<GlProgram>("vignette", shaders::PostVertex, shaders::VignetteFragment)) {
    glGenVertexArrays(1, &_emptyVertexArray);
}

PostChain::~PostChain() {
    glDeleteVertexArrays(1, &_emptyVertexArray);
}

void PostChain::SetVignette(GlProgram& program, const PostSettings& settings) {
    const Color color = settings.vignette.color;
    program.Set("uVignetteColor", Vec3{color.r, color.g, color.b});
    program.Set("uVignetteIntensity", settings.vignette.intensity);
    // Repeats the lower bound of the described field, for settings that were filled in by code.
    program.Set("uVignetteSmoothness", std::max(settings.vignette.smoothness, 0.01f));
}

void PostChain::DrawCovering() {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glBindVertexArray(_emptyVertexArray);
    // No vertex buffer is bound: the vertex shader has to place the three corners by itself.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void PostChain::Apply(const RenderTarget& scene, const RenderTarget& picture, const PostSettings& settings) {
    if (!ReadsScene(settings)) {
        // A multisampled scene settles straight into the picture, and the vignette goes over it there.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, scene.DrawFramebuffer());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, picture.DrawFramebuffer());
        const glm::ivec2 size = scene.Size();
        // OpenGL ES resolves a multisampled source only between equal rectangles, so `picture`
        // must match the scene's size and have one sample.
        glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        Overlay(picture, settings);
        return;
    }
    DrawReading(scene, picture, settings);
}

void PostChain::Warm(const RenderTarget& scene, const RenderTarget& picture, const PostSettings& settings) {
    DrawReading(scene, picture, settings);
}

void PostChain::DrawReading(const RenderTarget& scene, const RenderTarget& picture, const PostSettings& settings) {
    // Resolving comes before binding, since it may leave framebuffer 0 bound; without it the
    // texture sampled below would lack a multisampled scene's drawing.
    scene.Resolve();
    picture.Bind();
    glDisable(GL_BLEND);
    _program->Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, scene.ColorTexture());
    _program->Set("uScene", 0);
    _program->Set("uAberration", settings.aberration);
    SetVignette(*_program, settings);
    DrawCovering();
}

void PostChain::Overlay(const RenderTarget& picture, const PostSettings& settings) {
    if (settings.vignette.intensity <= 0) {
        return;
    }
    picture.Bind();
    // Blending with the picture already there is what spares this pass a copy to read from.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    _vignette->Use();
    SetVignette(*_vignette, settings);
    DrawCovering();
    glDisable(GL_BLEND);
}

}  // namespace rotfang
